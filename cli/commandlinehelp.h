#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

/// The text of --help: the usage, each option with its value name and its own description, and
/// the formats and blends as the registry describes them.
QString commandLineHelp(const QList<QCommandLineOption> &options);
