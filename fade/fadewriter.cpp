#include "fade/fadewriter.h"

#include "fade/characters.h"
#include "fade/codepattern.h"
#include "fade/escapesequences.h"
#include "fade/formatregistry.h"
#include "fade/patternformat.h"
#include "fade/terminalpalette.h"
#include "fade/wrappervalue.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>

namespace {

bool isWhiteSpace(const char *s, size_t length)
{
    const auto b = static_cast<unsigned char>(s[0]);
    if (length == 1)
        return b == ' ' || (b >= '\t' && b <= '\r');
    // A character of one code point that is white space: no-break space, the em space, ...
    if (length != characters::sequenceLength(b))
        return false;
    char32_t code = b & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (size_t i = 1; i < length; ++i)
        code = code << 6 | (static_cast<unsigned char>(s[i]) & 0x3F);
    return QChar::isSpace(code);
}

// ---- Formats ----------------------------------------------------------------------------------

using HexPairs = std::array<std::array<char, 2>, 256>;

constexpr HexPairs makeHexPairs(const char (&digits)[17])
{
    HexPairs pairs{};
    for (int i = 0; i < 256; ++i)
        pairs[i] = {digits[i >> 4], digits[i & 0xF]};
    return pairs;
}

constexpr HexPairs upperHex = makeHexPairs("0123456789ABCDEF");
constexpr HexPairs lowerHex = makeHexPairs("0123456789abcdef");

char *putHex(char *p, RgbColor c, const HexPairs &hex)
{
    std::memcpy(p, hex[c.red()].data(), 2);
    std::memcpy(p + 2, hex[c.green()].data(), 2);
    std::memcpy(p + 4, hex[c.blue()].data(), 2);
    return p + 6;
}

template<size_t N> char *putLiteral(char *p, const char (&s)[N])
{
    std::memcpy(p, s, N - 1);
    return p + N - 1;
}

struct DecimalByte
{
    std::array<char, 4> digits;
    std::uint8_t length;
};

// Each byte's decimal digits and a semicolon, four bytes to copy whatever the length.
constexpr std::array<DecimalByte, 256> decimalBytes = [] {
    std::array<DecimalByte, 256> table{};
    for (int i = 0; i < 256; ++i) {
        DecimalByte &d = table[i];
        if (i >= 100)
            d = {{char('0' + i / 100), char('0' + i / 10 % 10), char('0' + i % 10), ';'}, 3};
        else if (i >= 10)
            d = {{char('0' + i / 10), char('0' + i % 10), ';', 0}, 2};
        else
            d = {{char('0' + i), ';', 0, 0}, 1};
    }
    return table;
}();

// The decimal digits of value, then a semicolon when more follows.
char *putDecimal(char *p, std::uint8_t value)
{
    const DecimalByte &d = decimalBytes[value];
    std::memcpy(p, d.digits.data(), 4);
    return p + d.length;
}

// Room enough for any format's opening or closing tag.
constexpr size_t tagRoom = 64;
static_assert(tagRoom <= ChunkWriter::minimumCapacity);

// Escapes of ASCII characters, one table per format that escapes at all.
using EscapeTable = std::array<std::string_view, 128>;

constexpr EscapeTable htmlEscapes = [] {
    EscapeTable t{};
    t['&'] = "&amp;";
    t['<'] = "&lt;";
    t['>'] = "&gt;";
    t['"'] = "&quot;";
    return t;
}();

constexpr EscapeTable miniMessageEscapes = [] {
    EscapeTable t{};
    t['<'] = "\\<";
    t['\\'] = "\\\\";
    return t;
}();

constexpr char jsonControls[] = "\\u0000\\u0001\\u0002\\u0003\\u0004\\u0005\\u0006\\u0007"
                                "\\u0008\\u0009\\u000a\\u000b\\u000c\\u000d\\u000e\\u000f"
                                "\\u0010\\u0011\\u0012\\u0013\\u0014\\u0015\\u0016\\u0017"
                                "\\u0018\\u0019\\u001a\\u001b\\u001c\\u001d\\u001e\\u001f";

constexpr EscapeTable jsonEscapes = [] {
    EscapeTable t{};
    for (int c = 0; c < 0x20; ++c)
        t[c] = std::string_view(jsonControls + 6 * c, 6);
    t['"'] = "\\\"";
    t['\\'] = "\\\\";
    return t;
}();

// A terminal must never see raw control characters from the text: C0 controls (TAB aside) and
// DEL show as their Control Pictures (U+2400 ...), C1 controls as the replacement character.
constexpr char controlPictures[] = "\u2400\u2401\u2402\u2403\u2404\u2405\u2406\u2407"
                                   "\u2408\u2409\u240A\u240B\u240C\u240D\u240E\u240F"
                                   "\u2410\u2411\u2412\u2413\u2414\u2415\u2416\u2417"
                                   "\u2418\u2419\u241A\u241B\u241C\u241D\u241E\u241F";

constexpr EscapeTable ansiEscapes = [] {
    EscapeTable t{};
    for (int c = 0; c < 0x20; ++c)
        t[c] = std::string_view(controlPictures + 3 * c, 3);
    t['\t'] = {};
    t[0x7F] = "\u2421";
    return t;
}();

constexpr std::string_view replacementCharacter = "\uFFFD";

// Characters after which a merged run ends, so that what follows them comes after the next tag
// as it would unmerged: together with the next characters they could make live markup.
struct RunEnders
{
    std::array<bool, 128> ascii{};
    bool sectionSign = false; // U+00A7, the game clients' format code

    constexpr bool none() const
    {
        return !sectionSign && std::find(ascii.begin(), ascii.end(), true) == ascii.end();
    }
};

constexpr RunEnders runEnders(std::string_view ascii, bool sectionSign)
{
    RunEnders enders;
    for (char c : ascii)
        enders.ascii[static_cast<unsigned char>(c)] = true;
    enders.sectionSign = sectionSign;
    return enders;
}

// Each format says how a coloured run opens and closes, how an uncoloured one does, and how text
// is escaped. A run holds one character, or with merging all of one colour.
struct FormatBase
{
    static constexpr bool escapesAny = false; // else escapes names the format's table
    static constexpr bool escapesC1 = false;
    static constexpr RunEnders enders{};
    void close(ChunkWriter &) {}
    void openPlain(ChunkWriter &) {}
    void closePlain(ChunkWriter &) {}

    // The decorations' codes that go with every colour code, in the format's own form.
    char *putExtra(char *p) const
    {
        std::memcpy(p, extra.data(), extra.size());
        return p + extra.size();
    }
    std::string_view extra = "";
};

template<bool Quoted> struct FontFormat : FormatBase
{
    // Nothing is escaped: a tag, a comment or a character reference starts with one of these.
    static constexpr RunEnders enders = runEnders("<&", false);
    void open(ChunkWriter &out, RgbColor c)
    {
        char *p = out.reserve(tagRoom);
        if constexpr (Quoted) {
            p = putHex(putLiteral(p, "<FONT COLOR=\"#"), c, upperHex);
            out.advance(putLiteral(p, "\">"));
        } else {
            p = putHex(putLiteral(p, "<FONT COLOR=#"), c, upperHex);
            out.advance(putLiteral(p, ">"));
        }
    }
    void close(ChunkWriter &out) { out.advance(putLiteral(out.reserve(tagRoom), "</FONT>")); }
};

struct SpanFormat : FormatBase
{
    static constexpr const EscapeTable &escapes = htmlEscapes;
    static constexpr bool escapesAny = true;
    void open(ChunkWriter &out, RgbColor c)
    {
        char *p = putHex(putLiteral(out.reserve(tagRoom), "<span style=\"color:#"), c, lowerHex);
        out.advance(putLiteral(p, "\">"));
    }
    void close(ChunkWriter &out) { out.advance(putLiteral(out.reserve(tagRoom), "</span>")); }
};

struct BbcodeFormat : FormatBase
{
    static constexpr RunEnders enders = runEnders("[", false);
    void open(ChunkWriter &out, RgbColor c)
    {
        char *p = putHex(putLiteral(out.reserve(tagRoom), "[color=#"), c, upperHex);
        out.advance(putLiteral(p, "]"));
    }
    void close(ChunkWriter &out) { out.advance(putLiteral(out.reserve(tagRoom), "[/color]")); }
};

struct AnsiFormat : FormatBase
{
    static constexpr const EscapeTable &escapes = ansiEscapes;
    static constexpr bool escapesAny = true;
    static constexpr bool escapesC1 = true;
    void open(ChunkWriter &out, RgbColor c)
    {
        char *p = putLiteral(putExtra(putLiteral(out.reserve(tagRoom), "\x1b[")), "38;2;");
        p = putDecimal(p, c.red()) + 1;
        p = putDecimal(p, c.green()) + 1;
        p = putDecimal(p, c.blue());
        out.advance(putLiteral(p, "m"));
    }
};

struct MiniMessageFormat : FormatBase
{
    static constexpr const EscapeTable &escapes = miniMessageEscapes;
    static constexpr bool escapesAny = true;
    // Tags are escaped, but the client still reads section-sign codes in the text, and servers
    // often translate ampersand codes beside the tags.
    static constexpr RunEnders enders = runEnders("&", true);
    void open(ChunkWriter &out, RgbColor c)
    {
        char *p = putHex(putLiteral(out.reserve(tagRoom), "<#"), c, lowerHex);
        out.advance(putLiteral(p, ">"));
    }
};

struct LegacyHexFormat : FormatBase
{
    // Plugins that read &#RRGGBB also read & and section-sign codes, and many read #RRGGBB,
    // {#RRGGBB} and <#RRGGBB> or other tags in angle brackets.
    static constexpr RunEnders enders = runEnders("&#<", true);
    void open(ChunkWriter &out, RgbColor c)
    {
        out.advance(putExtra(putHex(putLiteral(out.reserve(tagRoom), "&#"), c, upperHex)));
    }
};

// The 256-colour and 16-colour terminal codes: the fade's colours are the palette's own by
// now, each standing for one number. Neighbours mostly share theirs.
struct PaletteFormat : AnsiFormat
{
    std::uint8_t numberOf(RgbColor c)
    {
        if (c != lastColor || !looked) {
            lastColor = c;
            lastNumber = palette->nearest(c).number;
            looked = true;
        }
        return lastNumber;
    }
    const TerminalPalette *palette = nullptr;
    RgbColor lastColor{};
    std::uint8_t lastNumber = 0;
    bool looked = false;
};

struct Ansi256Format : PaletteFormat
{
    void open(ChunkWriter &out, RgbColor c)
    {
        char *p = putLiteral(putExtra(putLiteral(out.reserve(tagRoom), "\x1b[")), "38;5;");
        p = putDecimal(p, numberOf(c));
        out.advance(putLiteral(p, "m"));
    }
};

struct Ansi16Format : PaletteFormat
{
    void open(ChunkWriter &out, RgbColor c)
    {
        // 30-37, and 90-97 for the bright half.
        const unsigned number = numberOf(c);
        char *p = putExtra(putLiteral(out.reserve(tagRoom), "\x1b["));
        *p++ = number < 8 ? '3' : '9';
        *p++ = char('0' + number % 8);
        out.advance(putLiteral(p, "m"));
    }
};

// The long hex form of game chat: the marker, x, then each hex digit behind a marker of its own.
template<char... Marker> struct LegacyLongHexFormat : FormatBase
{
    // As legacy-hex: the text's own codes of either marker, hex colours and tags stay text.
    static constexpr RunEnders enders = runEnders("&#<", true);
    void open(ChunkWriter &out, RgbColor c)
    {
        constexpr char marker[] = {Marker...};
        char *p = out.reserve(tagRoom);
        const auto put = [&p, &marker](char code) {
            std::memcpy(p, marker, sizeof marker);
            p[sizeof marker] = code;
            p += sizeof marker + 1;
        };
        put('x');
        for (const std::uint8_t channel : {c.red(), c.green(), c.blue()}) {
            put(lowerHex[channel][0]);
            put(lowerHex[channel][1]);
        }
        out.advance(putExtra(p));
    }
};

// U+00A7 in UTF-8.
using LegacySectionFormat = LegacyLongHexFormat<'\xC2', '\xA7'>;
using LegacyAmpersandFormat = LegacyLongHexFormat<'&'>;

// The compact gradient: the server gives every character its colour, so the text alone goes
// between the writer's opening and closing tags, escaped as MiniMessage escapes it.
struct MiniMessageGradientFormat : FormatBase
{
    static constexpr const EscapeTable &escapes = miniMessageEscapes;
    static constexpr bool escapesAny = true;
    void open(ChunkWriter &, RgbColor) {}
};

struct JsonFormat : FormatBase
{
    static constexpr const EscapeTable &escapes = jsonEscapes;
    static constexpr bool escapesAny = true;
    // The client reads section-sign codes inside a component's text.
    static constexpr RunEnders enders = runEnders("", true);
    void open(ChunkWriter &out, RgbColor c)
    {
        openPlain(out);
        color = c;
    }
    void close(ChunkWriter &out)
    {
        char *p = putHex(putLiteral(out.reserve(tagRoom), "\",\"color\":\"#"), color, lowerHex);
        out.advance(putLiteral(p, "\""));
        out.put(extra);
        out.put('}');
    }
    void openPlain(ChunkWriter &out)
    {
        char *p = out.reserve(tagRoom);
        if (!first)
            *p++ = ',';
        out.advance(putLiteral(p, "{\"text\":\""));
        first = false;
    }
    void closePlain(ChunkWriter &out)
    {
        out.put('"');
        out.put(extra);
        out.put('}');
    }

    bool first = true;
    RgbColor color{};
};

// The formats written by a pattern: a palette's code or the user's own pattern around each run.
constexpr RunEnders noEnders{};
constexpr RunEnders legacyEnders = runEnders("&#<", true);
// A comma right after a colour code and before a digit would be read as a background colour.
constexpr RunEnders ircEnders = runEnders(",", false);
// Three backticks would end Discord's code block: each gets a zero-width space after it.
constexpr EscapeTable discordEscapes = [] {
    EscapeTable t{};
    t['`'] = "`\u200B";
    return t;
}();

template<const RunEnders &Enders, const EscapeTable *Escapes = nullptr>
struct PatternFormat : FormatBase
{
    static constexpr RunEnders enders = Enders;
    static constexpr bool escapesAny = Escapes != nullptr;
    static constexpr const EscapeTable &escapes = Escapes ? *Escapes : htmlEscapes;
    PatternFormat(const CodePattern *codePattern, const TerminalPalette *codePalette)
        : pattern(codePattern)
        , palette(codePalette)
    {}
    // A fade repeats each colour for many characters: its codes are made once.
    void open(ChunkWriter &out, RgbColor c)
    {
        if (c != color || !made) {
            color = c;
            made = true;
            const std::uint8_t number = palette ? palette->nearest(c).number : 0;
            opening.clear();
            closing.clear();
            pattern->appendOpen(opening, c, number);
            pattern->appendClose(closing, c, number);
        }
        out.put(opening);
    }
    void close(ChunkWriter &out) { out.put(closing); }
    const CodePattern *pattern;
    const TerminalPalette *palette;
    RgbColor color{};
    bool made = false;
    std::string opening;
    std::string closing;
};

template<typename Format> void putText(ChunkWriter &out, const char *s, size_t length)
{
    if constexpr (!Format::escapesAny) {
        if (length == 1)
            out.put(*s);
        else
            out.put(std::string_view(s, length));
    } else {
        if (length == 1) {
            // One ASCII character: most text.
            const std::string_view escape = Format::escapes[static_cast<unsigned char>(*s)];
            if (escape.empty())
                out.put(*s);
            else
                out.put(escape);
            return;
        }
        size_t from = 0;
        for (size_t i = 0; i < length; ++i) {
            const auto b = static_cast<unsigned char>(s[i]);
            std::string_view escape;
            size_t skip = 1;
            if (b < 0x80) {
                escape = Format::escapes[b];
            } else if (Format::escapesC1 && b == 0xC2 && i + 1 < length &&
                       static_cast<unsigned char>(s[i + 1]) < 0xA0) {
                escape = replacementCharacter;
                skip = 2;
            }
            if (escape.empty())
                continue;
            out.put(std::string_view(s + from, i - from));
            out.put(escape);
            i += skip - 1;
            from = i + 1;
        }
        out.put(std::string_view(s + from, length - from));
    }
}

// Whether a merged run must end after this character.
template<typename Format> bool endsRun(const char *s, size_t length)
{
    constexpr const RunEnders &enders = Format::enders;
    if constexpr (enders.none()) {
        return false;
    } else {
        if (length == 1)
            return enders.ascii[static_cast<unsigned char>(*s)];
        for (size_t i = 0; i < length; ++i) {
            const auto b = static_cast<unsigned char>(s[i]);
            if (b < 0x80 ? enders.ascii[b]
                         : enders.sectionSign && b == 0xC2 && i + 1 < length &&
                               static_cast<unsigned char>(s[i + 1]) == 0xA7)
                return true;
        }
        return false;
    }
}

// Each decoration in the order of the enum, as every form writes it.
struct DecorationSpelling
{
    Decoration decoration;
    const char *html, *bbcode, *miniMessage, *legacy, *json, *jsonOff, *sgr, *sgrOff;
};

constexpr DecorationSpelling decorationSpellings[] = {
    {Decoration::Bold, "b", "b", "bold", "l", ",\"bold\":true", ",\"bold\":false", "1;", "22;"},
    {Decoration::Italic, "i", "i", "italic", "o", ",\"italic\":true", ",\"italic\":false", "3;",
     "23;"},
    {Decoration::Underline, "u", "u", "underlined", "n", ",\"underlined\":true",
     ",\"underlined\":false", "4;", "24;"},
    {Decoration::Strikethrough, "s", "s", "strikethrough", "m", ",\"strikethrough\":true",
     ",\"strikethrough\":false", "9;", "29;"},
    {Decoration::Obfuscated, nullptr, nullptr, "obfuscated", "k", ",\"obfuscated\":true",
     ",\"obfuscated\":false", nullptr, nullptr},
};
constexpr size_t decorationKinds = std::size(decorationSpellings);

// How a set of decorations is written: tags around the text, or codes with every colour code.
struct DecorationMarkup
{
    std::string open, close, codes;
};

DecorationMarkup decorationMarkup(MarkupFormat format, Decorations decorations)
{
    DecorationMarkup markup;
    decorations &= formatDescriptor(format).decorations;
    const std::string_view marker =
        formatDescriptor(format).decorationForm == DecorationForm::SectionCodes ? "\u00A7" : "&";
    for (const DecorationSpelling &form : decorationSpellings) {
        if (!(decorations & form.decoration))
            continue;
        switch (formatDescriptor(format).decorationForm) {
        case DecorationForm::HtmlTags:
            markup.open += std::string("<") + form.html + ">";
            markup.close.insert(0, std::string("</") + form.html + ">");
            break;
        case DecorationForm::BbcodeTags:
            markup.open += std::string("[") + form.bbcode + "]";
            markup.close.insert(0, std::string("[/") + form.bbcode + "]");
            break;
        case DecorationForm::MiniMessageTags:
            markup.open += std::string("<") + form.miniMessage + ">";
            markup.close.insert(0, std::string("</") + form.miniMessage + ">");
            break;
        case DecorationForm::AmpersandCodes:
        case DecorationForm::SectionCodes:
            markup.codes += std::string(marker) + form.legacy;
            break;
        case DecorationForm::JsonFields:
            markup.codes += form.json;
            break;
        case DecorationForm::SgrParameters:
            if (form.sgr)
                markup.codes += form.sgr;
            break;
        }
    }
    return markup;
}

bool decoratesWithTags(MarkupFormat format)
{
    switch (formatDescriptor(format).decorationForm) {
    case DecorationForm::HtmlTags:
    case DecorationForm::BbcodeTags:
    case DecorationForm::MiniMessageTags:
        return true;
    default:
        return false;
    }
}

} // namespace

// The decorations of single characters, written where they change from one character to the
// next: tags open and close around the characters in a fixed nesting; codes go with each colour
// code, and since a run of one colour then ends where they change, each run carries its own.
class CharacterDecorator
{
public:
    explicit CharacterDecorator(const FadeOptions &options)
        : m_options(options)
        , m_form(formatDescriptor(options.format).decorationForm)
        , m_tags(decoratesWithTags(options.format))
    {
        for (Decorations d = 0; d < m_codes.size(); ++d)
            m_codes[d] = decorationMarkup(options.format, d).codes;
        for (size_t i = 0; i < decorationKinds; ++i) {
            const DecorationMarkup one =
                decorationMarkup(options.format, decorationSpellings[i].decoration);
            m_openTag[i] = one.open;
            m_closeTag[i] = one.close;
        }
    }

    // What the character at a position of the fade carries; what the format lacks is left out.
    Decorations at(qsizetype position) const { return m_options.decorationsOf(position); }

    // The state of one line being written.
    struct Line
    {
        std::array<std::uint8_t, decorationKinds> open{}; // tags open, outermost first
        size_t opened = 0;
        Decorations current = 0;
        Decorations inEffect = 0; // what the last colour code turned on, in a terminal
        Decorations parent = 0;   // what the line's first JSON component gives the others
        std::string firstCodes;   // what the next colour code carries
        std::string codes;        // what the colour codes after it carry
    };

    // The line whose first character stands at a position of the fade.
    Line startLine(qsizetype first) const
    {
        Line line;
        line.parent = at(first);
        return line;
    }

    // Writes what turns the decorations of line into next, between two characters with no run
    // open, and returns what the next colour code carries. A terminal keeps a decoration through
    // a colour code, so the first code after one went away turns it off; the components after a
    // JSON array's first inherit its decorations, so each turns off those it lacks.
    std::string_view change(Line &line, Decorations next, ChunkWriter &out) const
    {
        line.current = next;
        if (m_tags) {
            // Close from the innermost until every tag still open stays, then open the rest.
            size_t keep = 0;
            while (keep < line.opened && (next & decorationSpellings[line.open[keep]].decoration))
                ++keep;
            while (line.opened > keep)
                out.put(m_closeTag[line.open[--line.opened]]);
            Decorations open = 0;
            for (size_t i = 0; i < line.opened; ++i)
                open |= decorationSpellings[line.open[i]].decoration;
            for (size_t i = 0; i < decorationKinds; ++i) {
                if ((next & decorationSpellings[i].decoration) &&
                    !(open & decorationSpellings[i].decoration)) {
                    out.put(m_openTag[i]);
                    line.open[line.opened++] = std::uint8_t(i);
                }
            }
            return {};
        }
        line.codes = m_codes[next];
        line.firstCodes.clear();
        const Decorations gone = m_form == DecorationForm::SgrParameters ? line.inEffect & ~next
                                 : m_form == DecorationForm::JsonFields  ? line.parent & ~next
                                                                         : 0;
        for (const DecorationSpelling &form : decorationSpellings) {
            if (!(gone & form.decoration))
                continue;
            if (m_form == DecorationForm::SgrParameters)
                line.firstCodes += form.sgrOff;
            else
                line.codes += form.jsonOff;
        }
        line.firstCodes += line.codes;
        return line.firstCodes;
    }
    // After a colour code: what the codes after it carry.
    std::string_view opened(Line &line) const
    {
        line.inEffect = line.current;
        return line.codes;
    }

    // Closes the tags still open at the end of a line.
    void finish(Line &line, ChunkWriter &out) const
    {
        while (line.opened > 0)
            out.put(m_closeTag[line.open[--line.opened]]);
    }

private:
    const FadeOptions &m_options;
    DecorationForm m_form;
    bool m_tags;
    std::array<std::string, 32> m_codes;
    std::array<std::string, decorationKinds> m_openTag, m_closeTag;
};

namespace {

struct LineShape
{
    std::string_view text;
    characters::Scan scan;
    qsizetype count;     // characters, the appended space included
    qsizetype fadeCount; // positions of the fade the line is part of
    qsizetype first;     // the position of its first character in that fade
    bool appendSpace;
    bool sequences;              // escape sequences to keep whole, for a terminal
    const RgbColor *knownColors; // every character's colour, when worked out beforehand
    const std::vector<std::uint8_t> *lengths; // every character's length, when cut beforehand
    escapesequences::Kept kept = escapesequences::Kept::Sgr; // which sequences stay whole
};

// Lines up to this long are cut once, their characters' lengths kept for writing.
constexpr size_t cutAheadLimit = 16 * 1024 * 1024;

// Colours for this many characters or fewer are worked out for the whole line at once.
constexpr qsizetype colorBlockSize = 1024;

// With Decorated, each character carries what decorator gives it; without, the code stays as
// lean as it was before decorations of single characters.
template<bool Decorated, typename Format, typename ColorsAt>
void writeCharacters(Format format, const LineShape &line, const ColorsAt &colorsAt, bool merge,
                     bool plainSpace, ChunkWriter &out, WrittenCharacters *written,
                     const CharacterDecorator *decorator)
{
    // Colours come a block at a time, so each blend runs its own tight loop.
    std::array<RgbColor, colorBlockSize> block;
    const RgbColor *blockColors = line.knownColors;
    qsizetype k = 0;
    qsizetype blockStart = 0;
    qsizetype blockEnd = line.knownColors ? line.count : 0;
    const auto tell = [written](const RgbColor *from, const RgbColor *to) {
        written->colors.insert(written->colors.end(), from, to);
    };
    if (line.knownColors && written)
        tell(line.knownColors, line.knownColors + line.count);
    bool runOpen = false;
    bool plainOpen = false;
    RgbColor runColor{};
    size_t position = 0;
    // Without decorations the line keeps no state for them at all.
    struct NoDecorations
    {};
    std::conditional_t<Decorated, CharacterDecorator::Line, NoDecorations> decorated;
    if constexpr (Decorated)
        decorated = decorator->startLine(line.first);

    const auto character = [&](const char *s, size_t length) {
        if (k == blockEnd) {
            blockStart = k;
            blockEnd = std::min(line.count, k + colorBlockSize);
            colorsAt(line.fadeCount, line.first + k, blockEnd - k, block.data());
            blockColors = block.data();
            if (written)
                tell(block.data(), block.data() + (blockEnd - k));
        }
        const RgbColor c = blockColors[k - blockStart];
        if constexpr (Decorated) {
            // A run carries one set of decorations: it ends where they change.
            const Decorations d = decorator->at(line.first + k);
            if (d != decorated.current) {
                if (plainOpen) {
                    format.closePlain(out);
                    plainOpen = false;
                }
                if (runOpen) {
                    format.close(out);
                    runOpen = false;
                }
                format.extra = decorator->change(decorated, d, out);
            }
        }
        ++k;
        position += length;
        if (written)
            written->ends.push_back(position);
        if (plainSpace && isWhiteSpace(s, length)) {
            // Inside a merged run the space costs nothing; elsewhere it stands uncoloured.
            if (!runOpen && !plainOpen) {
                format.openPlain(out);
                plainOpen = true;
            }
            putText<Format>(out, s, length);
            if (!merge && plainOpen) {
                format.closePlain(out);
                plainOpen = false;
            }
            return;
        }
        if (plainOpen) {
            format.closePlain(out);
            plainOpen = false;
        }
        if (runOpen && c != runColor) {
            format.close(out);
            runOpen = false;
        }
        if (!runOpen) {
            format.open(out, c);
            if constexpr (Decorated)
                format.extra = decorator->opened(decorated);
        }
        putText<Format>(out, s, length);
        runOpen = merge && !endsRun<Format>(s, length);
        if (runOpen)
            runColor = c;
        else
            format.close(out);
    };

    // A sequence from the text goes out whole; it may have changed the colour, so the next
    // character opens its own again.
    const auto sequence = [&](const char *s, size_t length) {
        if (plainOpen) {
            format.closePlain(out);
            plainOpen = false;
        }
        if (runOpen) {
            format.close(out);
            runOpen = false;
        }
        out.put(std::string_view(s, length));
        if (written)
            written->sequences.push_back({position, position + length});
        position += length;
    };

    if (line.sequences)
        escapesequences::forEachPiece(line.text, line.kept, character, sequence);
    else if (line.lengths)
        characters::forEachCut(line.text, *line.lengths, character);
    else
        characters::forEach(line.text, line.scan, character);
    if (line.appendSpace)
        character(" ", 1);
    if (runOpen)
        format.close(out);
    if (plainOpen)
        format.closePlain(out);
    if constexpr (Decorated)
        decorator->finish(decorated, out);
}

// A face name inside a CSS string inside a double-quoted attribute: it can end neither.
std::string cssFontFamily(const QString &face)
{
    std::string css = "font-family:'";
    for (char c : face.toStdString()) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\'' || c == '\\') {
            css += '\\';
            css += c;
        } else if (b < 0x20 || b == 0x7F) {
            constexpr char digits[] = "0123456789abcdef";
            css += '\\';
            if (b >= 0x10)
                css += digits[b >> 4];
            css += digits[b & 0xF];
            css += ' ';
        } else if (b < 0x80 && !htmlEscapes[b].empty()) {
            css += htmlEscapes[b];
        } else {
            css += c;
        }
    }
    css += '\'';
    return css;
}

// A face or size inside [font=...] or [size=...]: a bracket would end the tag or start another.
std::string bbcodeValue(const QString &value)
{
    std::string text = value.toStdString();
    std::erase_if(text, [](char c) { return c == '[' || c == ']'; });
    return text;
}

escapesequences::Kept keptSequences(const FadeOptions &options)
{
    return options.passEscapes ? escapesequences::Kept::All : escapesequences::Kept::Sgr;
}

std::vector<RgbColor> rampColors(const FadeOptions &options)
{
    std::vector<RgbColor> colors{options.startColor};
    for (const ColorStop &stop : options.via)
        colors.push_back(stop.color);
    colors.push_back(options.endColor);
    return colors;
}

// Evenly spaced stops need no positions, and are found in the fewest integers that way.
std::vector<double> rampPositions(const FadeOptions &options)
{
    std::vector<std::optional<double>> positions{std::nullopt};
    bool placed = false;
    for (const ColorStop &stop : options.via) {
        positions.push_back(stop.position);
        placed = placed || stop.position;
    }
    positions.push_back(std::nullopt);
    if (!placed)
        return {};
    return resolveStopPositions(positions).value_or(std::vector<double>());
}

} // namespace

ColorRamp fadeRamp(const FadeOptions &options)
{
    // A format that leaves the colours to its reader has MiniMessage's, whatever the options say.
    return ColorRamp(formatDescriptor(options.format).ownColors ? options.blend
                                                                : Blend::MiniMessage,
                     rampColors(options), rampPositions(options), options.hue, options.phase);
}

FadeWriter::FadeWriter(const FadeOptions &options)
    : m_options(options)
    // The compact gradient's colours are MiniMessage's, whatever the options say.
    , m_ramp(fadeRamp(options))
{
    // A face or size that could end its tag or break the line is left out, wherever it came from.
    m_options.incName = options.incName && wrapperValueFault(options.format, options.faceName) ==
                                               WrapperValueFault::None;
    m_options.incSize = options.incSize && wrapperValueFault(options.format, options.sizeText) ==
                                               WrapperValueFault::None;
    const FadeOptions &o = m_options;
    const FormatDescriptor &format = formatDescriptor(o.format);
    if (const std::optional<PatternChoice> choice = patternChoiceOf(o)) {
        m_pattern = std::make_unique<CodePattern>(
            CodePattern::parse(choice->pattern, choice->palette).value_or(CodePattern::plain()));
        m_palette = makeTerminalPalette(choice->palette);
    }
    if (o.format == MarkupFormat::Ansi256)
        m_palette = std::make_unique<TerminalPalette>(TerminalPalette::Kind::Xterm256);
    else if (o.format == MarkupFormat::Ansi16)
        m_palette = std::make_unique<TerminalPalette>(TerminalPalette::Kind::Standard16);
    switch (format.wrapper) {
    case FaceWrapper::FontTags:
        if (o.incName) {
            m_prefix += "<FONT FACE=\"" + o.faceName.toStdString() + "\">";
            m_suffix += "</FONT>";
        }
        if (o.incSize) {
            m_prefix += "<FONT SIZE=\"" + o.sizeText.toStdString() + "\">";
            m_suffix += "</FONT>";
        }
        break;
    case FaceWrapper::CssSpan: {
        std::string style;
        if (o.incName && !o.faceName.isEmpty())
            style += cssFontFamily(o.faceName);
        if (o.incSize) {
            if (const std::optional<QString> size = cssFontSize(o.sizeText)) {
                if (!style.empty())
                    style += ';';
                style += "font-size:" + size->toStdString();
            }
        }
        if (!style.empty()) {
            m_prefix = "<span style=\"" + style + "\">";
            m_suffix = "</span>";
        }
        break;
    }
    case FaceWrapper::Bbcode:
        if (o.incName) {
            m_prefix += "[font=" + bbcodeValue(o.faceName) + "]";
            m_suffix.insert(0, "[/font]");
        }
        if (o.incSize) {
            m_prefix += "[size=" + bbcodeValue(o.sizeText) + "]";
            m_suffix.insert(0, "[/size]");
        }
        break;
    case FaceWrapper::None:
        break;
    }
    if (format.terminal)
        m_suffix = "\x1b[0m";
    if (o.format == MarkupFormat::Json) {
        m_prefix = "[";
        m_suffix = "]";
    }
    if (o.format == MarkupFormat::MiniMessageGradient) {
        m_prefix = "<gradient";
        for (const RgbColor c : rampColors(o)) {
            char hex[8] = {':', '#'};
            putHex(hex + 2, c, lowerHex);
            m_prefix.append(hex, 8);
        }
        if (const double phase = clampedPhase(o.phase); phase != 0) {
            // The shortest form that reads back as the same double, so the server shifts the
            // colours exactly as the minimessage blend does.
            char number[32] = {':'};
            const std::to_chars_result end = std::to_chars(number + 1, std::end(number), phase);
            m_prefix.append(number, end.ptr);
        }
        m_prefix += '>';
        m_suffix = "</gradient>";
    }
    addDecorations();
    m_prefix.insert(0, o.linePrefix.toStdString());
    m_suffix += o.lineSuffix.toStdString();
}

Decorations FadeOptions::decorationsOf(qsizetype character) const
{
    const Decorations own = character >= 0 && size_t(character) < characterDecorations.size()
                                ? characterDecorations[size_t(character)]
                                : 0;
    return (decorations | own) & formatDescriptor(format).decorations;
}

FadeWriter::~FadeWriter() = default;

void FadeWriter::addDecorations()
{
    if (!m_options.characterDecorations.empty()) {
        // Every character gets its own, the line's as well.
        m_decorator = std::make_unique<CharacterDecorator>(m_options);
        return;
    }
    Q_ASSERT((m_options.decorations & ~formatDescriptor(m_options.format).decorations) == 0);
    const DecorationMarkup markup = decorationMarkup(m_options.format, m_options.decorations);
    m_codeExtra = markup.codes;
    // Inside the face and size; before the gradient, which they need not end with. MiniMessage
    // leaves them open, as it does its colours.
    if (m_options.format == MarkupFormat::MiniMessageGradient)
        m_prefix.insert(0, markup.open);
    else
        m_prefix += markup.open;
    if (formatDescriptor(m_options.format).decorationForm != DecorationForm::MiniMessageTags)
        m_suffix.insert(0, markup.close);
}

void FadeWriter::writeLine(std::string_view utf8, ChunkWriter &out,
                           WrittenCharacters *written) const
{
    write(utf8, nullptr, nullptr, false, out, written);
}

qsizetype FadeWriter::writeLinePart(std::string_view utf8, qsizetype count, qsizetype first,
                                    ChunkWriter &out, WrittenCharacters *written) const
{
    const Part part{count, first};
    return write(utf8, &part, nullptr, false, out, written);
}

void FadeWriter::writeLineInColors(std::string_view utf8, const std::vector<RgbColor> &colors,
                                   ChunkWriter &out, WrittenCharacters *written) const
{
    write(utf8, nullptr, &colors, true, out, written);
}

void FadeWriter::writeLineInRuns(std::string_view utf8, const std::vector<ColorRun> &runs,
                                 ChunkWriter &out, WrittenCharacters *written) const
{
    write(utf8, nullptr, nullptr, true, out, written, &runs);
}

void FadeWriter::lineColors(std::string_view utf8,
                            std::optional<std::pair<qsizetype, qsizetype>> part,
                            const std::function<void(const RgbColor *, qsizetype)> &take) const
{
    qsizetype count = utf8.empty() ? 0 : characterCount(utf8);
    if (count == 1 && !part)
        count = 2; // the appended space
    std::array<RgbColor, colorBlockSize> block;
    for (qsizetype k = 0; k < count; k += colorBlockSize) {
        const qsizetype n = std::min(colorBlockSize, count - k);
        fadeColors(part ? part->first : count, (part ? part->second : 0) + k, n, block.data());
        take(block.data(), n);
    }
}

qsizetype FadeWriter::characterCount(std::string_view utf8) const
{
    if (isTerminalFormat(m_options.format) && utf8.find('\x1b') != std::string_view::npos)
        return escapesequences::characterCount(utf8, keptSequences(m_options));
    return characters::count(utf8);
}

qsizetype FadeWriter::write(std::string_view utf8, const Part *part,
                            const std::vector<RgbColor> *colors, bool merge, ChunkWriter &out,
                            WrittenCharacters *written, const std::vector<ColorRun> *runs) const
{
    if (utf8.empty()) {
        if (m_options.format == MarkupFormat::Json)
            out.put(std::string_view("[]"));
        return 0;
    }
    LineShape line{utf8, characters::scanOf(utf8), 0, 0, 0, false, false, nullptr, nullptr};
    line.sequences =
        isTerminalFormat(m_options.format) && utf8.find('\x1b') != std::string_view::npos;
    if (line.sequences) {
        line.kept = keptSequences(m_options);
        line.count = escapesequences::characterCount(utf8, line.kept);
    } else if (line.scan == characters::Scan::Graphemes && utf8.size() <= cutAheadLimit &&
               characters::cut(utf8, line.scan, m_lengths)) {
        line.count = qsizetype(m_lengths.size());
        line.lengths = &m_lengths;
    } else {
        line.count = characters::count(utf8);
    }
    const qsizetype characterCount = line.count;
    if (line.count == 1 && !part && !(colors && colors->size() == 1) &&
        !(runs && runs->back().end == 1)) {
        // A fade needs two characters. The space counts as one of its own even where it would
        // join the character before it.
        line.appendSpace = true;
        line.count = 2;
    }
    line.fadeCount = part ? part->count : line.count;
    line.first = part ? part->first : 0;
    if (colors) {
        Q_ASSERT(qsizetype(colors->size()) == line.count);
        m_givenColors.resize(colors->size());
        for (size_t k = 0; k < colors->size(); ++k)
            m_givenColors[k] = matched((*colors)[k]);
        line.knownColors = m_givenColors.data();
    } else if (runs) {
        Q_ASSERT(runs->back().end == line.count);
    } else if (!part && line.count <= colorBlockSize) {
        // Short lines tend to come in runs of one length: their colours are worked out once.
        if (line.count != m_lastCount) {
            m_lastColors.resize(size_t(line.count));
            fadeColors(line.count, 0, line.count, m_lastColors.data());
            m_lastCount = line.count;
        }
        line.knownColors = m_lastColors.data();
    }
    const auto colorsAt = [this, runs](qsizetype count, qsizetype first, qsizetype n,
                                       RgbColor *out) {
        if (!runs) {
            fadeColors(count, first, n, out);
            return;
        }
        auto run = std::upper_bound(runs->begin(), runs->end(), first,
                                    [](qsizetype at, const ColorRun &r) { return at < r.end; });
        for (qsizetype k = first; k < first + n; ++k) {
            while (run->end <= k)
                ++run;
            out[k - first] = matched(run->color);
        }
    };

    merge = merge || m_options.merge;
    const bool plainSpace = m_options.plainSpace;
    const auto writeAs = [&](auto format) {
        format.extra = m_codeExtra;
        if (m_decorator)
            writeCharacters<true>(format, line, colorsAt, merge, plainSpace, out, written,
                                  m_decorator.get());
        else
            writeCharacters<false>(format, line, colorsAt, merge, plainSpace, out, written,
                                   nullptr);
    };
    out.put(m_prefix);
    switch (m_options.format) {
    case MarkupFormat::Font:
        if (m_options.includeQuote)
            writeAs(FontFormat<true>{});
        else
            writeAs(FontFormat<false>{});
        break;
    case MarkupFormat::Span:
        writeAs(SpanFormat{});
        break;
    case MarkupFormat::Bbcode:
        writeAs(BbcodeFormat{});
        break;
    case MarkupFormat::Ansi:
        writeAs(AnsiFormat{});
        break;
    case MarkupFormat::MiniMessage:
        writeAs(MiniMessageFormat{});
        break;
    case MarkupFormat::LegacyHex:
        writeAs(LegacyHexFormat{});
        break;
    case MarkupFormat::Json:
        writeAs(JsonFormat{});
        break;
    case MarkupFormat::LegacySection:
        writeAs(LegacySectionFormat{});
        break;
    case MarkupFormat::LegacyAmpersand:
        writeAs(LegacyAmpersandFormat{});
        break;
    case MarkupFormat::Ansi256: {
        Ansi256Format format;
        format.palette = m_palette.get();
        writeAs(format);
        break;
    }
    case MarkupFormat::Ansi16: {
        Ansi16Format format;
        format.palette = m_palette.get();
        writeAs(format);
        break;
    }
    case MarkupFormat::MiniMessageGradient:
        writeAs(MiniMessageGradientFormat{});
        break;
    case MarkupFormat::LegacyCodes:
    case MarkupFormat::LegacyAmpersandCodes:
    case MarkupFormat::Bedrock:
        writeAs(PatternFormat<legacyEnders>(m_pattern.get(), m_palette.get()));
        break;
    case MarkupFormat::Irc:
    case MarkupFormat::Irc99:
        writeAs(PatternFormat<ircEnders>(m_pattern.get(), m_palette.get()));
        break;
    case MarkupFormat::DiscordAnsi:
        writeAs(PatternFormat<noEnders, &discordEscapes>(m_pattern.get(), m_palette.get()));
        break;
    case MarkupFormat::Template:
        writeAs(PatternFormat<noEnders>(m_pattern.get(), m_palette.get()));
        break;
    }
    out.put(m_suffix);
    return characterCount;
}

void FadeWriter::fadeColors(qsizetype count, qsizetype first, qsizetype n, RgbColor *out) const
{
    m_ramp.colorsAt(count, first, n, out);
    if (!m_palette || n <= 0)
        return;
    // A fade repeats colours, mostly in a row.
    RgbColor last = out[0], found = matched(last);
    for (qsizetype i = 0; i < n; ++i) {
        if (out[i] != last) {
            last = out[i];
            found = matched(last);
        }
        out[i] = found;
    }
}

RgbColor FadeWriter::matched(RgbColor c) const
{
    return m_palette ? m_palette->nearest(c).rgb : c;
}
