#include "cli/lineforms.h"

#include "cli/commandlinehelp.h"
#include "fade/formatregistry.h"
#include "fade/readaswords.h"
#include "fade/yamlframes.h"

#include <QStringList>
#include <cmath>
#include <string>

namespace {

const auto option = commandLineOption;

const QCommandLineOption framesOption = option(
    "frames", "N",
    "write N frames of the fade moving (see --animate), one per line, for the animation plugins "
    "that play texts in turn; the last frame leads back into the first. Each frame fits "
    "--max-length");
const QCommandLineOption animateOption =
    option("animate", "MOTION",
           "how the frames move: shift (the colours flow along the text, default), wave (a crest "
           "of light crosses the fade), bounce (the colours slide right and back) or pulse (the "
           "fade dims and comes back)");
const QCommandLineOption framesAsOption =
    option("frames-as", "FORM",
           "lines (default) or yaml: the frames as a YAML list, a name with change-interval "
           "and texts, each text double-quoted");
const QCommandLineOption intervalOption =
    option("frame-interval", "MS", "milliseconds between frames in the YAML list (default 100)");
const QCommandLineOption animationNameOption =
    option("animation-name", "NAME",
           "the name of the YAML list (default fade); the lines after the first add -2, -3, ...");
const QCommandLineOption deltaEOption =
    option("delta-e", "X",
           "with --format minimessage-gradient and --blend oklab, oklch or hsv: the largest "
           "difference (OKLab \u0394E \u00D7 100, default 2) the server's colours may have from "
           "the blend's; the tag gets the fewest extra colours that keep within it and within "
           "--max-length");
const QCommandLineOption ariaLabelOption =
    option("aria-label", "",
           "font and span: wrap each line in a span whose aria-label holds the text and hide "
           "the letters' tags, so that screen readers read words, not letters");

// Code points of valid UTF-8.
qsizetype codePoints(std::string_view utf8)
{
    qsizetype n = 0;
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

bool isWholeNumber(const QString &text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QList<QCommandLineOption> lineFormOptions()
{
    return {framesOption,        animateOption, framesAsOption, intervalOption,
            animationNameOption, deltaEOption,  ariaLabelOption};
}

std::variant<LineForms, QString> readLineForms(const QCommandLineParser &parser,
                                               const FadeOptions &options, bool continuous)
{
    LineForms forms;
    const QLatin1StringView format(markupFormatName(options.format));
    if (parser.isSet(framesOption)) {
        const QString value = parser.value(framesOption);
        const qlonglong frames = value.toLongLong();
        if (!isWholeNumber(value) || frames < 1 || frames > 100000) {
            return QStringLiteral("frames \"%1\" for --frames is no number of frames; give a "
                                  "whole number from 1 to 100000")
                .arg(value);
        }
        Animation::Motion motion = Animation::Motion::Shift;
        if (parser.isSet(animateOption)) {
            const QString name = parser.value(animateOption);
            const std::optional<Animation::Motion> given = Animation::motionFromName(name);
            if (!given) {
                return QStringLiteral("unknown motion \"%1\" for --animate; use one of %2")
                    .arg(name, Animation::motionNames());
            }
            motion = *given;
        }
        if (!formatDescriptor(options.format).ownColors) {
            return QStringLiteral("--frames cannot be used with --format %1, whose colours the "
                                  "server works out; use --format minimessage")
                .arg(format);
        }
        if (continuous) {
            return QStringLiteral("--frames cannot be used with --continuous: each line moves "
                                  "on its own");
        }
        forms.animation.emplace(motion, qsizetype(frames));
    } else {
        for (const QCommandLineOption *needsFrames :
             {&animateOption, &framesAsOption, &intervalOption, &animationNameOption}) {
            if (parser.isSet(*needsFrames))
                return QStringLiteral("--%1 needs --frames N").arg(needsFrames->names().front());
        }
    }
    if (parser.isSet(framesAsOption)) {
        const QString form = parser.value(framesAsOption);
        if (form != u"lines" && form != u"yaml") {
            return QStringLiteral("unknown form \"%1\" for --frames-as; use lines or yaml")
                .arg(form);
        }
        forms.yaml = form == u"yaml";
    }
    if (parser.isSet(intervalOption)) {
        const QString value = parser.value(intervalOption);
        const qlonglong ms = value.toLongLong();
        if (!isWholeNumber(value) || ms < 1 || ms > 86400000) {
            return QStringLiteral("interval \"%1\" for --frame-interval is no time; give a whole "
                                  "number of milliseconds, 1 or more")
                .arg(value);
        }
        forms.intervalMs = int(ms);
    }
    if (parser.isSet(animationNameOption)) {
        forms.name = parser.value(animationNameOption);
        if (forms.name.isEmpty())
            return QStringLiteral("--animation-name is empty; give the list a name");
    }
    if (parser.isSet(deltaEOption)) {
        const QString value = parser.value(deltaEOption);
        bool ok = false;
        const double deltaE = value.toDouble(&ok);
        if (!ok || !std::isfinite(deltaE) || deltaE < 0) {
            return QStringLiteral("difference \"%1\" for --delta-e is no number of 0 or more; "
                                  "give a decimal such as 2 or 0.5")
                .arg(value);
        }
        if (!tagstops::wanted(options)) {
            return QStringLiteral("--delta-e has no say with --format %1 and --blend %2; use it "
                                  "with --format minimessage-gradient and --blend oklab, oklch "
                                  "or hsv")
                .arg(format, QLatin1StringView(blendName(options.blend)));
        }
        forms.deltaE = deltaE;
    }
    if (parser.isSet(ariaLabelOption)) {
        if (!readaswords::applies(options.format)) {
            return QStringLiteral("--aria-label cannot be used with --format %1, which is no "
                                  "HTML; use font or span")
                .arg(format);
        }
        forms.readAsWords = true;
    }
    return forms;
}

QString fitNote(long long number, const LineFitter::Fit &fit)
{
    return QStringLiteral("line %1: %2 characters in %3 colour%4, largest difference from the "
                          "full fade %5 (OKLab \u0394E)")
        .arg(number)
        .arg(fit.length)
        .arg(fit.colors)
        .arg(fit.colors == 1 ? QString() : QStringLiteral("s"))
        .arg(fit.largestDifference, 0, 'f', 4);
}

LineFormWriter::LineFormWriter(const LineForms &forms, const FadeWriter &writer)
    : m_forms(forms)
    , m_writer(writer)
{}

LineFormWriter::Written
LineFormWriter::writeLine(std::string_view utf8, long long number, qsizetype maxLength,
                          std::optional<std::pair<qsizetype, qsizetype>> part,
                          ChunkWriter &out) const
{
    Written written;
    // The server's tag carries a perceptual blend in colours of its own for this line.
    std::optional<FadeWriter> tagged;
    if (tagstops::wanted(m_writer.options())) {
        const tagstops::Fit fit =
            tagstops::fitLine(m_writer.options(), utf8, m_forms.deltaE, maxLength);
        tagged.emplace(fit.options);
        written.note =
            QStringLiteral("line %1: %2 extra colour%3 in the tag, the server's colours within "
                           "%4 of the %5 fade (OKLab \u0394E \u00D7 100, target %6)%7")
                .arg(number)
                .arg(fit.addedStops)
                .arg(fit.addedStops == 1 ? QString() : QStringLiteral("s"))
                .arg(fit.largestDifference, 0, 'f', 2)
                .arg(QLatin1StringView(blendName(m_writer.options().blend)))
                .arg(m_forms.deltaE)
                .arg(fit.withinTarget ? QString()
                                      : QStringLiteral("; --max-length leaves no room for more"));
    }
    const FadeWriter &writer = tagged ? *tagged : m_writer;

    if (!m_forms.animation) {
        LineFitter::Fit fit;
        written.needed = writeOne(writer, utf8, std::nullopt, maxLength, part, out, &fit);
        if (maxLength > 0 && !written.needed && written.note.isEmpty())
            written.note = fitNote(number, fit);
        return written;
    }
    // Every frame is worked out before any is written, so a line that cannot fit writes nothing.
    std::string frames;
    if (m_forms.yaml) {
        const QString name =
            number == 1 ? m_forms.name : m_forms.name + QStringLiteral("-%1").arg(number);
        frames = yamlframes::header(name.toStdString(), m_forms.intervalMs);
    }
    for (qsizetype f = 0; f < m_forms.animation->frames(); ++f) {
        std::string frame;
        {
            StringWriter buffer(frame);
            if ((written.needed = writeOne(writer, utf8, f, maxLength, part, buffer, nullptr)))
                return written;
        }
        if (f > 0)
            frames += '\n';
        frames += m_forms.yaml ? yamlframes::item(frame) : frame;
    }
    out.put(std::string_view(frames));
    return written;
}

std::optional<qsizetype>
LineFormWriter::writeOne(const FadeWriter &writer, std::string_view utf8,
                         std::optional<qsizetype> frame, qsizetype maxLength,
                         std::optional<std::pair<qsizetype, qsizetype>> part, ChunkWriter &out,
                         LineFitter::Fit *fit) const
{
    qsizetype added = 0, limit = maxLength;
    if (m_forms.readAsWords) {
        added = readaswords::addedLength(utf8);
        if (maxLength > 0)
            limit = std::max<qsizetype>(1, maxLength - added);
    }
    std::string body;
    {
        StringWriter buffer(body);
        if (frame) {
            if (const std::optional<qsizetype> needed =
                    m_forms.animation->writeFrame(writer, utf8, *frame, limit, buffer))
                return *needed + added;
        } else if (limit > 0) {
            const LineFitter::Fit fitted = LineFitter(writer, limit).writeLine(utf8, buffer, part);
            if (fit) {
                *fit = fitted;
                fit->length += added;
            }
            if (!fitted.fits)
                return fitted.neededLength + added;
        } else if (part) {
            writer.writeLinePart(utf8, part->first, part->second, buffer);
        } else {
            writer.writeLine(utf8, buffer);
        }
    }
    if (maxLength > 0 && codePoints(body) + added > maxLength)
        return codePoints(body) + added;
    if (m_forms.readAsWords)
        out.put(std::string_view(readaswords::prefix(utf8)));
    out.put(std::string_view(body));
    if (m_forms.readAsWords)
        out.put(readaswords::suffix());
    return std::nullopt;
}
