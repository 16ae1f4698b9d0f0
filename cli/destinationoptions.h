#pragma once

#include "fade/fadeoptions.h"
#include "fade/lengthunit.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

/// The options that write for a place: --for, --list-destinations, --template and its colours,
/// --line-prefix and --line-suffix.
struct DestinationOptions
{
    DestinationOptions();

    QCommandLineOption forOption;
    QCommandLineOption listOption;
    QCommandLineOption templateOption;
    QCommandLineOption templateColorsOption;
    QCommandLineOption linePrefixOption;
    QCommandLineOption lineSuffixOption;

    QList<QCommandLineOption> all() const;
};

/// What they decide besides the fade's options.
struct DestinationChoice
{
    LengthUnit unit = LengthUnit::CodePoints;
    std::optional<qsizetype> maxLength; ///< the destination's own, unless --max-length says
    qsizetype uncounted = 0;            ///< prefix and suffix that the limit does not count
    int lines = 0;                      ///< lines the place shows; 0 for any
    QString name;                       ///< the destination's, for messages
};

/// Reads the options into the fade's options; an error message for a bad one. formatGiven tells
/// whether --format was given too.
std::optional<QString> readDestinationOptions(const QCommandLineParser &parser,
                                              const DestinationOptions &options, bool formatGiven,
                                              FadeOptions &fade, DestinationChoice &choice);

/// The text of --list-destinations: each place with its format, count, limit and colours.
QByteArray destinationList();
