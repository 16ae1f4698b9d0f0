#include "fade/fade.h"

#include "fade/characters.h"
#include "fade/chunkwriter.h"
#include "fade/fadewriter.h"
#include "fade/linebreak.h"
#include "fade/linefitter.h"
#include "fade/tagstops.h"

#include <QStringDecoder>
#include <QStringList>
#include <string_view>

namespace {

// The writer's byte ends as UTF-16 starts: a four-byte sequence is two units, any other one.
CharacterBounds boundsOf(const QByteArray &utf8, const std::vector<size_t> &ends, qsizetype units)
{
    if (qsizetype(ends.size()) == units)
        return CharacterBounds::unitPerCharacter(units);
    std::vector<qsizetype> starts;
    starts.reserve(ends.size() + 1);
    starts.push_back(0);
    qsizetype unit = 0;
    size_t byte = 0;
    for (const size_t end : ends) {
        while (byte < end && byte < size_t(utf8.size())) {
            const auto lead = static_cast<unsigned char>(utf8[qsizetype(byte)]);
            unit += lead >= 0xF0 ? 2 : 1;
            byte += characters::sequenceLength(lead);
        }
        if (byte < end) // the appended space
            unit = units;
        starts.push_back(unit);
    }
    return CharacterBounds::fromStarts(std::move(starts));
}

// Half a surrogate pair is no character that markup can carry.
QString withoutUnpairedSurrogates(const QString &text)
{
    QString checked = text; // shares the text until a unit is replaced
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (!unit.isSurrogate())
            continue;
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else
            checked[i] = QChar::ReplacementCharacter;
    }
    return checked;
}

// QString::fromUtf8 would take a mark at the very start for the encoding's and drop it.
QString decodeKeepingByteOrderMark(const QByteArray &utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

} // namespace

Fade makeFade(const QString &text, RgbColor startColor, RgbColor endColor, bool incName,
              const QString &faceName, bool incSize, const QString &sizeText, bool includeQuote)
{
    FadeOptions options;
    options.startColor = startColor;
    options.endColor = endColor;
    options.incName = incName;
    options.faceName = faceName;
    options.incSize = incSize;
    options.sizeText = sizeText;
    options.includeQuote = includeQuote;
    return makeFade(text, options);
}

Fade makeFade(const QString &text, const FadeOptions &options)
{
    return makeFade(text, options, 0, nullptr);
}

Fade makeFade(const QString &text, const FadeOptions &options, qsizetype maxLength,
              LineFitter::Fit *fit, LengthUnit unit)
{
    Fade fade;
    if (text.isEmpty())
        return fade;
    fade.text = withoutUnpairedSurrogates(text);
    const QByteArray utf8 = fade.text.toUtf8();
    const std::string_view line(utf8.constData(), size_t(utf8.size()));
    // The server's tag carries a perceptual blend in colours of its own for this line.
    const FadeWriter writer(
        tagstops::wanted(options)
            ? tagstops::fitLine(options, line, tagstops::defaultDeltaE, maxLength).options
            : options);
    QByteArray markup;
    WrittenCharacters written;
    {
        ByteArrayWriter out(markup);
        bool done = false;
        if (maxLength > 0) {
            const LineFitter::Fit fitted =
                LineFitter(writer, maxLength, unit).writeLine(line, out, std::nullopt, &written);
            if (fit)
                *fit = fitted;
            done = fitted.fits;
        }
        // What does not fit even in one colour is written whole, so nothing is lost.
        if (!done) {
            written = {};
            writer.writeLine(line, out, &written);
        }
    }
    fade.markup = decodeKeepingByteOrderMark(markup);
    fade.charColors = std::move(written.colors);
    if (written.ends.back() > size_t(utf8.size()))
        fade.text.append(u' ');
    fade.charBounds = boundsOf(utf8, written.ends, fade.text.size());
    return fade;
}

Fade makeLinesFade(const QString &text, const FadeOptions &options, LinesFade lines,
                   qsizetype maxLength, LineFitter::Fit *fit)
{
    Fade fade;
    if (text.isEmpty())
        return fade;
    const FadeWriter writer(options);
    std::vector<QByteArray> utf8Lines;
    qsizetype total = 0;
    for (const QString &line : withoutUnpairedSurrogates(text).split(u'\n')) {
        utf8Lines.push_back(line.toUtf8());
        total += writer.characterCount(
            std::string_view(utf8Lines.back().constData(), size_t(utf8Lines.back().size())));
    }
    QByteArray markup;
    std::vector<qsizetype> starts{0};
    qsizetype first = 0;
    LineFitter::Fit worst;
    worst.fits = true;
    {
        ByteArrayWriter out(markup);
        for (size_t n = 0; n < utf8Lines.size(); ++n) {
            const QByteArray &utf8 = utf8Lines[n];
            const std::string_view line(utf8.constData(), size_t(utf8.size()));
            if (n > 0) {
                out.put(lineBreak(options.format));
                fade.text += u'\n';
                starts.push_back(fade.text.size());
                fade.charColors.push_back(fade.charColors.empty() ? options.startColor
                                                                  : fade.charColors.back());
            }
            std::optional<std::pair<qsizetype, qsizetype>> part;
            if (lines == LinesFade::OneFade)
                part = std::pair{total, first};
            WrittenCharacters written;
            bool done = false;
            if (maxLength > 0) {
                const LineFitter::Fit fitted =
                    LineFitter(writer, maxLength).writeLine(line, out, part, &written);
                // The first line that does not fit, else the one furthest from its fade.
                if (worst.fits &&
                    (!fitted.fits || fitted.largestDifference >= worst.largestDifference))
                    worst = fitted;
                done = fitted.fits;
            }
            if (!done) {
                written = {};
                if (part)
                    writer.writeLinePart(line, part->first, part->second, out, &written);
                else
                    writer.writeLine(line, out, &written);
            }
            first += writer.characterCount(line);
            QString lineText = QString::fromUtf8(utf8);
            if (!written.ends.empty() && written.ends.back() > size_t(utf8.size()))
                lineText.append(u' ');
            const CharacterBounds bounds = boundsOf(utf8, written.ends, lineText.size());
            const qsizetype offset = fade.text.size();
            for (qsizetype k = 1; k <= bounds.count(); ++k)
                starts.push_back(offset + bounds.start(k));
            fade.text += lineText;
            fade.charColors.insert(fade.charColors.end(), written.colors.begin(),
                                   written.colors.end());
        }
    }
    if (fit)
        *fit = worst;
    fade.markup = decodeKeepingByteOrderMark(markup);
    fade.charBounds = CharacterBounds::fromStarts(std::move(starts));
    return fade;
}

qsizetype characterCount(const QString &text)
{
    const QByteArray utf8 = withoutUnpairedSurrogates(text).toUtf8();
    return characters::count(std::string_view(utf8.constData(), size_t(utf8.size())));
}
