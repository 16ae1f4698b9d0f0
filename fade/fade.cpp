#include "fade.h"

#include "characterstarts.h"
#include "fadewriter.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// Below U+0300 nothing combines with its neighbours (CR LF aside, which stays apart here), so
// such text needs no boundary analysis: every unit is one character.
bool eachUnitIsOneCharacter(QStringView text)
{
    // A plain maximum over the whole text vectorises far better than an early exit.
    char16_t highest = 0;
    for (QChar c : text)
        highest = std::max(highest, c.unicode());
    return highest < 0x0300;
}

constexpr auto hexPairs = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<std::array<char16_t, 2>, 256> pairs{};
    for (int i = 0; i < 256; ++i)
        pairs[i] = {char16_t(digits[i >> 4]), char16_t(digits[i & 0xF])};
    return pairs;
}();

constexpr std::u16string_view faceOpen = u"<FONT FACE=\"";
constexpr std::u16string_view sizeOpen = u"<FONT SIZE=\"";
constexpr std::u16string_view wrapperValueEnd = u"\">";
constexpr std::u16string_view fontClose = u"</FONT>";

template<bool Quoted> struct ColorTag
{
    static constexpr std::u16string_view open = Quoted ? u"<FONT COLOR=\"#" : u"<FONT COLOR=#";
    static constexpr std::u16string_view valueEnd = Quoted ? u"\">" : u">";
    // Everything of a character's tag but the character: 29 units quoted, 27 without.
    static constexpr qsizetype overhead =
        qsizetype(open.size() + 6 + valueEnd.size() + fontClose.size());
};

// Writes into a buffer that was sized exactly beforehand.
class MarkupWriter
{
public:
    explicit MarkupWriter(QChar *out)
        : m_out(reinterpret_cast<char16_t *>(out))
    {}

    void put(std::u16string_view s)
    {
        std::memcpy(m_out, s.data(), s.size() * sizeof(char16_t));
        m_out += s.size();
    }
    void put(QStringView s)
    {
        if (s.isEmpty()) // a null string has no data to copy from
            return;
        std::memcpy(m_out, s.utf16(), s.size() * sizeof(char16_t));
        m_out += s.size();
    }
    void put(QChar c) { *m_out++ = c.unicode(); }
    void putHex(int byte)
    {
        std::memcpy(m_out, hexPairs[byte].data(), sizeof(hexPairs[byte]));
        m_out += 2;
    }
    const QChar *position() const { return reinterpret_cast<const QChar *>(m_out); }

private:
    char16_t *m_out;
};

// One colour channel: the step is the whole difference over the n - 1 gaps, truncated toward
// zero, so the fade never overshoots the end colour.
struct Channel
{
    Channel(int start, int end, qsizetype gaps)
        : value(start)
        , step(start > end ? -int((start - end) / gaps) : int((end - start) / gaps))
    {}
    int value;
    int step;
};

template<bool Quoted, typename CharacterAt>
void writeCharacterTags(MarkupWriter &out, ColorValue *colors, qsizetype n, ColorValue start,
                        ColorValue end, CharacterAt characterAt)
{
    using Tag = ColorTag<Quoted>;
    Channel r(redOf(start), redOf(end), n - 1);
    Channel g(greenOf(start), greenOf(end), n - 1);
    Channel b(blueOf(start), blueOf(end), n - 1);
    for (qsizetype k = 0; k < n; ++k) {
        colors[k] = paletteRelativeFlag | rgbColor(r.value, g.value, b.value);
        out.put(Tag::open);
        out.putHex(r.value);
        out.putHex(g.value);
        out.putHex(b.value);
        out.put(Tag::valueEnd);
        out.put(characterAt(k));
        out.put(fontClose);
        r.value += r.step;
        g.value += g.step;
        b.value += b.step;
    }
}

template<typename CharacterAt>
void writeCharacterTags(bool quoted, MarkupWriter &out, ColorValue *colors, qsizetype n,
                        ColorValue start, ColorValue end, CharacterAt characterAt)
{
    if (quoted)
        writeCharacterTags<true>(out, colors, n, start, end, characterAt);
    else
        writeCharacterTags<false>(out, colors, n, start, end, characterAt);
}

} // namespace

Fade makeFade(const QString &text, ColorValue startColor, ColorValue endColor, bool incName,
              const QString &faceName, bool incSize, const QString &sizeText, bool includeQuote)
{
    Fade fade;
    if (text.isEmpty())
        return fade;

    fade.text = text;
    const bool unitPerCharacter = eachUnitIsOneCharacter(text);
    std::vector<qsizetype> bounds;
    qsizetype n = text.size();
    if (!unitPerCharacter) {
        bounds = characterStarts(text);
        n = qsizetype(bounds.size()) - 1;
    }
    if (n == 1) {
        // A fade needs two characters. The space counts as one of its own even where it would
        // join the character before it (after a prepended mark).
        fade.text.append(u' ');
        if (!unitPerCharacter)
            bounds.push_back(fade.text.size());
        n = 2;
    }

    const qsizetype tagOverhead =
        includeQuote ? ColorTag<true>::overhead : ColorTag<false>::overhead;
    qsizetype length = n * tagOverhead + fade.text.size();
    if (incName)
        length += faceOpen.size() + faceName.size() + wrapperValueEnd.size() + fontClose.size();
    if (incSize)
        length += sizeOpen.size() + sizeText.size() + wrapperValueEnd.size() + fontClose.size();
    fade.markup.resize(length);
    fade.charColors.resize(n);

    MarkupWriter out(fade.markup.data());
    if (incName) {
        out.put(faceOpen);
        out.put(QStringView(faceName));
        out.put(wrapperValueEnd);
    }
    if (incSize) {
        out.put(sizeOpen);
        out.put(QStringView(sizeText));
        out.put(wrapperValueEnd);
    }

    const QStringView faded(fade.text);
    if (unitPerCharacter) {
        writeCharacterTags(includeQuote, out, fade.charColors.data(), n, startColor, endColor,
                           [faded](qsizetype k) { return faded[k]; });
    } else {
        writeCharacterTags(includeQuote, out, fade.charColors.data(), n, startColor, endColor,
                           [faded, &bounds](qsizetype k) {
                               return faded.sliced(bounds[k], bounds[k + 1] - bounds[k]);
                           });
    }
    fade.charBounds = unitPerCharacter ? CharacterBounds::unitPerCharacter(n)
                                       : CharacterBounds::fromStarts(std::move(bounds));

    if (incSize)
        out.put(fontClose);
    if (incName)
        out.put(fontClose);
    Q_ASSERT(out.position() == fade.markup.constData() + fade.markup.size());
    return fade;
}

Fade makeFade(const QString &text, const FadeOptions &options)
{
    if (options.isClassic()) {
        return makeFade(text, options.startColor, options.endColor, options.incName,
                        options.faceName, options.incSize, options.sizeText, options.includeQuote);
    }

    Fade fade;
    if (text.isEmpty())
        return fade;
    const QByteArray utf8 = text.toUtf8();
    QByteArray markup;
    {
        ByteArrayWriter out(markup);
        FadeWriter(options).writeLine(std::string_view(utf8.constData(), size_t(utf8.size())), out,
                                      &fade.charColors);
    }
    fade.markup = QString::fromUtf8(markup);
    for (ColorValue &c : fade.charColors)
        c |= paletteRelativeFlag;

    fade.text = text;
    std::vector<qsizetype> starts = characterStarts(text);
    if (starts.size() == 2) {
        // The writer appended a space to the one character, as a character of its own.
        fade.text.append(u' ');
        starts.push_back(fade.text.size());
    }
    fade.charBounds = CharacterBounds::fromStarts(std::move(starts));
    return fade;
}
