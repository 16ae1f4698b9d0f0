#include "cli/destinationoptions.h"

#include "cli/commandlinehelp.h"
#include "fade/codepattern.h"
#include "fade/destinations.h"
#include "fade/formatregistry.h"

#include <QLatin1StringView>
#include <QStringList>

namespace {

const auto option = commandLineOption;

QString paletteNames()
{
    QStringList names;
    for (const CodePaletteDescriptor &palette : codePaletteDescriptors())
        names << QLatin1StringView(palette.name);
    return names.join(QStringLiteral(", "));
}

QString destinationNames()
{
    QStringList names;
    for (const DestinationDescriptor &destination : destinationDescriptors())
        names << QLatin1StringView(destination.name);
    return names.join(QStringLiteral(", "));
}

} // namespace

DestinationOptions::DestinationOptions()
    : forOption(option("for", "PLACE",
                       "write for a place, see --list-destinations: its format, its colours (a "
                       "colour it lacks becomes the nearest in OKLab), what goes around each line, "
                       "and its length limit, counted its way (code points, UTF-16 units, bytes, "
                       "the expanded \u00A7x form or visible characters); --max-length sets "
                       "another limit, counted the same way"))
    , listOption(option("list-destinations", "",
                        "list the places --for knows, with their rules, and exit"))
    , templateOption(option(
          "template", "PATTERN",
          "write each character with a pattern of your own (--format template): %c% the "
          "character, written as it is, %hex% %HEX% its colour as rrggbb or RRGGBB, %r% %g% %b% "
          "the channels in decimal, %sx% %ax% the long \u00A7x and &x forms, with "
          "--template-colors %n% %nn% %code% the palette's number, two digits or letter, %% a "
          "percent sign; e.g. '{#%hex%}%c%' or '[c/%hex%:%c%]'. A pattern without %c%, with two, "
          "or with text that would join the character into another is refused"))
    , templateColorsOption(option("template-colors", "PALETTE",
                                  "the colours --template may use, the nearest in OKLab taken "
                                  "for any other: all (default), legacy, bedrock, irc16, irc99 "
                                  "or discord"))
    , linePrefixOption(option("line-prefix", "TEXT",
                              "written before each line, around everything else: a command such "
                              "as '/nick '; it counts towards --max-length"))
    , lineSuffixOption(
          option("line-suffix", "TEXT", "written after each line; it counts towards --max-length"))
{}

QList<QCommandLineOption> DestinationOptions::all() const
{
    return {forOption,        listOption,      templateOption, templateColorsOption,
            linePrefixOption, lineSuffixOption};
}

std::optional<QString> readDestinationOptions(const QCommandLineParser &parser,
                                              const DestinationOptions &options, bool formatGiven,
                                              FadeOptions &fade, DestinationChoice &choice)
{
    if (parser.isSet(options.forOption)) {
        const QString name = parser.value(options.forOption);
        const DestinationDescriptor *destination = destinationByName(name);
        if (!destination) {
            return QStringLiteral("unknown place \"%1\" for --for; use one of %2")
                .arg(name, destinationNames());
        }
        if (formatGiven || parser.isSet(options.templateOption)) {
            return QStringLiteral("--for %1 sets the format; leave out --format and --template")
                .arg(name);
        }
        applyDestination(*destination, fade);
        choice.unit = destination->unit;
        if (destination->maxLength > 0)
            choice.maxLength = destination->maxLength;
        choice.uncounted = fittingLimit(*destination, 1) - 1;
        choice.lines = destination->lines;
        choice.name = name;
    }
    if (parser.isSet(options.templateColorsOption) && !parser.isSet(options.templateOption))
        return QStringLiteral("--template-colors needs --template");
    if (parser.isSet(options.templateOption)) {
        if (formatGiven && fade.format != MarkupFormat::Template) {
            return QStringLiteral("--template writes --format template; leave out --format %1")
                .arg(QLatin1StringView(markupFormatName(fade.format)));
        }
        CodePalette palette = CodePalette::All;
        if (parser.isSet(options.templateColorsOption)) {
            const QString name = parser.value(options.templateColorsOption);
            const std::optional<CodePalette> named = codePaletteFromName(name);
            if (!named) {
                return QStringLiteral("unknown colours \"%1\" for --template-colors; use one of "
                                      "%2")
                    .arg(name, paletteNames());
            }
            palette = *named;
        }
        const QString pattern = parser.value(options.templateOption);
        QString why;
        if (!CodePattern::parse(pattern, palette, &why))
            return QStringLiteral("--template \"%1\" is refused: %2").arg(pattern, why);
        fade.format = MarkupFormat::Template;
        fade.templatePattern = pattern;
        fade.templateColors = palette;
    } else if (fade.format == MarkupFormat::Template) {
        return QStringLiteral("--format template needs --template PATTERN");
    }
    if (parser.isSet(options.linePrefixOption))
        fade.linePrefix = parser.value(options.linePrefixOption);
    if (parser.isSet(options.lineSuffixOption))
        fade.lineSuffix = parser.value(options.lineSuffixOption);
    return std::nullopt;
}

QByteArray destinationList()
{
    QByteArray list;
    for (const DestinationDescriptor &destination : destinationDescriptors()) {
        list += QByteArray(destination.name).leftJustified(10, ' ');
        list += destination.summary;
        list += "\n          --format ";
        list += markupFormatName(destination.format);
        FadeOptions options;
        options.format = destination.format;
        list += ", colours ";
        list += codePaletteDescriptor(formatColors(options)).name;
        list += ", length in ";
        list += lengthUnitName(destination.unit);
        if (destination.maxLength > 0)
            list += ", at most " + QByteArray::number(qlonglong(destination.maxLength));
        if (destination.lines > 0)
            list += ", " + QByteArray::number(destination.lines) + " line(s)";
        list += "\n          ";
        list += destination.source;
        list += '\n';
    }
    return list;
}
