// fadewright-cli: the fade generator for scripts and build pipelines.
#include "cli/colorargument.h"
#include "cli/commandlinehelp.h"
#include "cli/destinationoptions.h"
#include "cli/lineforms.h"
#include "cli/linereader.h"
#include "cli/readback.h"
#include "cli/savedgradientfile.h"
#include "cli/standarddescriptors.h"
#include "cli/utf8text.h"
#include "fade/faderules.h"
#include "fade/fadewriter.h"
#include "fade/formatregistry.h"
#include "fade/linebreak.h"
#include "fade/linefitter.h"
#include "fade/presets.h"
#include "fade/wrappervalue.h"
#include "version.h"

#include <QCommandLineParser>
#include <QLatin1StringView>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <unistd.h>
#include <variant>

namespace {

constexpr char programName[] = "fadewright-cli";
constexpr char versionText[] = "fadewright-cli " FADEWRIGHT_VERSION "\n";

enum ExitStatus
{
    exitSuccess = 0,
    exitBadData = 1,        // unreadable input, unwritable output
    exitBadCommandLine = 2, // unknown option, bad colour, bad TEXT
};

int fail(ExitStatus status, const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", programName, message.toUtf8().constData());
    return status;
}

bool write(const QByteArray &bytes)
{
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
}

int writeFailure(int error)
{
    return fail(exitBadData, QStringLiteral("cannot write to standard output: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(error))));
}

int readFailure(int error)
{
    return fail(exitBadData, QStringLiteral("cannot read standard input: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(error))));
}

const QString colourForms =
    QStringLiteral("use #RRGGBB, RRGGBB or an SVG colour name such as navy");

std::optional<RgbColor> colorOption(const QString &value, const QString &option)
{
    const std::optional<RgbColor> parsed = parseColorArgument(value);
    if (!parsed) {
        fail(exitBadCommandLine,
             QStringLiteral("unknown colour \"%1\" for --%2; %3").arg(value, option, colourForms));
    }
    return parsed;
}

// A decimal number as --via and --phase take them: digits, a point and a sign, no exponent.
std::optional<double> decimalArgument(const QString &text)
{
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+';
        }))
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// A percentage as --via takes it: a decimal number, the % sign optional.
std::optional<double> percentArgument(QString text)
{
    if (text.endsWith(u'%'))
        text.chop(1);
    return decimalArgument(text);
}

// A value for a message on one line: control characters as their Control Pictures (U+2400 ...),
// the others as the replacement character.
QString visibleControls(QString value)
{
    for (QChar &c : value) {
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                 c == QChar::ParagraphSeparator)
            c = QChar::ReplacementCharacter;
    }
    return value;
}

// What the command line asks for, once it has been read and checked.
struct Command
{
    enum class Action
    {
        Fade,
        Help,
        Version,
        ListPresets,
        ListDestinations,
    };
    Action action = Action::Fade;
    FadeOptions options;
    std::optional<QString> text;            ///< none: read standard input
    QString color = QStringLiteral("auto"); ///< when the terminal formats write colour
    bool continuous = false;                ///< one fade across all lines of standard input
    std::optional<qsizetype> maxLength;     ///< output per line, counted in destination.unit
    DestinationChoice destination;
    bool verbose = false;
    std::optional<ReadBackChoices> from; ///< --from: each line is markup to read back
    LineForms forms; ///< frames, the gradient tag's extra colours, HTML read as words
    QByteArray help; ///< the text of --help
};

// Whether a terminal format writes its colours: always, never, or (auto) only to a terminal
// and never when NO_COLOR is set to anything.
bool writesColor(const Command &command)
{
    if (!isTerminalFormat(command.options.format) || command.color == u"always")
        return true;
    if (command.color == u"never")
        return false;
    const char *noColor = std::getenv("NO_COLOR");
    return ::isatty(STDOUT_FILENO) == 1 && !(noColor && *noColor);
}

// Qt would quietly replace invalid UTF-8 in arguments; refuse it instead.
std::optional<QStringList> decodeArguments(int argc, char *argv[])
{
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i) {
        const std::optional<QString> argument = decodeUtf8(QByteArrayView(argv[i]));
        if (!argument) {
            fail(exitBadCommandLine, QStringLiteral("argument %1 (\"%2\") is not valid UTF-8")
                                         .arg(i)
                                         .arg(QString::fromUtf8(argv[i])));
            return std::nullopt;
        }
        arguments.append(*argument);
    }
    return arguments;
}

// What a rule says on the command line, as an error or as a note.
QString ruleMessage(const FadeFinding &finding, const FadeOptions &options)
{
    const QLatin1StringView blend(blendName(options.blend));
    const QLatin1StringView format(markupFormatName(options.format));
    switch (finding.rule) {
    case FadeRule::FormatChoosesBlend:
        return QStringLiteral("--blend %1 cannot be used with --format %2, whose colours "
                              "MiniMessage works out; use --blend minimessage or leave --blend "
                              "out")
            .arg(blend, format);
    case FadeRule::PhaseNeedsMiniMessage:
        return QStringLiteral("--phase cannot be used with --blend %1: only MiniMessage's "
                              "gradient has a phase; use --blend minimessage or leave --blend out")
            .arg(blend);
    case FadeRule::StopsSpreadEvenly:
        return QStringLiteral("--via with a position cannot be used with --blend minimessage or "
                              "--format minimessage-gradient: MiniMessage spreads its colours "
                              "evenly");
    case FadeRule::SizeNotCss:
        return QStringLiteral("size \"%1\" for --size is no size for span; use 1 to 7 or a CSS "
                              "length such as 14px, 1.2em or 120%")
            .arg(finding.value);
    case FadeRule::WrapperValueUnsafe:
        return QStringLiteral("%1 \"%2\" for --%1 cannot hold %3 in %4")
            .arg(QLatin1StringView(finding.subject), visibleControls(finding.value),
                 QLatin1StringView(
                     wrapperValueFaultName(wrapperValueFault(options.format, finding.value))),
                 format);
    case FadeRule::BracketInBbcode:
        return QStringLiteral("%1 \"%2\" for --%1 cannot hold [ or ] in bbcode")
            .arg(QLatin1StringView(finding.subject), finding.value);
    case FadeRule::DecorationMissing:
        return QStringLiteral("--%1 cannot be written in --format %2, which has no %1 text")
            .arg(QLatin1StringView(decorationName(finding.decoration)), format);
    case FadeRule::HueNeedsOklch:
        return QStringLiteral("--hue has no say with --blend %1; only oklch goes round the hue")
            .arg(blend);
    case FadeRule::ColorsLeftToReader:
        return QStringLiteral("--merge and --plain-space have no say in --format %1, whose "
                              "colours the reader works out")
            .arg(format);
    case FadeRule::StopsChooseLinear:
    case FadeRule::PhaseChoosesBlend:
    case FadeRule::FaceAndSizeNeedWrapper:
    case FadeRule::QuotesNeedFont:
        break;
    }
    return {};
}

// --from and --print-stops, once the rest is read: which family, and which parts of the fade the
// user gave (start, end, via, preset; blend, hue, phase). An exit status when they cannot be.
std::optional<int> readBackChoices(const QCommandLineParser &parser, const QCommandLineOption &from,
                                   const QCommandLineOption &printStops,
                                   const std::array<QCommandLineOption, 4> &colors,
                                   const std::array<QCommandLineOption, 3> &blend, Command &command)
{
    if (!parser.isSet(from)) {
        if (!parser.isSet(printStops))
            return std::nullopt;
        return fail(exitBadCommandLine, QStringLiteral("--print-stops needs --from: it prints the "
                                                       "fade read from coloured markup"));
    }
    const QString name = parser.value(from);
    const std::optional<ReadForm> form = readFormFromName(name.toStdString());
    if (!form) {
        return fail(exitBadCommandLine, QStringLiteral("unknown form \"%1\" for --from; use %2")
                                            .arg(visibleControls(name), readFormNames()));
    }
    if (command.continuous) {
        return fail(exitBadCommandLine,
                    QStringLiteral("--continuous cannot be used with --from: each line's fade is "
                                   "read from the line itself"));
    }
    const auto isSet = [&](const QCommandLineOption &option) { return parser.isSet(option); };
    ReadBackChoices choices;
    choices.form = *form;
    choices.startGiven = isSet(colors[0]) || isSet(colors[3]);
    choices.endGiven = isSet(colors[1]) || isSet(colors[3]);
    choices.viaGiven = isSet(colors[2]) || isSet(colors[3]);
    choices.blendGiven = std::any_of(blend.begin(), blend.end(), isSet);
    choices.printStops = parser.isSet(printStops);
    command.from = choices;
    return std::nullopt;
}

// Reads the command line. On a bad one, reports it and gives the exit status instead.
std::variant<Command, int> parseCommandLine(int argc, char *argv[])
{
    const std::optional<QStringList> arguments = decodeArguments(argc, argv);
    if (!arguments)
        return exitBadCommandLine;

    QCommandLineParser parser;
    const auto option = commandLineOption;
    const QCommandLineOption startOption =
        option("start", "COLOR", "colour of the first character (default #FF0000)");
    const QCommandLineOption endOption =
        option("end", "COLOR", "colour the fade goes towards (default #000000)");
    const QCommandLineOption viaOption = option(
        "via", "COLOR[@P%]",
        "a colour stop on the way; repeat for more stops. COLOR@30% stands 30% of the way along; "
        "stops without a position are spaced evenly between their neighbours, as in CSS "
        "gradients. Positions go from 0% to 100%, in order; minimessage spreads its colours "
        "evenly and takes none. With stops the blend is linear unless another is given");
    const QCommandLineOption formatOption =
        option("format", "NAME", "how colours are written, see Formats (default font)");
    const QCommandLineOption blendOption =
        option("blend", "NAME", "how the colours between are found, see Blends (default steps)");
    const QCommandLineOption hueOption =
        option("hue", "WAY",
               "which way round the hue goes in the oklch blend: shorter (default) or longer");
    const QCommandLineOption phaseOption = option(
        "phase", "X",
        "MiniMessage's phase, a number from -1 to 1 (default 0): the minimessage blend starts X "
        "of the way along its colours and wraps round from the end colour to the start; a "
        "negative X takes the colours in reverse, starting 1 + X along. Written into "
        "minimessage-gradient's tag. Only with the minimessage blend, which it chooses when "
        "--blend is not given");
    const QCommandLineOption mergeOption =
        option("merge", "",
               "consecutive characters of the same colour share one tag; a character that could "
               "start markup in the format ends it");
    const QCommandLineOption plainSpaceOption =
        option("plain-space", "",
               "white-space characters get no colour of their own; they still count, so the fade "
               "across the words is unchanged");
    const QCommandLineOption faceOption =
        option("face", "NAME",
               "wrap the markup in a face: a FONT FACE tag with NAME (may be empty), for span a "
               "font-family, for bbcode [font=NAME]");
    const QCommandLineOption sizeOption =
        option("size", "TEXT",
               "wrap the markup in a size: a FONT SIZE tag with TEXT as given (may be empty), for "
               "bbcode [size=TEXT]; for span 1 to 7 or a CSS length such as 14px, 1.2em or 120%");
    const QCommandLineOption noQuoteOption =
        option("no-quote", "", "write FONT colours without quotation marks: COLOR=#FF0000");
    const QCommandLineOption presetOption =
        option("preset", "NAME",
               "a named gradient's colours, see --list-presets; --start, --end and --via given as "
               "well replace those parts of it");
    const QCommandLineOption listPresetsOption =
        option("list-presets", "", "list the named gradients (with a sample on a terminal)");
    const QCommandLineOption colorWhenOption =
        option("color", "WHEN",
               "when the terminal formats (ansi, ansi256, ansi16) write colour: auto (default: "
               "only to a terminal, and never when NO_COLOR is set), always or never; without "
               "colour the text comes out as it went in. Markup formats ignore it");
    const QCommandLineOption continuousOption =
        option("continuous", "",
               "one fade across all lines of standard input instead of one per line: the first "
               "character of the first line has the start colour, the last of the last line the "
               "end colour; no space is appended to a line of one character");
    const QCommandLineOption maxLengthOption = option(
        "max-length", "N",
        "the output of each line is at most N characters (Unicode code points, markup included, "
        "as chat boxes and signs count; with --for, counted as the place counts): a fade too long "
        "gets fewer colours, each shared by a run "
        "of characters, chosen so that the largest difference from the full fade is as small as "
        "the limit allows; a line that does not fit even in one colour ends the run with status "
        "1");
    const QCommandLineOption verboseOption =
        option("verbose", "",
               "with --max-length, tell on standard error how many colours each line got and how "
               "far they differ from the full fade; with --delta-e's formats, how many colours "
               "the tag got and how near the server comes");
    const QCommandLineOption passEscapesOption = option(
        "pass-escapes", "",
        "let every escape sequence of the text through to the terminal in the terminal formats; "
        "by default only SGR sequences (ESC [ ... m: colours, bold, ...) are kept, and the others "
        "(clipboard writes, links, clearing, cursor moves, queries) show as symbols, ESC as ␛");
    const QCommandLineOption fromOption = option(
        "from", "FORM",
        "read TEXT, or each line of standard input, as coloured markup in FORM and write its text "
        "again: auto (found from the markup), plain, minimessage, legacy, bbcode, html, json, "
        "ansi, or a format's name. The colours read are re-fitted into a start, stops, an end "
        "and a blend, which --start, --end, --via, --blend, --hue and --phase given replace; "
        "decorations every character has are kept. What cannot be read stays as text, with a "
        "note of where on standard error");
    const QCommandLineOption printStopsOption = option(
        "print-stops", "",
        "with --from, print each line's fade as options instead of its markup: --start, --via "
        "COLOR@P%, --end and --blend, which give the same fade passed back");
    const std::array<Decoration, 5> decorations = {Decoration::Bold, Decoration::Italic,
                                                   Decoration::Underline, Decoration::Strikethrough,
                                                   Decoration::Obfuscated};
    QList<QCommandLineOption> decorationOptions;
    for (const Decoration decoration : decorations) {
        QStringList lacking;
        for (const FormatDescriptor &format : formatDescriptors()) {
            if (!(format.decorations & decoration))
                lacking << QLatin1StringView(format.name);
        }
        const QString name = QLatin1StringView(decorationName(decoration));
        decorationOptions.append(QCommandLineOption(
            name, lacking.isEmpty() ? QStringLiteral("%1 text, in every format").arg(name)
                                    : QStringLiteral("%1 text, in every format but %2")
                                          .arg(name, lacking.join(QStringLiteral(", ")))));
    }
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("show this help and exit"));
    const QCommandLineOption versionOption(
        QStringList{QStringLiteral("v"), QStringLiteral("version")},
        QStringLiteral("show the version and exit"));
    QList<QCommandLineOption> allOptions{
        startOption, endOption,     viaOption,    formatOption,     blendOption,
        hueOption,   phaseOption,   mergeOption,  plainSpaceOption, faceOption,
        sizeOption,  noQuoteOption, presetOption, listPresetsOption};
    allOptions += decorationOptions;
    const DestinationOptions destinationOptions;
    allOptions += destinationOptions.all();
    allOptions += {colorWhenOption, continuousOption, maxLengthOption, verboseOption};
    allOptions += lineFormOptions();
    allOptions += {passEscapesOption, fromOption, printStopsOption, helpOption, versionOption};
    parser.addOptions(allOptions);
    if (!parser.parse(*arguments))
        return fail(exitBadCommandLine,
                    parser.errorText() + QStringLiteral(" Try --help for the options."));

    Command command;
    if (parser.isSet(helpOption)) {
        command.action = Command::Action::Help;
        command.help = commandLineHelp(allOptions).toUtf8();
        return command;
    }
    if (parser.isSet(versionOption)) {
        command.action = Command::Action::Version;
        return command;
    }
    if (parser.isSet(listPresetsOption)) {
        command.action = Command::Action::ListPresets;
        return command;
    }
    if (parser.isSet(destinationOptions.listOption)) {
        command.action = Command::Action::ListDestinations;
        return command;
    }

    FadeOptions &options = command.options;
    for (const auto &[option, color] :
         {std::pair{&startOption, &options.startColor}, std::pair{&endOption, &options.endColor}}) {
        if (!parser.isSet(*option))
            continue;
        const std::optional<RgbColor> parsed =
            colorOption(parser.value(*option), option->names().constFirst());
        if (!parsed)
            return exitBadCommandLine;
        *color = *parsed;
    }
    double lastPosition = 0;
    for (const QString &value : parser.values(viaOption)) {
        // COLOR or COLOR@PERCENT; no colour name holds an @.
        const qsizetype at = value.lastIndexOf(u'@');
        const std::optional<RgbColor> parsed =
            colorOption(at < 0 ? value : value.left(at), QStringLiteral("via"));
        if (!parsed)
            return exitBadCommandLine;
        ColorStop stop(*parsed);
        if (at >= 0) {
            const std::optional<double> percent = percentArgument(value.sliced(at + 1));
            if (!percent) {
                return fail(exitBadCommandLine,
                            QStringLiteral("position \"%1\" in --via \"%2\" is no percentage; "
                                           "use 0% to 100%, such as %3@30%")
                                .arg(value.sliced(at + 1), value, value.left(at)));
            }
            if (*percent < 0 || *percent > 100) {
                return fail(
                    exitBadCommandLine,
                    QStringLiteral("position in --via \"%1\" is outside 0% to 100%").arg(value));
            }
            if (*percent < lastPosition) {
                return fail(exitBadCommandLine,
                            QStringLiteral("position in --via \"%1\" comes before an earlier "
                                           "stop's %2%; give the stops in order")
                                .arg(value, QString::number(lastPosition)));
            }
            lastPosition = *percent;
            stop.position = *percent / 100;
        }
        options.via.push_back(stop);
    }
    if (parser.isSet(formatOption)) {
        const QString name = parser.value(formatOption);
        const std::optional<MarkupFormat> format = markupFormatFromName(name);
        if (!format) {
            return fail(exitBadCommandLine,
                        QStringLiteral("unknown format \"%1\" for --format; use one of %2")
                            .arg(name, markupFormatNames()));
        }
        options.format = *format;
    }
    if (parser.isSet(blendOption)) {
        const QString name = parser.value(blendOption);
        const std::optional<Blend> blend = blendFromName(name);
        if (!blend) {
            return fail(exitBadCommandLine,
                        QStringLiteral("unknown blend \"%1\" for --blend; use one of %2")
                            .arg(name, blendNames()));
        }
        options.blend = *blend;
    }
    if (parser.isSet(phaseOption)) {
        const QString value = parser.value(phaseOption);
        const std::optional<double> phase = decimalArgument(value);
        if (!phase || *phase < -1 || *phase > 1) {
            return fail(exitBadCommandLine,
                        QStringLiteral("phase \"%1\" for --phase is no number from -1 to 1; give "
                                       "a decimal such as 0.5 or -0.25")
                            .arg(value));
        }
        options.phase = *phase;
    }
    if (parser.isSet(hueOption)) {
        const QString way = parser.value(hueOption);
        if (way == u"shorter") {
            options.hue = HueWay::Shorter;
        } else if (way == u"longer") {
            options.hue = HueWay::Longer;
        } else {
            return fail(
                exitBadCommandLine,
                QStringLiteral("unknown way \"%1\" for --hue; use shorter or longer").arg(way));
        }
    }
    bool savedBlend = false;
    if (parser.isSet(presetOption)) {
        // The preset's colours, less any part given on its own. A preset's name wins over a
        // gradient saved in the window under the same name.
        const QString name = parser.value(presetOption);
        const Preset *preset = presetByName(name);
        const std::vector<SavedGradient> saved =
            preset ? std::vector<SavedGradient>() : savedGradientsOfWindow();
        const SavedGradient *own = SavedGradients::byName(saved, name);
        if (!preset && !own) {
            QStringList names;
            for (const Preset &known : presets())
                names << QLatin1StringView(known.name);
            for (const SavedGradient &known : saved) {
                if (!presetByName(known.name))
                    names << known.name;
            }
            return fail(exitBadCommandLine,
                        QStringLiteral("unknown preset \"%1\" for --preset; use one of %2 (see "
                                       "--list-presets)")
                            .arg(name, names.join(QStringLiteral(", "))));
        }
        std::vector<ColorStop> stops = own ? own->stops : std::vector<ColorStop>();
        for (size_t i = 1; preset && i + 1 < preset->colors.size(); ++i)
            stops.emplace_back(preset->colors[i]);
        if (!parser.isSet(startOption))
            options.startColor = preset ? preset->colors.front() : own->startColor;
        if (!parser.isSet(endOption))
            options.endColor = preset ? preset->colors.back() : own->endColor;
        if (options.via.empty())
            options.via = stops;
        // A saved gradient keeps the blend it was made with.
        if (own && !parser.isSet(blendOption)) {
            options.blend = own->blend;
            savedBlend = true;
        }
    }
    options.merge = parser.isSet(mergeOption);
    options.plainSpace = parser.isSet(plainSpaceOption);
    options.incName = parser.isSet(faceOption);
    options.faceName = parser.value(faceOption);
    options.incSize = parser.isSet(sizeOption);
    options.sizeText = parser.value(sizeOption);
    options.includeQuote = !parser.isSet(noQuoteOption);
    options.passEscapes = parser.isSet(passEscapesOption);
    for (size_t i = 0; i < decorations.size(); ++i) {
        if (parser.isSet(decorationOptions[qsizetype(i)]))
            options.decorations |= decorations[i];
    }

    if (const std::optional<QString> error = readDestinationOptions(
            parser, destinationOptions, parser.isSet(formatOption), options, command.destination))
        return fail(exitBadCommandLine, *error);
    command.maxLength = command.destination.maxLength;

    FadeChoices choices;
    choices.options = options;
    choices.blendGiven = parser.isSet(blendOption) || savedBlend;
    choices.phaseGiven = parser.isSet(phaseOption);
    choices.hueGiven = parser.isSet(hueOption);
    choices.positionsGiven = true;
    choices.strict = true;
    const FadeRuling ruling = applyFadeRules(choices);
    if (ruling.error)
        return fail(exitBadCommandLine, ruleMessage(*ruling.error, ruling.options));
    for (const FadeFinding &note : ruling.notes) {
        if (note.told)
            std::fprintf(stderr, "%s: %s\n", programName,
                         ruleMessage(note, ruling.options).toUtf8().constData());
    }
    options = ruling.options;
    if (parser.isSet(colorWhenOption)) {
        const QString when = parser.value(colorWhenOption);
        if (when != u"auto" && when != u"always" && when != u"never") {
            return fail(exitBadCommandLine,
                        QStringLiteral("unknown choice \"%1\" for --color; use auto, always or "
                                       "never")
                            .arg(when));
        }
        command.color = when;
    }

    command.continuous = parser.isSet(continuousOption);
    command.verbose = parser.isSet(verboseOption);
    if (parser.isSet(maxLengthOption)) {
        const QString value = parser.value(maxLengthOption);
        bool ok = false;
        const qlonglong length = value.toLongLong(&ok);
        if (!ok || length < 1 || !std::all_of(value.begin(), value.end(), [](QChar c) {
                return c >= u'0' && c <= u'9';
            })) {
            return fail(exitBadCommandLine,
                        QStringLiteral("length \"%1\" for --max-length is no length; give a "
                                       "whole number of characters, 1 or more")
                            .arg(value));
        }
        command.maxLength = qsizetype(length);
    }

    std::variant<LineForms, QString> forms = readLineForms(
        parser, options, command.continuous && parser.positionalArguments().isEmpty());
    if (const QString *error = std::get_if<QString>(&forms))
        return fail(exitBadCommandLine, *error);
    command.forms = std::get<LineForms>(std::move(forms));

    const QStringList texts = parser.positionalArguments();
    if (texts.size() > 1) {
        return fail(exitBadCommandLine,
                    QStringLiteral("%1 texts given, expected at most one TEXT; quote a text "
                                   "that contains spaces")
                        .arg(texts.size()));
    }
    if (texts.size() == 1 && texts.front().isEmpty()) {
        return fail(exitBadCommandLine,
                    QStringLiteral("TEXT is empty; give some text, or leave TEXT out to "
                                   "read standard input"));
    }
    if (texts.size() == 1)
        command.text = texts.front();
    if (const std::optional<int> status = readBackChoices(
            parser, fromOption, printStopsOption, {startOption, endOption, viaOption, presetOption},
            {blendOption, hueOption, phaseOption}, command))
        return *status;
    // Each line's tag starts the server's gradient afresh, so the compact form cannot carry
    // one fade across lines.
    if (command.continuous && !command.text &&
        options.format == MarkupFormat::MiniMessageGradient) {
        return fail(exitBadCommandLine,
                    QStringLiteral("--continuous cannot be used with --format "
                                   "minimessage-gradient, whose tag starts the gradient again on "
                                   "every line; use --format minimessage for one fade across "
                                   "lines"));
    }
    return command;
}

// Each named gradient, its description and colours, then the gradients saved in the window;
// before them, for a terminal, a strip of the gradient itself in 24-bit colour.
QByteArray presetList(bool sample)
{
    constexpr qsizetype sampleWidth = 24;
    QByteArray list;
    const auto entry = [&](const QByteArray &name, const QByteArray &description,
                           const FadeOptions &fade) {
        list += name.leftJustified(11, ' ');
        if (sample) {
            const ColorRamp ramp = fadeRamp(fade);
            for (qsizetype k = 0; k < sampleWidth; ++k) {
                const RgbColor c = ramp.colorAt(sampleWidth, k);
                list += "\x1b[38;2;" + QByteArray::number(c.red()) + ';' +
                        QByteArray::number(c.green()) + ';' + QByteArray::number(c.blue()) +
                        "m\u2588";
            }
            list += "\x1b[0m  ";
        }
        list += description;
        list += ':';
        std::vector<RgbColor> colors{fade.startColor};
        for (const ColorStop &stop : fade.via)
            colors.push_back(stop.color);
        colors.push_back(fade.endColor);
        for (const RgbColor c : colors)
            list += QByteArray(" #") + QByteArray::number(c.red() | 0x100, 16).right(2).toUpper() +
                    QByteArray::number(c.green() | 0x100, 16).right(2).toUpper() +
                    QByteArray::number(c.blue() | 0x100, 16).right(2).toUpper();
        list += '\n';
    };
    for (const Preset &preset : presets()) {
        FadeOptions fade;
        fade.startColor = preset.colors.front();
        fade.endColor = preset.colors.back();
        for (size_t k = 1; k + 1 < preset.colors.size(); ++k)
            fade.via.emplace_back(preset.colors[k]);
        fade.blend = preset.colors.size() > 2 ? Blend::Linear : Blend::Oklab;
        entry(preset.name, preset.description, fade);
    }
    for (const SavedGradient &saved : savedGradientsOfWindow()) {
        if (presetByName(saved.name))
            continue;
        entry(saved.name.toUtf8(), QByteArray("saved in the window, ") + blendName(saved.blend),
              SavedGradients::fadeOptions(saved));
    }
    return list;
}

// Writes the lines of one run: faded, fitted to a length, or as plain text.
struct Output
{
    const Command &command;
    const FadeWriter *writer; // none: plain text
    std::optional<LineFitter> fitter;
    FileWriter &out;
    bool continuous;                        // one fade across the lines of standard input
    qsizetype total = 0;                    // then the characters of all lines
    qsizetype first = 0;                    // and where the next line starts among them
    std::optional<ReadBack> readBack{};     // --from: each line is markup to read back
    std::optional<FadeWriter> lineWriter{}; // and written in the fade found in it
    std::string lineText{};

    // --from: reads the line into its text and the writer of its fade, and tells what could not
    // be read; false when the fade is printed as options instead.
    bool readLine(std::string_view &text, long long number)
    {
        ReadBack::Line read = readBack->read(text);
        for (const QByteArray &note : noteLines(read, number))
            std::fprintf(stderr, "%s: %s\n", programName, note.constData());
        if (readBack->choices().printStops) {
            if (!read.fit)
                std::fprintf(stderr, "%s: line %lld: no colour read, no fade to print\n",
                             programName, number);
            else
                out.put(stopsArguments(read.options).toStdString());
            return false;
        }
        lineText = std::move(read.text);
        text = lineText;
        if (writer) {
            fitter.reset();
            lineWriter.emplace(read.options);
            writer = &*lineWriter;
            if (command.maxLength)
                fitter.emplace(*writer, *command.maxLength);
        }
        return true;
    }

    // One line, without its end; an exit status when it cannot be written as asked.
    std::optional<int> line(std::string_view text, long long number)
    {
        if (readBack && !readLine(text, number))
            return std::nullopt;
        // The text alone is in every output: when it is too long, nothing need be tried.
        if (command.maxLength) {
            if (const auto length = qsizetype(lengthIn(command.destination.unit, text));
                length > *command.maxLength)
                return tooLong(number, length, writer != nullptr);
        }
        if (number == command.destination.lines + 1 && command.destination.lines > 0) {
            std::fprintf(stderr,
                         "%s: %s shows %d line(s); line %lld and those after it will not "
                         "show\n",
                         programName, command.destination.name.toUtf8().constData(),
                         command.destination.lines, number);
        }
        if (!writer) {
            out.put(text);
            return std::nullopt;
        }
        if (command.forms.any(command.options)) {
            std::optional<std::pair<qsizetype, qsizetype>> part;
            if (continuous)
                part = std::pair{total, first};
            const LineFormWriter::Written written =
                LineFormWriter(command.forms, *writer)
                    .writeLine(text, number, command.maxLength.value_or(0), part, out);
            if (continuous)
                first += writer->characterCount(text);
            if (written.needed)
                return tooLong(number, *written.needed);
            if (command.verbose && !written.note.isEmpty())
                std::fprintf(stderr, "%s: %s\n", programName, written.note.toUtf8().constData());
            return std::nullopt;
        }
        if (fitter) {
            std::optional<std::pair<qsizetype, qsizetype>> part;
            if (continuous)
                part = std::pair{total, first};
            const LineFitter::Fit fit = fitter->writeLine(text, out, part);
            if (continuous)
                first += writer->characterCount(text);
            if (!fit.fits)
                return tooLong(number, fit.neededLength);
            if (command.verbose) {
                std::fprintf(stderr,
                             "%s: line %lld: %lld characters in %lld colour%s, largest "
                             "difference from the full fade %.4f (OKLab \u0394E)\n",
                             programName, number,
                             static_cast<long long>(fit.length - command.destination.uncounted),
                             static_cast<long long>(fit.colors), fit.colors == 1 ? "" : "s",
                             fit.largestDifference);
            }
            return std::nullopt;
        }
        if (continuous)
            first += writer->writeLinePart(text, total, first, out);
        else
            writer->writeLine(text, out);
        return std::nullopt;
    }

    int tooLong(long long number, qsizetype needed, bool textAlone = false) const
    {
        return fail(exitBadData, QStringLiteral("line %1 does not fit in %2 characters, even in "
                                                "one colour: %3 %4")
                                     .arg(number)
                                     .arg(*command.maxLength)
                                     .arg(textAlone ? QStringLiteral("its text alone has")
                                                    : QStringLiteral("it needs"))
                                     .arg(needed));
    }

    int finish()
    {
        if (!out.flush() || std::fflush(stdout) != 0)
            return writeFailure(out.failed() ? out.error() : errno);
        return exitSuccess;
    }
};

// Every line of standard input; nothing at all when the input is not UTF-8. Plain text goes out
// as it came in: each line with its own line end, a leading byte-order mark included.
int writeStandardInput(Output &output)
{
    LineReader reader(stdin);
    // One fade over every line: its length is counted in the check.
    const auto count = [&](std::string_view line) {
        output.total += output.writer->characterCount(line);
    };
    const bool counting = output.writer && output.continuous;
    switch (counting ? reader.check(count) : reader.check()) {
    case LineReader::Check::Valid:
        break;
    case LineReader::Check::NotUtf8:
        return fail(exitBadData, QStringLiteral("standard input is not valid UTF-8 (line %1)")
                                     .arg(reader.firstBadLine()));
    case LineReader::Check::ReadError:
        return readFailure(reader.error());
    }
    if (!output.writer && reader.droppedByteOrderMark())
        output.out.put(std::string_view("\xEF\xBB\xBF"));
    std::string_view line;
    long long number = 0;
    while (reader.nextLine(line)) {
        if (const std::optional<int> status = output.line(line, ++number)) {
            output.finish();
            return *status;
        }
        if (output.writer)
            output.out.put(lineBreak(output.command.options.format));
        else
            output.out.put(reader.ending());
        if (output.out.failed())
            return writeFailure(output.out.error());
    }
    if (reader.changed())
        return fail(exitBadData, QStringLiteral("standard input changed while it was read"));
    if (reader.error())
        return readFailure(reader.error());
    return output.finish();
}

// The one TEXT and a line break.
int writeText(Output &output, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (const std::optional<int> status =
            output.line(std::string_view(utf8.constData(), size_t(utf8.size())), 1))
        return *status;
    output.out.put('\n');
    return output.finish();
}

int run(int argc, char *argv[])
{
    const std::variant<Command, int> parsed = parseCommandLine(argc, argv);
    if (const int *status = std::get_if<int>(&parsed))
        return *status;
    const Command &command = std::get<Command>(parsed);

    switch (command.action) {
    case Command::Action::Help:
        return write(command.help) && std::fflush(stdout) == 0 ? exitSuccess : writeFailure(errno);
    case Command::Action::Version:
        return write(versionText) && std::fflush(stdout) == 0 ? exitSuccess : writeFailure(errno);
    case Command::Action::ListPresets:
        return write(presetList(::isatty(STDOUT_FILENO) == 1)) && std::fflush(stdout) == 0
                   ? exitSuccess
                   : writeFailure(errno);
    case Command::Action::ListDestinations:
        return write(destinationList()) && std::fflush(stdout) == 0 ? exitSuccess
                                                                    : writeFailure(errno);
    case Command::Action::Fade:
        break;
    }

    // The markup leaves in blocks of its own; a second buffer in stdio would only copy it.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::optional<FadeWriter> writer;
    if (writesColor(command))
        writer.emplace(command.options);
    FileWriter out(stdout);
    Output output{command, writer ? &*writer : nullptr, std::nullopt, out,
                  command.continuous && !command.text};
    if (writer && command.maxLength)
        output.fitter.emplace(*writer, *command.maxLength + command.destination.uncounted,
                              command.destination.unit);
    if (command.from)
        output.readBack.emplace(command.options, *command.from);
    return command.text ? writeText(output, *command.text) : writeStandardInput(output);
}

} // namespace

int main(int argc, char *argv[])
{
    // Before anything opens a file: one that took a closed standard descriptor would be written
    // or read in its place.
    if (const int error = holdClosedStandardDescriptors()) {
        return fail(exitBadData,
                    QStringLiteral("cannot open /dev/null in place of a closed standard "
                                   "descriptor: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(error))));
    }
#ifdef SIGPIPE
    // A reader that stops early (| head) must not kill the tool: the write fails with EPIPE
    // instead, and ends in exit status 1 like any other output error.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        return fail(exitBadData, QStringLiteral("not enough memory for this input"));
    } catch (const std::exception &e) {
        return fail(exitBadData, QString::fromUtf8(e.what()));
    }
}
