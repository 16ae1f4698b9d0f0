#include "fade/fade.h"

#include "fade/characters.h"
#include "fade/chunkwriter.h"
#include "fade/fadewriter.h"
#include "fade/linefitter.h"
#include "fade/tagstops.h"

#include <QStringDecoder>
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

qsizetype characterCount(const QString &text)
{
    const QByteArray utf8 = withoutUnpairedSurrogates(text).toUtf8();
    return characters::count(std::string_view(utf8.constData(), size_t(utf8.size())));
}
