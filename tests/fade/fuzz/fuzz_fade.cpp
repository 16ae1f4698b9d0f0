// Feeds arbitrary text to the fade generator: the characters of the tags, joined, must be the
// text with every unpaired surrogate made a replacement character, and no character may be cut
// inside a surrogate pair.
//
// The first byte chooses the options and how the rest is read: as UTF-16 units, which reach
// unpaired surrogates and every other unit, or as UTF-8, which reaches characters by their
// usual bytes. The next six bytes are the start and end colours.
#include "fade/fade.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool isLoneSurrogate(QStringView text, qsizetype pos)
{
    const QChar c = text[pos];
    if (c.isHighSurrogate())
        return pos + 1 == text.size() || !text[pos + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return pos == 0 || !text[pos - 1].isHighSurrogate();
    return false;
}

qsizetype count(QStringView text, bool (*what)(QStringView, qsizetype))
{
    qsizetype n = 0;
    for (qsizetype pos = 0; pos < text.size(); ++pos)
        n += what(text, pos);
    return n;
}

bool isReplacement(QStringView text, qsizetype pos)
{
    return text[pos] == QChar::ReplacementCharacter;
}

// Half a surrogate pair is no character that markup can carry: it stands as U+FFFD.
QString withReplacedSurrogates(QStringView text)
{
    QString replaced = text.toString();
    for (qsizetype pos = 0; pos < text.size(); ++pos) {
        if (isLoneSurrogate(text, pos))
            replaced[pos] = QChar::ReplacementCharacter;
    }
    return replaced;
}

// Skips an expected piece of the markup.
void expect(QStringView markup, qsizetype &pos, QStringView piece)
{
    check(markup.sliced(pos).startsWith(piece));
    pos += piece.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 7)
        return 0;
    const std::uint8_t options = data[0];
    const bool quoted = options & 1;
    const bool incName = options & 2;
    const bool incSize = options & 4;
    const RgbColor start = RgbColor(data[1], data[2], data[3]);
    const RgbColor end = RgbColor(data[4], data[5], data[6]);
    data += 7;
    size -= 7;

    QString text;
    if (options & 8) {
        text.resize(qsizetype(size / 2));
        std::memcpy(text.data(), data, size_t(text.size()) * 2);
    } else {
        text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    }

    const QString face = QStringLiteral("Arial");
    const QString sizeText = QStringLiteral("+1");
    const Fade fade = makeFade(text, start, end, incName, face, incSize, sizeText, quoted);
    const CharacterBounds &bounds = fade.charBounds;
    if (text.isEmpty()) {
        check(fade.text.isEmpty() && fade.markup.isEmpty() && fade.charColors.empty() &&
              bounds.count() == 0);
        return 0;
    }

    // The text, and a space only where it was one character.
    const QString expected = withReplacedSurrogates(text);
    check(fade.text == expected ||
          (fade.text == expected + u' ' && bounds.count() == 2 && bounds.start(1) == text.size()));
    check(bounds.count() >= 2 && size_t(bounds.count()) == fade.charColors.size());
    check(bounds.start(0) == 0 && bounds.start(bounds.count()) == fade.text.size());
    for (qsizetype k = 0; k < bounds.count(); ++k) {
        check(bounds.length(k) > 0);
        const qsizetype at = bounds.start(k);
        check(at == 0 || !(fade.text[at - 1].isHighSurrogate() && fade.text[at].isLowSurrogate()));
    }

    // The markup is the wrappers around one tag per character, holding exactly that character.
    const QStringView markup(fade.markup);
    qsizetype pos = 0;
    if (incName) {
        expect(markup, pos, u"<FONT FACE=\"");
        expect(markup, pos, face);
        expect(markup, pos, u"\">");
    }
    if (incSize) {
        expect(markup, pos, u"<FONT SIZE=\"");
        expect(markup, pos, sizeText);
        expect(markup, pos, u"\">");
    }
    for (qsizetype k = 0; k < bounds.count(); ++k) {
        expect(markup, pos, quoted ? u"<FONT COLOR=\"#" : u"<FONT COLOR=#");
        const RgbColor color = fade.charColors[size_t(k)];
        expect(markup, pos,
               QString::asprintf("%02X%02X%02X", color.red(), color.green(), color.blue()));
        expect(markup, pos, quoted ? u"\">" : u">");
        expect(markup, pos, QStringView(fade.text).sliced(bounds.start(k), bounds.length(k)));
        expect(markup, pos, u"</FONT>");
    }
    if (incSize)
        expect(markup, pos, u"</FONT>");
    if (incName)
        expect(markup, pos, u"</FONT>");
    check(pos == markup.size());

    // Nothing lost, nothing invented: no unpaired surrogate, and a replacement character only
    // where the text had one or half a pair.
    check(count(markup, isLoneSurrogate) == 0);
    check(count(markup, isReplacement) ==
          count(text, isReplacement) + count(text, isLoneSurrogate));
    return 0;
}
