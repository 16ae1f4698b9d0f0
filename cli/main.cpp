// fadewright-cli: the fade generator for scripts and build pipelines.
#include "colorargument.h"
#include "fadewriter.h"
#include "linereader.h"
#include "standarddescriptors.h"
#include "utf8text.h"
#include "version.h"

#include <QCommandLineParser>
#include <QLatin1StringView>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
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

constexpr char helpText[] = R"(Usage: fadewright-cli [OPTIONS] [--] [TEXT]

Turns TEXT, or each line of standard input, into colour-faded markup: every
character gets its own colour, the colours going evenly from the start colour
to the end colour. The default output is HTML with one FONT COLOR tag per
character.

Options:
  --start COLOR   colour of the first character (default #FF0000)
  --end COLOR     colour the fade goes towards (default #000000)
  --via COLOR     a colour stop on the way; repeat for more stops, spaced
                  evenly between start and end (needs --blend linear or oklab;
                  with stops the blend is linear unless oklab is given)
  --format NAME   how colours are written, see Formats (default font)
  --blend NAME    how the colours between are found, see Blends (default
                  steps)
  --merge         consecutive characters of the same colour share one tag; a
                  character that could start markup in the format ends it
  --plain-space   white-space characters get no colour of their own; they
                  still count, so the fade across the words is unchanged
  --face NAME     wrap the markup in a face: a FONT FACE tag with NAME (may be
                  empty), for span a font-family, for bbcode [font=NAME]
  --size TEXT     wrap the markup in a size: a FONT SIZE tag with TEXT as given
                  (may be empty), for bbcode [size=TEXT]; for span 1 to 7 or a
                  CSS length such as 14px, 1.2em or 120%
  --no-quote      write FONT colours without quotation marks: COLOR=#FF0000
  -h, --help      show this help and exit
  -v, --version   show the version and exit

Formats:
  font            <FONT COLOR="#RRGGBB">c</FONT>; FONT FACE and SIZE tags
  span            <span style="color:#rrggbb">c</span>; face and size in one
                  outer span, escapes & < > "
  bbcode          [color=#RRGGBB]c[/color]; [font=NAME] and [size=TEXT], which
                  cannot hold [ or ]
  ansi            ESC[38;2;R;G;Bm before c, ESC[0m ends the line; control
                  characters other than TAB show as symbols
  minimessage     <#rrggbb>c; writes \< and \\ for < and \
  legacy-hex      &#RRGGBBc
  json            [{"text":"c","color":"#rrggbb"},...], one array per line

Blends:
  steps           the classic fade: equal integer steps, truncated toward zero;
                  may stop short of the end colour
  linear          each channel rounded on the straight line; the last
                  character has exactly the end colour
  oklab           even to the eye: through the OKLab colour space, exact ends

COLOR is #RRGGBB or RRGGBB in any case, or an SVG colour name such as navy.
--face and --size are ignored by the formats without a wrapper (ansi,
minimessage, legacy-hex, json); --no-quote is for font only.

With TEXT, prints its markup and a newline. Without TEXT, reads standard input
and prints one line of markup per input line; an empty line gives an empty
line (json: an empty array). Text is UTF-8. A text of one character gets a
space appended. Put -- before a TEXT that begins with a dash.

Exit status: 0 on success, 1 when the input cannot be read as UTF-8 or the
output cannot be written, 2 for a bad command line.
)";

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

std::optional<ColorValue> colorOption(const QString &value, const QString &option)
{
    const std::optional<ColorValue> parsed = parseColorArgument(value);
    if (!parsed) {
        fail(exitBadCommandLine,
             QStringLiteral("unknown colour \"%1\" for --%2; %3").arg(value, option, colourForms));
    }
    return parsed;
}

QString blendNames()
{
    return QStringLiteral("%1, %2, %3")
        .arg(QLatin1StringView(blendName(Blend::Steps)),
             QLatin1StringView(blendName(Blend::Linear)),
             QLatin1StringView(blendName(Blend::Oklab)));
}

// Writes every line of standard input; nothing at all when the input is not UTF-8.
int fadeStandardInput(const FadeWriter &writer, FileWriter &out)
{
    LineReader reader(stdin);
    switch (reader.check()) {
    case LineReader::Check::Valid:
        break;
    case LineReader::Check::NotUtf8:
        return fail(exitBadData, QStringLiteral("standard input is not valid UTF-8 (line %1)")
                                     .arg(reader.firstBadLine()));
    case LineReader::Check::ReadError:
        return readFailure(reader.error());
    }
    std::string_view line;
    while (reader.nextLine(line)) {
        writer.writeLine(line, out);
        out.put('\n');
        if (out.failed())
            return writeFailure(out.error());
    }
    if (reader.changed())
        return fail(exitBadData, QStringLiteral("standard input changed while it was read"));
    if (reader.error())
        return readFailure(reader.error());
    if (!out.flush() || std::fflush(stdout) != 0)
        return writeFailure(out.failed() ? out.error() : errno);
    return exitSuccess;
}

// What the command line asks for, once it has been read and checked.
struct Command
{
    enum class Action
    {
        Fade,
        Help,
        Version,
    };
    Action action = Action::Fade;
    FadeOptions options;
    std::optional<QString> text; ///< none: read standard input
};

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

// Reads the command line. On a bad one, reports it and gives the exit status instead.
std::variant<Command, int> parseCommandLine(int argc, char *argv[])
{
    const std::optional<QStringList> arguments = decodeArguments(argc, argv);
    if (!arguments)
        return exitBadCommandLine;

    QCommandLineParser parser;
    const QCommandLineOption startOption(QStringLiteral("start"), {}, QStringLiteral("COLOR"));
    const QCommandLineOption endOption(QStringLiteral("end"), {}, QStringLiteral("COLOR"));
    const QCommandLineOption viaOption(QStringLiteral("via"), {}, QStringLiteral("COLOR"));
    const QCommandLineOption formatOption(QStringLiteral("format"), {}, QStringLiteral("NAME"));
    const QCommandLineOption blendOption(QStringLiteral("blend"), {}, QStringLiteral("NAME"));
    const QCommandLineOption mergeOption(QStringLiteral("merge"));
    const QCommandLineOption plainSpaceOption(QStringLiteral("plain-space"));
    const QCommandLineOption faceOption(QStringLiteral("face"), {}, QStringLiteral("NAME"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), {}, QStringLiteral("TEXT"));
    const QCommandLineOption noQuoteOption(QStringLiteral("no-quote"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({startOption, endOption, viaOption, formatOption, blendOption, mergeOption,
                       plainSpaceOption, faceOption, sizeOption, noQuoteOption, helpOption,
                       versionOption});
    if (!parser.parse(*arguments))
        return fail(exitBadCommandLine,
                    parser.errorText() + QStringLiteral(" Try --help for the options."));

    Command command;
    if (parser.isSet(helpOption)) {
        command.action = Command::Action::Help;
        return command;
    }
    if (parser.isSet(versionOption)) {
        command.action = Command::Action::Version;
        return command;
    }

    FadeOptions &options = command.options;
    for (const auto &[option, color] :
         {std::pair{&startOption, &options.startColor}, std::pair{&endOption, &options.endColor}}) {
        if (!parser.isSet(*option))
            continue;
        const std::optional<ColorValue> parsed =
            colorOption(parser.value(*option), option->names().constFirst());
        if (!parsed)
            return exitBadCommandLine;
        *color = *parsed;
    }
    for (const QString &value : parser.values(viaOption)) {
        const std::optional<ColorValue> parsed = colorOption(value, QStringLiteral("via"));
        if (!parsed)
            return exitBadCommandLine;
        options.via.push_back(*parsed);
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
    if (!options.via.empty()) {
        if (parser.isSet(blendOption) && options.blend == Blend::Steps) {
            return fail(exitBadCommandLine,
                        QStringLiteral("--via cannot be used with --blend steps: equal integer "
                                       "steps run straight from start to end and pass through no "
                                       "stop; use --blend linear or oklab"));
        }
        if (!parser.isSet(blendOption))
            options.blend = Blend::Linear;
    }
    options.merge = parser.isSet(mergeOption);
    options.plainSpace = parser.isSet(plainSpaceOption);
    options.incName = parser.isSet(faceOption);
    options.faceName = parser.value(faceOption);
    options.incSize = parser.isSet(sizeOption);
    options.sizeText = parser.value(sizeOption);
    options.includeQuote = !parser.isSet(noQuoteOption);
    if (options.format == MarkupFormat::Span && options.incSize && !cssFontSize(options.sizeText)) {
        return fail(exitBadCommandLine,
                    QStringLiteral("size \"%1\" for --size is no size for span; use 1 to 7 or a "
                                   "CSS length such as 14px, 1.2em or 120%")
                        .arg(options.sizeText));
    }
    if (options.format == MarkupFormat::Bbcode) {
        // The window leaves the brackets out; a script is told instead.
        for (const auto &[option, value] : {std::pair{&faceOption, &options.faceName},
                                            std::pair{&sizeOption, &options.sizeText}}) {
            if (value->contains(u'[') || value->contains(u']')) {
                return fail(exitBadCommandLine,
                            QStringLiteral("%1 \"%2\" for --%1 cannot hold [ or ] in bbcode")
                                .arg(option->names().constFirst(), *value));
            }
        }
    }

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
    return command;
}

// Writes the fade of one text and a line break.
int fadeText(const FadeWriter &writer, FileWriter &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    writer.writeLine(std::string_view(utf8.constData(), size_t(utf8.size())), out);
    out.put('\n');
    if (!out.flush() || std::fflush(stdout) != 0)
        return writeFailure(out.failed() ? out.error() : errno);
    return exitSuccess;
}

int run(int argc, char *argv[])
{
    const std::variant<Command, int> parsed = parseCommandLine(argc, argv);
    if (const int *status = std::get_if<int>(&parsed))
        return *status;
    const Command &command = std::get<Command>(parsed);

    switch (command.action) {
    case Command::Action::Help:
        return write(helpText) && std::fflush(stdout) == 0 ? exitSuccess : writeFailure(errno);
    case Command::Action::Version:
        return write(versionText) && std::fflush(stdout) == 0 ? exitSuccess : writeFailure(errno);
    case Command::Action::Fade:
        break;
    }

    // The markup leaves in blocks of its own; a second buffer in stdio would only copy it.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const FadeWriter writer(command.options);
    FileWriter out(stdout);
    return command.text ? fadeText(writer, out, *command.text) : fadeStandardInput(writer, out);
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
