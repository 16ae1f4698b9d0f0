// fadewright-cli: the fade generator for scripts and build pipelines.
#include "colorargument.h"
#include "fade.h"
#include "utf8text.h"

#include <QCommandLineParser>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace {

constexpr char programName[] = "fadewright-cli";
constexpr char versionText[] = "fadewright-cli 1.52\n";

enum ExitStatus
{
    exitSuccess = 0,
    exitBadData = 1,        // unreadable input, unwritable output
    exitBadCommandLine = 2, // unknown option, bad colour, bad TEXT
};

constexpr char helpText[] = R"(Usage: fadewright-cli [OPTIONS] [--] [TEXT]

Turns TEXT, or each line of standard input, into colour-faded HTML: every
character stands in its own FONT COLOR tag, the colours stepping evenly from
the start colour towards the end colour.

Options:
  --start COLOR   colour of the first character (default #FF0000)
  --end COLOR     colour the fade steps towards (default #000000)
  --face NAME     wrap the markup in a FONT FACE tag with NAME (may be empty)
  --size TEXT     wrap the markup in a FONT SIZE tag with TEXT as given
                  (may be empty)
  --no-quote      write colours without quotation marks: COLOR=#FF0000
  -h, --help      show this help and exit
  -v, --version   show the version and exit

COLOR is #RRGGBB or RRGGBB in any case, or an SVG colour name such as navy.

With TEXT, prints its markup and a newline. Without TEXT, reads standard input
and prints one line of markup per input line; an empty line gives an empty
line. Text is UTF-8. A text of one character gets a space appended.
Put -- before a TEXT that begins with a dash.

Exit status: 0 on success, 1 when the input cannot be read as UTF-8 or the
output cannot be written, 2 for a bad command line.
)";

int fail(ExitStatus status, const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", programName, message.toUtf8().constData());
    return status;
}

struct Options
{
    ColorValue start = rgbColor(0xFF, 0x00, 0x00);
    ColorValue end = rgbColor(0x00, 0x00, 0x00);
    bool incName = false;
    QString faceName;
    bool incSize = false;
    QString sizeText;
    bool quote = true;
};

QByteArray markupLine(const QString &text, const Options &options)
{
    const Fade fade = makeFade(text, options.start, options.end, options.incName, options.faceName,
                               options.incSize, options.sizeText, options.quote);
    return fade.markup.toUtf8() + '\n';
}

bool write(const QByteArray &bytes)
{
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
}

int writeFailure()
{
    return fail(exitBadData, QStringLiteral("cannot write to standard output: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno))));
}

int run(int argc, char *argv[])
{
    // Qt would quietly replace invalid UTF-8 in arguments; refuse it instead.
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i) {
        const std::optional<QString> argument = decodeUtf8(QByteArrayView(argv[i]));
        if (!argument) {
            return fail(exitBadCommandLine,
                        QStringLiteral("argument %1 (\"%2\") is not valid UTF-8")
                            .arg(i)
                            .arg(QString::fromUtf8(argv[i])));
        }
        arguments.append(*argument);
    }

    QCommandLineParser parser;
    const QCommandLineOption startOption(QStringLiteral("start"), {}, QStringLiteral("COLOR"));
    const QCommandLineOption endOption(QStringLiteral("end"), {}, QStringLiteral("COLOR"));
    const QCommandLineOption faceOption(QStringLiteral("face"), {}, QStringLiteral("NAME"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), {}, QStringLiteral("TEXT"));
    const QCommandLineOption noQuoteOption(QStringLiteral("no-quote"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions(
        {startOption, endOption, faceOption, sizeOption, noQuoteOption, helpOption, versionOption});
    if (!parser.parse(arguments))
        return fail(exitBadCommandLine,
                    parser.errorText() + QStringLiteral(" Try --help for the options."));

    if (parser.isSet(helpOption))
        return write(helpText) && std::fflush(stdout) == 0 ? exitSuccess : writeFailure();
    if (parser.isSet(versionOption))
        return write(versionText) && std::fflush(stdout) == 0 ? exitSuccess : writeFailure();

    Options options;
    for (const auto &[option, color] :
         {std::pair{&startOption, &options.start}, std::pair{&endOption, &options.end}}) {
        if (!parser.isSet(*option))
            continue;
        const QString value = parser.value(*option);
        const std::optional<ColorValue> parsed = parseColorArgument(value);
        if (!parsed) {
            return fail(exitBadCommandLine,
                        QStringLiteral("unknown colour \"%1\" for --%2; use #RRGGBB, RRGGBB or "
                                       "an SVG colour name such as navy")
                            .arg(value, option->names().constFirst()));
        }
        *color = *parsed;
    }
    options.incName = parser.isSet(faceOption);
    options.faceName = parser.value(faceOption);
    options.incSize = parser.isSet(sizeOption);
    options.sizeText = parser.value(sizeOption);
    options.quote = !parser.isSet(noQuoteOption);

    const QStringList texts = parser.positionalArguments();
    if (texts.size() > 1) {
        return fail(exitBadCommandLine,
                    QStringLiteral("%1 texts given, expected at most one TEXT; quote a text "
                                   "that contains spaces")
                        .arg(texts.size()));
    }
    if (texts.size() == 1) {
        if (texts.front().isEmpty())
            return fail(exitBadCommandLine,
                        QStringLiteral("TEXT is empty; give some text, or leave TEXT out to "
                                       "read standard input"));
        if (!write(markupLine(texts.front(), options)) || std::fflush(stdout) != 0)
            return writeFailure();
        return exitSuccess;
    }

    // Read everything first, so that bad input leaves nothing half-written on the output.
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return fail(exitBadData,
                    QStringLiteral("cannot read standard input: %1").arg(input.errorString()));
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        return fail(exitBadData,
                    QStringLiteral("cannot read standard input: %1").arg(input.errorString()));
    const InputLines lines = splitUtf8Lines(bytes);
    if (!lines.lines)
        return fail(
            exitBadData,
            QStringLiteral("standard input is not valid UTF-8 (line %1)").arg(lines.firstBadLine));
    for (const QString &line : *lines.lines) {
        if (!write(markupLine(line, options)))
            return writeFailure();
    }
    if (std::fflush(stdout) != 0)
        return writeFailure();
    return exitSuccess;
}

} // namespace

int main(int argc, char *argv[])
{
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        return fail(exitBadData, QStringLiteral("not enough memory for this input"));
    } catch (const std::exception &e) {
        return fail(exitBadData, QString::fromUtf8(e.what()));
    }
}
