#include "cli/commandlinehelp.h"

#include "fade/blend.h"
#include "fade/formatregistry.h"

#include <QStringList>

namespace {

constexpr qsizetype lineWidth = 79;
constexpr qsizetype descriptionColumn = 18;

// Words of text filled into lines of the help's width, each indented by indent.
QString filled(const QString &text, qsizetype indent)
{
    const QString margin(indent, u' ');
    QString lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > lineWidth) {
            lines += margin + line + u'\n';
            line.clear();
        }
        if (!line.isEmpty())
            line += u' ';
        line += word;
    }
    if (!line.isEmpty())
        lines += margin + line + u'\n';
    return lines;
}

// "  name" and its description beside it, or below it when the name is too long.
QString entry(const QString &name, const QString &description)
{
    const QString head = QStringLiteral("  ") + name;
    const QString text = filled(description, descriptionColumn);
    if (head.size() + 1 >= descriptionColumn)
        return head + u'\n' + text;
    return head.leftJustified(descriptionColumn) + text.sliced(descriptionColumn);
}

QString optionName(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += u' ' + option.valueName();
    return text;
}

} // namespace

QString commandLineHelp(const QList<QCommandLineOption> &options)
{
    QString help = QStringLiteral("Usage: fadewright-cli [OPTIONS] [--] [TEXT]\n\n");
    help += filled(
        QStringLiteral("Turns TEXT, or each line of standard input, into colour-faded markup: "
                       "every character gets its own colour, the colours going evenly from the "
                       "start colour to the end colour. The default output is HTML with one FONT "
                       "COLOR tag per character."),
        0);
    help += QStringLiteral("\nOptions:\n");
    for (const QCommandLineOption &option : options)
        help += entry(optionName(option), option.description());

    help += QStringLiteral("\nFormats:\n");
    for (const FormatDescriptor &format : formatDescriptors())
        help += entry(QLatin1StringView(format.name), QString::fromUtf8(format.summary));
    help += QStringLiteral("\nBlends:\n");
    for (const BlendDescriptor &blend : blendDescriptors())
        help += entry(QLatin1StringView(blendName(blend.blend)), QLatin1StringView(blend.summary));

    QStringList unwrapped, quoted;
    for (const FormatDescriptor &format : formatDescriptors()) {
        if (format.wrapper == FaceWrapper::None)
            unwrapped << QLatin1StringView(format.name);
        if (format.quotes)
            quoted << QLatin1StringView(format.name);
    }
    help += u'\n';
    help +=
        filled(QStringLiteral("COLOR is #RRGGBB or RRGGBB in any case, or an SVG colour name "
                              "such as navy. --face and --size are ignored by the formats "
                              "without a wrapper (%1); --no-quote is for %2 only.")
                   .arg(unwrapped.join(QStringLiteral(", ")), quoted.join(QStringLiteral(", "))),
               0);
    help += u'\n';
    help += filled(
        QStringLiteral("With TEXT, prints its markup and a newline. Without TEXT, reads standard "
                       "input and prints one line of markup per input line; an empty line gives "
                       "an empty line (json: an empty array). Text is UTF-8. A text of one "
                       "character gets a space appended. Put -- before a TEXT that begins with a "
                       "dash."),
        0);
    help += u'\n';
    help += filled(
        QStringLiteral("Exit status: 0 on success, 1 when the input cannot be read as UTF-8, a "
                       "line does not fit --max-length or the output cannot be written, 2 for a "
                       "bad command line."),
        0);
    return help;
}

QCommandLineOption commandLineOption(const char *name, const char *valueName,
                                     const char *description)
{
    return QCommandLineOption(QLatin1StringView(name), QString::fromUtf8(description),
                              QLatin1StringView(valueName));
}
