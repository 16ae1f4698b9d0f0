#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

/// An option of the command line, its description as the help shows it; an empty valueName
/// for a flag.
QCommandLineOption commandLineOption(const char *name, const char *valueName,
                                     const char *description);

/// The text of --help: the usage, each option with its value name and its own description, and
/// the formats and blends as the registry describes them.
QString commandLineHelp(const QList<QCommandLineOption> &options);
