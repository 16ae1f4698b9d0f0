// Feeds the format writer awkward text in every format, blend and option. The markup, read back
// as a reader of its format reads it, must give the text back character by character, each in
// its own colour, with no empty tag and no tag, code or escape sequence that came from the text,
// merged or not. The window's path through the same writer must agree on the characters.
//
// The first 16 bytes choose the format and options, the face, the size, the colours and the
// phase. The rest is the text: a byte below 0x80 is that ASCII character, the next 64 pick an
// awkward piece (byte-order mark, flag halves, ZWJ and Indic pieces, controls, markup of every
// format), and a higher byte and the two after it make any code point. With the top bit of the
// first byte set, the rest is taken as UTF-8 as it is, and skipped when it is not valid.
#include "fade/escapesequences.h"
#include "fade/fade.h"
#include "fade/fadewriter.h"
#include "fade/linefitter.h"
#include "fade/terminalpalette.h"
#include "fade/wrappervalue.h"
#include "tests/support/servergradient.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_fadewriter: %s\n", what);
        std::abort();
    }
}

constexpr std::array<std::string_view, 64> pieces = {
    "\uFEFF", // byte-order mark
    "\U0001F1E9",
    "\U0001F1EA",
    "\U0001F1FA", // regional indicators: flags in pairs
    "\U0001F1F8",
    "\u200D",
    "\uFE0F", // ZWJ, emoji presentation
    "\U0001F468",
    "\U0001F469",
    "\U0001F467", // people for ZWJ families
    "\U0001F44D",
    "\U0001F3FD",
    "\u0301", // thumb, skin tone, combining accent
    "\u0915",
    "\u094D",
    "\u093F",
    "\u0937", // Devanagari letter, virama, vowel signs
    "\u093E",
    "\u200C",
    "\u0E2A",
    "\u0E33", // ZWNJ, Thai
    "\u1100",
    "\u1161",
    "\u11A8",
    "\uD55C", // Hangul jamo and a syllable
    "\r",
    "\n",
    "\t",
    "\x1b", // controls
    "\x7f",
    "\u0085",
    "\u009B",
    "\u00A0", // DEL, NEL, CSI, no-break space
    "\u3000",
    "\u2028",
    "\u0600",
    "\u00A7", // wide space, line separator, prepend, section
    "\u01E7",
    "\U000E0067",
    "\U000E007F", // a last byte like the section sign's; tags
    "\U0001F3F4",
    "[url=http://x]",
    "[/color]", // black flag for tag sequences; bbcode
    "[color=#00FF00]",
    "<script>",
    "</FONT>", // bbcode, HTML
    "<FONT COLOR=\"#000000\">",
    "<!--",
    "&lt;", // HTML
    "&#00FF00",
    "\u00A7c",
    "&k",
    "<#00ff00>", // game chat
    "\\<",
    "{\"text\":\"\"}",                        // minimessage escape, json
    "\",\"color\":\"#000000\"},{\"text\":\"", // json
    "\x1b[31m",
    "{#00FF00}",
    "#00FF00", // terminal, other hex forms
    "&x&F&F&0&0&0&0",
    "\u0915\u094D\u0937", // the long hex code, a conjunct
    "\U0001F9D1",
    "\u0D4E",
    "\uFFFD", // person, Malayalam prepend, replacement
};

constexpr std::array<const char *, 16> faces = {
    "Arial",      "",        "Times New Roman",
    "a]b",        "[b]",     "x\"><script>",
    "a'b\\c",     "\u00A7c", "[url=x]y[/url]",
    "ＭＳ 明朝",  "\n",      "<",
    "&amp;",      "]",       "[",
    "Comic Sans",
};

constexpr std::array<const char *, 16> sizes = {
    "3", "+1", "14px", "1.2em", "",  "]",         "[size=7]", "120%",
    "0", "7",  "8",    "x",     "[", "1px\"><b>", "12PT",     "-2",
};

void appendCodePoint(std::string &text, char32_t c)
{
    if (c < 0x80) {
        text += char(c);
    } else if (c < 0x800) {
        text += char(0xC0 | c >> 6);
        text += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += char(0xE0 | c >> 12);
        text += char(0x80 | (c >> 6 & 0x3F));
        text += char(0x80 | (c & 0x3F));
    } else {
        text += char(0xF0 | c >> 18);
        text += char(0x80 | (c >> 12 & 0x3F));
        text += char(0x80 | (c >> 6 & 0x3F));
        text += char(0x80 | (c & 0x3F));
    }
}

std::string textOf(const std::uint8_t *data, size_t size)
{
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b < 0x80) {
            text += char(b);
        } else if (b < 0xC0) {
            text += pieces[b - 0x80];
        } else if (i + 2 < size) {
            char32_t c =
                (char32_t(b & 0x3F) << 16 | char32_t(data[i + 1]) << 8 | data[i + 2]) % 0x110000;
            if (c >= 0xD800 && c < 0xE000)
                c = 0xFFFD;
            appendCodePoint(text, c);
            i += 2;
        }
    }
    return text;
}

// Decodes UTF-8, a leading byte-order mark kept as a character; none for invalid UTF-8.
std::optional<QString> decoded(std::string_view utf8)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Whether a character is white space of the kind a plain space option leaves uncoloured.
bool isWhiteSpace(std::string_view character)
{
    const QString text = QString::fromUtf8(character.data(), qsizetype(character.size()));
    const QList<uint> codes = text.toUcs4();
    return codes.size() == 1 && QChar::isSpace(codes.front());
}

std::string written(const FadeWriter &writer, std::string_view text, size_t capacity,
                    WrittenCharacters *wrote)
{
    std::string markup;
    {
        StringWriter out(markup, capacity);
        writer.writeLine(text, out, wrote);
    }
    return markup;
}

// ---- Reading the markup back --------------------------------------------------------------

// A stretch of text between the writer's own markup, as a reader of the format gets it, and the
// colour a reader gives it.
struct Run
{
    std::string text;
    std::optional<RgbColor> color;
};

bool take(std::string_view &rest, std::string_view piece)
{
    if (!rest.starts_with(piece))
        return false;
    rest.remove_prefix(piece.size());
    return true;
}

int hexValue(char c, bool upper)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char a = upper ? 'A' : 'a';
    if (c >= a && c < a + 6)
        return c - a + 10;
    return -1;
}

std::optional<RgbColor> takeHex(std::string_view &rest, bool upper)
{
    if (rest.size() < 6)
        return std::nullopt;
    std::array<int, 3> channels{};
    for (int i = 0; i < 3; ++i) {
        const int high = hexValue(rest[2 * i], upper);
        const int low = hexValue(rest[2 * i + 1], upper);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[i] = high * 16 + low;
    }
    rest.remove_prefix(6);
    return RgbColor(std::uint8_t(channels[0]), std::uint8_t(channels[1]),
                    std::uint8_t(channels[2]));
}

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return hexValue(c, true) >= 0 || hexValue(c, false) >= 0;
}

// A character that makes a game client's § code or a server's & code: colours, formats, reset,
// and x for the long hex form.
bool isGameCode(char c)
{
    if (c >= 'A' && c <= 'Z')
        c = char(c - 'A' + 'a');
    return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'k' && c <= 'o') || c == 'r' ||
           c == 'x';
}

// What follows position i of a run's text, or nothing at its end.
char after(std::string_view text, size_t i)
{
    return i + 1 < text.size() ? text[i + 1] : '\0';
}

bool hasSectionCode(std::string_view text)
{
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] == '\xC2' && text[i + 1] == '\xA7' && isGameCode(text[i + 2]))
            return true;
    }
    return false;
}

bool hasAmpersandCode(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && (isGameCode(after(text, i)) || after(text, i) == '#'))
            return true;
    }
    return false;
}

// The decorations as each format writes them, by its own description.
struct DecorationForms
{
    std::string tagsOpen, tagsClose; // HTML or BBCode around the line
    std::string miniMessage;         // before the line
    std::string legacy;              // after every colour code, with its marker
    std::string sgr;                 // the terminal's parameters before the colour's
    std::vector<std::string> jsonKeys;
};

DecorationForms decorationForms(const FadeOptions &o, std::string_view marker = "&")
{
    struct Name
    {
        Decoration decoration;
        const char *html, *miniMessage, *legacy, *json, *sgr;
    };
    constexpr Name names[] = {
        {Decoration::Bold, "b", "bold", "l", "bold", "1"},
        {Decoration::Italic, "i", "italic", "o", "italic", "3"},
        {Decoration::Underline, "u", "underlined", "n", "underlined", "4"},
        {Decoration::Strikethrough, "s", "strikethrough", "m", "strikethrough", "9"},
        {Decoration::Obfuscated, "", "obfuscated", "k", "obfuscated", ""},
    };
    const bool bbcode = o.format == MarkupFormat::Bbcode;
    DecorationForms forms;
    for (const Name &name : names) {
        if (!(o.decorations & name.decoration))
            continue;
        const std::string open = bbcode ? "[" : "<", end = bbcode ? "]" : ">";
        forms.tagsOpen += open + name.html + end;
        forms.tagsClose = open + "/" + name.html + end + forms.tagsClose;
        forms.miniMessage += std::string("<") + name.miniMessage + ">";
        forms.legacy += std::string(marker) + name.legacy;
        forms.sgr += std::string(name.sgr) + ";";
        forms.jsonKeys.push_back(name.json);
    }
    return forms;
}

void takeDecorationTags(std::string_view &rest, const FadeOptions &o, const char *what)
{
    const DecorationForms forms = decorationForms(o);
    check(take(rest, forms.tagsOpen) && rest.ends_with(forms.tagsClose), what);
    rest.remove_suffix(forms.tagsClose.size());
}

// Whether a face or size is written: one that could end its tag or the line is left out.
bool hasWrapperValue(const FadeOptions &o, bool included, const QString &value)
{
    return included && wrapperValueFault(o.format, value) == WrapperValueFault::None;
}

// Readers of each format. Each gives the runs of text in order and stops the run at anything a
// reader of that format would take for markup that the writer did not mean.

std::vector<Run> readFont(std::string_view rest, const FadeOptions &o)
{
    const std::string face = o.faceName.toStdString();
    const std::string size = o.sizeText.toStdString();
    const bool withFace = hasWrapperValue(o, o.incName, o.faceName);
    const bool withSize = hasWrapperValue(o, o.incSize, o.sizeText);
    if (withFace)
        check(take(rest, "<FONT FACE=\"" + face + "\">"), "font: face tag");
    if (withSize)
        check(take(rest, "<FONT SIZE=\"" + size + "\">"), "font: size tag");
    const std::string suffix = std::string(withSize ? "</FONT>" : "") + (withFace ? "</FONT>" : "");
    check(rest.ends_with(suffix), "font: wrapper not closed");
    rest.remove_suffix(suffix.size());
    takeDecorationTags(rest, o, "font: decorations");

    const std::string_view open = o.includeQuote ? "<FONT COLOR=\"#" : "<FONT COLOR=#";
    const std::string_view openEnd = o.includeQuote ? "\">" : ">";
    std::vector<Run> runs;
    Run run;
    bool inside = false;
    while (!rest.empty()) {
        if (!inside && take(rest, open)) {
            if (!run.text.empty())
                runs.push_back(std::move(run));
            run = {};
            run.color = takeHex(rest, true);
            check(run.color && take(rest, openEnd), "font: colour tag");
            inside = true;
        } else if (inside && take(rest, "</FONT>")) {
            check(!run.text.empty(), "font: empty tag");
            runs.push_back(std::move(run));
            run = {};
            inside = false;
        } else {
            run.text += rest.front();
            rest.remove_prefix(1);
        }
    }
    check(!inside, "font: tag not closed");
    if (!run.text.empty())
        runs.push_back(std::move(run));
    for (const Run &r : runs) {
        const std::string_view t = r.text;
        for (size_t i = 0; i < t.size(); ++i) {
            const char next = after(t, i);
            check(!(t[i] == '<' &&
                    (isAsciiLetter(next) || next == '/' || next == '!' || next == '?')),
                  "font: a tag from the text");
            check(!(t[i] == '&' && (isAsciiLetter(next) || isAsciiDigit(next) || next == '#')),
                  "font: a character reference from the text");
        }
    }
    return runs;
}

std::vector<Run> readSpan(std::string_view rest, const FadeOptions &o)
{
    if (take(rest, "<span style=\"font-")) {
        const size_t end = rest.find('"');
        check(end != std::string_view::npos &&
                  rest.substr(0, end).find_first_of("<>") == std::string_view::npos,
              "span: wrapper");
        rest.remove_prefix(end);
        check(take(rest, "\">"), "span: wrapper end");
        check(rest.ends_with("</span>"), "span: wrapper not closed");
        rest.remove_suffix(7);
    }
    takeDecorationTags(rest, o, "span: decorations");
    std::vector<Run> runs;
    Run run;
    bool inside = false;
    while (!rest.empty()) {
        if (!inside && take(rest, "<span style=\"color:#")) {
            if (!run.text.empty())
                runs.push_back(std::move(run));
            run = {};
            run.color = takeHex(rest, false);
            check(run.color && take(rest, "\">"), "span: colour tag");
            inside = true;
        } else if (inside && take(rest, "</span>")) {
            check(!run.text.empty(), "span: empty tag");
            runs.push_back(std::move(run));
            run = {};
            inside = false;
        } else if (take(rest, "&amp;")) {
            run.text += '&';
        } else if (take(rest, "&lt;")) {
            run.text += '<';
        } else if (take(rest, "&gt;")) {
            run.text += '>';
        } else if (take(rest, "&quot;")) {
            run.text += '"';
        } else {
            check(rest.front() != '<' && rest.front() != '>' && rest.front() != '&' &&
                      rest.front() != '"',
                  "span: unescaped markup from the text");
            run.text += rest.front();
            rest.remove_prefix(1);
        }
    }
    check(!inside, "span: tag not closed");
    if (!run.text.empty())
        runs.push_back(std::move(run));
    return runs;
}

void takeBbcodeValue(std::string_view &rest, std::string_view tag)
{
    check(take(rest, tag), "bbcode: wrapper tag");
    const size_t end = rest.find(']');
    check(end != std::string_view::npos && rest.substr(0, end).find('[') == std::string_view::npos,
          "bbcode: a bracket in the face or size");
    rest.remove_prefix(end + 1);
}

std::vector<Run> readBbcode(std::string_view rest, const FadeOptions &o)
{
    const bool withFace = hasWrapperValue(o, o.incName, o.faceName);
    const bool withSize = hasWrapperValue(o, o.incSize, o.sizeText);
    if (withFace)
        takeBbcodeValue(rest, "[font=");
    if (withSize)
        takeBbcodeValue(rest, "[size=");
    const std::string suffix = std::string(withSize ? "[/size]" : "") + (withFace ? "[/font]" : "");
    check(rest.ends_with(suffix), "bbcode: wrapper not closed");
    rest.remove_suffix(suffix.size());
    takeDecorationTags(rest, o, "bbcode: decorations");

    std::vector<Run> runs;
    Run run;
    bool inside = false;
    while (!rest.empty()) {
        if (!inside && take(rest, "[color=#")) {
            if (!run.text.empty())
                runs.push_back(std::move(run));
            run = {};
            run.color = takeHex(rest, true);
            check(run.color && take(rest, "]"), "bbcode: colour tag");
            inside = true;
        } else if (inside && take(rest, "[/color]")) {
            check(!run.text.empty(), "bbcode: empty tag");
            runs.push_back(std::move(run));
            run = {};
            inside = false;
        } else {
            run.text += rest.front();
            rest.remove_prefix(1);
        }
    }
    check(!inside, "bbcode: tag not closed");
    if (!run.text.empty())
        runs.push_back(std::move(run));
    for (const Run &r : runs) {
        const size_t open = r.text.find('[');
        check(open == std::string::npos || r.text.find(']', open) == std::string::npos,
              "bbcode: a tag from the text");
    }
    return runs;
}

// Readers of the formats whose colours are codes that hold until the next one.
template<typename TakeCode, typename TakeText>
std::vector<Run> readCodes(std::string_view rest, const char *format, TakeCode takeCode,
                           TakeText takeText)
{
    std::vector<Run> runs;
    Run run;
    bool coded = false; // a code was read and no text has followed it yet
    while (!rest.empty()) {
        if (const std::optional<RgbColor> color = takeCode(rest)) {
            check(!coded, format);
            if (!run.text.empty())
                runs.push_back(std::move(run));
            run = {};
            run.color = color;
            coded = true;
        } else {
            takeText(rest, run.text);
            coded = false;
        }
    }
    check(!coded, format);
    if (!run.text.empty())
        runs.push_back(std::move(run));
    return runs;
}

std::optional<int> takeDecimal(std::string_view &rest)
{
    int value = 0;
    size_t digits = 0;
    while (digits < rest.size() && digits < 3 && isAsciiDigit(rest[digits]))
        value = value * 10 + (rest[digits++] - '0');
    if (digits == 0 || value > 255)
        return std::nullopt;
    rest.remove_prefix(digits);
    return value;
}

std::vector<Run> readMiniMessage(std::string_view rest, const FadeOptions &o)
{
    check(take(rest, decorationForms(o).miniMessage), "minimessage: decorations");
    const auto code = [](std::string_view &r) -> std::optional<RgbColor> {
        if (!r.starts_with('<'))
            return std::nullopt;
        check(take(r, "<#"), "minimessage: a tag from the text");
        const std::optional<RgbColor> color = takeHex(r, false);
        check(color && take(r, ">"), "minimessage: colour tag");
        return color;
    };
    const auto text = [](std::string_view &r, std::string &into) {
        if (take(r, "\\")) {
            check(!r.empty() && (r.front() == '<' || r.front() == '\\'),
                  "minimessage: a stray backslash");
        }
        into += r.front();
        r.remove_prefix(1);
    };
    std::vector<Run> runs = readCodes(rest, "minimessage: a tag without text", code, text);
    for (const Run &r : runs) {
        check(!hasSectionCode(r.text), "minimessage: a section-sign code from the text");
        check(!hasAmpersandCode(r.text), "minimessage: an ampersand code from the text");
    }
    return runs;
}

// What plugins that read legacy codes would take from a run's text: & and § codes, hex colours
// in their several forms, tags.
void checkLegacyText(const std::vector<Run> &runs, const char *format)
{
    for (const Run &r : runs) {
        const std::string_view t = r.text;
        check(!hasSectionCode(t), format);
        check(!hasAmpersandCode(t), format);
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '#') {
                size_t digits = 0;
                while (digits < 6 && i + 1 + digits < t.size() && isHexDigit(t[i + 1 + digits]))
                    ++digits;
                check(digits < 6, format);
            }
            const char next = after(t, i);
            check(!(t[i] == '<' && (isAsciiLetter(next) || next == '#' || next == '/')), format);
        }
    }
}

void takeLegacyText(std::string_view &r, std::string &into)
{
    into += r.front();
    r.remove_prefix(1);
}

std::vector<Run> readLegacyHex(std::string_view rest, const FadeOptions &o)
{
    const std::string decorations = decorationForms(o).legacy;
    const auto code = [&decorations](std::string_view &r) -> std::optional<RgbColor> {
        std::string_view probe = r;
        if (!take(probe, "&#"))
            return std::nullopt;
        const std::optional<RgbColor> color = takeHex(probe, true);
        if (color) {
            check(take(probe, decorations), "legacy-hex: decorations after the colour");
            r = probe;
        }
        return color;
    };
    std::vector<Run> runs =
        readCodes(rest, "legacy-hex: a code without text", code, takeLegacyText);
    checkLegacyText(runs, "legacy-hex: a code, colour or tag from the text");
    return runs;
}

// The long hex form: marker x, then six lower-case digits each behind a marker.
std::vector<Run> readLegacyLongHex(std::string_view rest, std::string_view marker,
                                   const FadeOptions &o)
{
    const std::string decorations = decorationForms(o, marker).legacy;
    const auto code = [marker, &decorations](std::string_view &r) -> std::optional<RgbColor> {
        std::string_view probe = r;
        if (!take(probe, marker) || !take(probe, "x"))
            return std::nullopt;
        std::string digits;
        for (int i = 0; i < 6; ++i) {
            if (!take(probe, marker) || probe.empty())
                return std::nullopt;
            digits += probe.front();
            probe.remove_prefix(1);
        }
        std::string_view hex = digits;
        const std::optional<RgbColor> color = takeHex(hex, false);
        if (color) {
            check(take(probe, decorations), "legacy long hex: decorations after the colour");
            r = probe;
        }
        return color;
    };
    std::vector<Run> runs =
        readCodes(rest, "legacy long hex: a code without text", code, takeLegacyText);
    checkLegacyText(runs, "legacy long hex: a code, colour or tag from the text");
    return runs;
}

// JSON as the standard has it, for the one shape the writer writes: an array of objects whose
// values are strings. Qt's own parser drops a byte-order mark at the start of a string, so it
// cannot give the text back.
class JsonReader
{
public:
    JsonReader(std::string_view json, std::vector<std::string> decorations)
        : m_rest(json)
        , m_decorations(std::move(decorations))
    {}

    std::vector<Run> components()
    {
        std::vector<Run> runs;
        expect('[');
        if (!next(']')) {
            do {
                runs.push_back(component());
            } while (next(','));
            expect(']');
        }
        skipSpace();
        check(m_rest.empty(), "json: more after the array");
        return runs;
    }

private:
    Run component()
    {
        Run run;
        bool hasText = false;
        expect('{');
        std::vector<std::string> decorations;
        do {
            const std::string key = string();
            expect(':');
            if (m_rest.starts_with("true")) {
                m_rest.remove_prefix(4);
                decorations.push_back(key);
                continue;
            }
            const std::string value = string();
            if (key == "text" && !hasText) {
                run.text = value;
                hasText = true;
            } else if (key == "color" && !run.color) {
                std::string_view rest = value;
                check(take(rest, "#"), "json: colour");
                run.color = takeHex(rest, false);
                check(run.color && rest.empty(), "json: colour");
            } else {
                check(false, "json: an unknown or repeated key");
            }
        } while (next(','));
        expect('}');
        check(hasText && !run.text.empty(), "json: a component without text");
        check(decorations == m_decorations, "json: every component's decorations");
        return run;
    }

    std::string string()
    {
        expect('"');
        std::string value;
        for (;;) {
            check(!m_rest.empty(), "json: a string not closed");
            const char c = m_rest.front();
            m_rest.remove_prefix(1);
            if (c == '"')
                return value;
            check(static_cast<unsigned char>(c) >= 0x20, "json: a raw control character");
            if (c != '\\') {
                value += c;
                continue;
            }
            check(!m_rest.empty(), "json: an escape cut off");
            const char e = m_rest.front();
            m_rest.remove_prefix(1);
            switch (e) {
            case '"':
            case '\\':
            case '/':
                value += e;
                break;
            case 'b':
                value += '\b';
                break;
            case 'f':
                value += '\f';
                break;
            case 'n':
                value += '\n';
                break;
            case 'r':
                value += '\r';
                break;
            case 't':
                value += '\t';
                break;
            case 'u': {
                char32_t code = hexUnit();
                if (code >= 0xD800 && code < 0xDC00) {
                    check(take(m_rest, "\\u"), "json: half a surrogate pair");
                    const char32_t low = hexUnit();
                    check(low >= 0xDC00 && low < 0xE000, "json: half a surrogate pair");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                check(code < 0xD800 || code >= 0xE000, "json: half a surrogate pair");
                appendCodePoint(value, code);
                break;
            }
            default:
                check(false, "json: an unknown escape");
            }
        }
    }

    char32_t hexUnit()
    {
        check(m_rest.size() >= 4, "json: \\u cut off");
        char32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_rest[size_t(i)];
            const int digit = std::max(hexValue(c, true), hexValue(c, false));
            check(digit >= 0, "json: \\u without hex digits");
            unit = unit << 4 | char32_t(digit);
        }
        m_rest.remove_prefix(4);
        return unit;
    }

    void skipSpace()
    {
        while (!m_rest.empty() && (m_rest.front() == ' ' || m_rest.front() == '\t' ||
                                   m_rest.front() == '\n' || m_rest.front() == '\r'))
            m_rest.remove_prefix(1);
    }
    bool next(char c)
    {
        skipSpace();
        if (m_rest.empty() || m_rest.front() != c)
            return false;
        m_rest.remove_prefix(1);
        return true;
    }
    void expect(char c) { check(next(c), "json: not the writer's shape"); }

    std::string_view m_rest;
    std::vector<std::string> m_decorations;
};

std::vector<Run> readJson(std::string_view markup, const FadeOptions &o)
{
    check(markup.find("{\"text\":\"\"") == std::string_view::npos, "json: an empty text");
    std::vector<Run> runs = JsonReader(markup, decorationForms(o).jsonKeys).components();
    for (const Run &run : runs)
        check(!hasSectionCode(run.text), "json: a section-sign code from the text");
    return runs;
}

// The compact gradient, as a MiniMessage server reads it: its stops, in order, and one run of
// text, its escapes undone, with no tag or code of the text's own. The colour each code point
// gets is the server's business; where every character is one code point, checkGradient holds
// it to the writer's.
std::vector<Run> readGradient(std::string_view rest, const FadeOptions &o)
{
    check(take(rest, decorationForms(o).miniMessage), "gradient: decorations");
    check(take(rest, "<gradient"), "gradient: the tag");
    std::vector<RgbColor> stops;
    while (take(rest, ":#")) {
        const std::optional<RgbColor> color = takeHex(rest, false);
        check(color.has_value(), "gradient: a stop");
        stops.push_back(*color);
    }
    std::vector<RgbColor> expected{o.startColor};
    for (const ColorStop &stop : o.via)
        expected.push_back(stop.color);
    expected.push_back(o.endColor);
    check(stops == expected, "gradient: the stops");
    // The phase, when there is one, in a form Java's Double.parseDouble reads as the same number.
    double phase = 0;
    if (take(rest, ":")) {
        const std::string_view number = rest.substr(0, rest.find('>'));
        check(!number.empty() &&
                  number.find_first_not_of("0123456789.-e") == std::string_view::npos,
              "gradient: the phase a number");
        const std::from_chars_result end =
            std::from_chars(number.data(), number.data() + number.size(), phase);
        check(end.ec == std::errc() && end.ptr == number.data() + number.size() && phase != 0,
              "gradient: the phase a number");
        rest.remove_prefix(number.size());
    }
    check(phase == o.phase, "gradient: the phase");
    check(take(rest, ">") && rest.ends_with("</gradient>"), "gradient: the tag");
    rest.remove_suffix(11);
    Run run;
    while (!rest.empty()) {
        if (take(rest, "\\")) {
            check(!rest.empty() && (rest.front() == '<' || rest.front() == '\\'),
                  "gradient: a stray backslash");
        } else {
            check(rest.front() != '<', "gradient: a tag from the text");
        }
        run.text += rest.front();
        rest.remove_prefix(1);
    }
    // A section sign and its letter end up in components of their own, each code point
    // coloured on its own, so they make no code.
    return {run};
}

// The colours a server gives the code points of the compact gradient.
void checkGradient(const std::string &shown, const WrittenCharacters &wrote, const FadeOptions &o)
{
    const std::optional<QString> text = decoded(shown);
    check(text.has_value(), "gradient: UTF-8");
    const QList<uint> codePoints = text->toUcs4();
    if (qsizetype(wrote.colors.size()) != codePoints.size())
        return; // characters of several code points: the server colours each of them
    std::vector<RgbColor> stops{o.startColor};
    for (const ColorStop &stop : o.via)
        stops.push_back(stop.color);
    stops.push_back(o.endColor);
    check(wrote.colors == TestSupport::serverGradientColors(stops, o.phase, codePoints.size()),
          "gradient: a colour the server would not give");
}

std::vector<Run> read(std::string_view markup, const FadeOptions &options)
{
    switch (options.format) {
    case MarkupFormat::Font:
        return readFont(markup, options);
    case MarkupFormat::Span:
        return readSpan(markup, options);
    case MarkupFormat::Bbcode:
        return readBbcode(markup, options);
    case MarkupFormat::MiniMessage:
        return readMiniMessage(markup, options);
    case MarkupFormat::LegacyHex:
        return readLegacyHex(markup, options);
    case MarkupFormat::Json:
        return readJson(markup, options);
    case MarkupFormat::LegacySection:
        return readLegacyLongHex(markup, "\u00A7", options);
    case MarkupFormat::LegacyAmpersand:
        return readLegacyLongHex(markup, "&", options);
    case MarkupFormat::MiniMessageGradient:
        return readGradient(markup, options);
    case MarkupFormat::Ansi:
    case MarkupFormat::Ansi256:
    case MarkupFormat::Ansi16:
        break; // see checkTerminal
    }
    return {};
}

// A character as a terminal gets it: controls other than TAB shown as symbols.
std::string shownInTerminal(std::string_view character)
{
    std::string shown;
    for (size_t i = 0; i < character.size(); ++i) {
        const auto b = static_cast<unsigned char>(character[i]);
        if (b < 0x20 && b != '\t') {
            appendCodePoint(shown, 0x2400 + b);
        } else if (b == 0x7F) {
            appendCodePoint(shown, 0x2421);
        } else if (b == 0xC2 && i + 1 < character.size() &&
                   static_cast<unsigned char>(character[i + 1]) < 0xA0) {
            appendCodePoint(shown, 0xFFFD);
            ++i;
        } else {
            shown += char(b);
        }
    }
    return shown;
}

// ---- The checks -------------------------------------------------------------------------

struct Character
{
    std::string_view original;
    std::string shown; // as the format's reader gets it back
};

// The characters the writer says it wrote tile the text, a space appended only to one character.
std::vector<Character> charactersOf(const std::string &text, const WrittenCharacters &wrote)
{
    check(!wrote.ends.empty() && wrote.ends.size() == wrote.colors.size(),
          "a colour for every character");
    const bool appended = wrote.ends.back() == text.size() + 1;
    check(wrote.ends.back() == text.size() ||
              (appended && wrote.ends.size() == 2 && wrote.ends.front() == text.size()),
          "the characters end with the text");
    std::vector<Character> characters;
    size_t from = 0;
    for (const size_t end : wrote.ends) {
        check(end > from, "an empty character");
        const std::string_view original = end > text.size()
                                              ? std::string_view(" ")
                                              : std::string_view(text).substr(from, end - from);
        characters.push_back({original, std::string(original)});
        from = end;
    }
    return characters;
}

void checkRuns(const std::vector<Run> &runs, const std::vector<Character> &characters,
               const WrittenCharacters &wrote, const FadeOptions &options)
{
    std::string joined;
    for (const Run &run : runs)
        joined += run.text;
    std::string expected;
    for (const Character &c : characters)
        expected += c.shown;
    check(joined == expected, "the text read back is the text");

    // Every character lies in one run, in its own colour; a plain space may have none, or the
    // colour of the run it joins.
    size_t run = 0;
    size_t inRun = 0;     // bytes of the current run already passed
    int coloredInRun = 0; // characters that count for merging
    for (size_t k = 0; k < characters.size(); ++k) {
        const Character &c = characters[k];
        while (inRun == runs[run].text.size()) {
            ++run;
            inRun = 0;
            coloredInRun = 0;
        }
        check(inRun + c.shown.size() <= runs[run].text.size(), "a character cut by a tag");
        inRun += c.shown.size();
        const bool plain = options.plainSpace && isWhiteSpace(c.original);
        if (plain)
            continue;
        check(runs[run].color == wrote.colors[k], "a character in its colour");
        ++coloredInRun;
        check(options.merge || coloredInRun == 1, "unmerged, a tag for every character");
    }
}

// ---- Terminals --------------------------------------------------------------------------

// Where the text's escape sequences lie, by ECMA-48's forms: CSI up to its final byte, the
// strings (OSC, DCS, SOS, PM, APC) up to ESC \ (OSC also BEL), ESC with intermediates and a
// final, two-byte ESC sequences; one cut off ends where it cannot go on, a lone ESC is one byte.
std::vector<std::pair<size_t, size_t>> textSequences(std::string_view text)
{
    const auto in = [&](size_t i, int low, int high) {
        return i < text.size() && static_cast<unsigned char>(text[i]) >= low &&
               static_cast<unsigned char>(text[i]) <= high;
    };
    std::vector<std::pair<size_t, size_t>> found;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '\x1b') {
            ++i;
            continue;
        }
        size_t end = i + 1;
        const char kind = end < text.size() ? text[end] : '\0';
        if (kind == '[') {
            ++end;
            while (in(end, 0x30, 0x3F))
                ++end;
            while (in(end, 0x20, 0x2F))
                ++end;
            if (in(end, 0x40, 0x7E))
                ++end;
        } else if (std::string_view("]PX^_").find(kind) != std::string_view::npos && kind != '\0') {
            ++end;
            while (end < text.size() && text[end] != '\x1b' && !(kind == ']' && text[end] == '\a'))
                ++end;
            if (end < text.size() && text[end] == '\a')
                ++end;
            else if (end + 1 < text.size() && text[end + 1] == '\\')
                end += 2;
        } else if (in(end, 0x20, 0x2F)) {
            while (in(end, 0x20, 0x2F))
                ++end;
            if (in(end, 0x30, 0x7E))
                ++end;
        } else if (in(end, 0x30, 0x7E)) {
            ++end;
        }
        found.push_back({i, end});
        i = end;
    }
    return found;
}

// A terminal's reading of the markup: the colour in force for each character is the last of the
// writer's codes before it, the text's own sequences come through whole where they stood, and
// after each of them the writer gives its colour again before the next coloured character.
void checkTerminal(std::string_view markup, const std::string &text, const WrittenCharacters &wrote,
                   const FadeOptions &options)
{
    // Only SGR is kept unless every sequence is let through; the others are characters.
    std::vector<std::pair<size_t, size_t>> kept = textSequences(text);
    if (!options.passEscapes) {
        std::erase_if(kept, [&text](const std::pair<size_t, size_t> &at) {
            return !escapesequences::isSgr(
                std::string_view(text).substr(at.first, at.second - at.first));
        });
    }
    check(wrote.sequences == kept, "terminal: the text's sequences");
    check(wrote.ends.size() == wrote.colors.size(), "terminal: a colour for every character");
    check(markup.ends_with("\x1b[0m"), "terminal: no reset at the end");
    markup.remove_suffix(4);

    const TerminalPalette palette(options.format == MarkupFormat::Ansi16
                                      ? TerminalPalette::Kind::Standard16
                                      : TerminalPalette::Kind::Xterm256);
    const auto paletteColor = [&palette](int number) -> std::optional<RgbColor> {
        for (const TerminalPalette::Entry &entry : palette.entries()) {
            if (entry.number == number)
                return entry.rgb;
        }
        return std::nullopt;
    };
    // One of the writer's colour codes, if the markup goes on with one.
    const std::string sgr = "\x1b[" + decorationForms(options).sgr;
    const auto code = [&](std::string_view &r) -> std::optional<RgbColor> {
        std::string_view probe = r;
        std::optional<RgbColor> color;
        if (!take(probe, sgr))
            return std::nullopt;
        if (options.format == MarkupFormat::Ansi) {
            if (!take(probe, "38;2;"))
                return std::nullopt;
            const std::optional<int> red = takeDecimal(probe);
            const bool g = red && take(probe, ";");
            const std::optional<int> green = g ? takeDecimal(probe) : std::nullopt;
            const bool b = green && take(probe, ";");
            const std::optional<int> blue = b ? takeDecimal(probe) : std::nullopt;
            if (!blue || !take(probe, "m"))
                return std::nullopt;
            color = RgbColor(std::uint8_t(*red), std::uint8_t(*green), std::uint8_t(*blue));
        } else if (options.format == MarkupFormat::Ansi256) {
            if (!take(probe, "38;5;"))
                return std::nullopt;
            const std::optional<int> number = takeDecimal(probe);
            if (!number || *number < 16 || !take(probe, "m"))
                return std::nullopt;
            color = paletteColor(*number);
        } else {
            const std::optional<int> number = takeDecimal(probe);
            if (!number || !take(probe, "m") ||
                !((*number >= 30 && *number <= 37) || (*number >= 90 && *number <= 97)))
                return std::nullopt;
            color = paletteColor(*number < 90 ? *number - 30 : *number - 90 + 8);
        }
        if (color)
            r = probe;
        return color;
    };

    std::optional<RgbColor> current;
    RgbColor runColor{};
    bool runGoesOn = false; // the last coloured character's colour still holds, unbroken
    size_t from = 0;
    size_t nextSequence = 0;
    const auto sequence = [&](size_t begin, size_t end) {
        const std::string_view raw = std::string_view(text).substr(begin, end - begin);
        // Where the text had a sequence the markup goes on with it, however like a code it
        // looks: the writer puts codes only before characters.
        check(take(markup, raw), "terminal: the text's sequence, whole");
        current.reset();
        runGoesOn = false;
    };
    for (size_t k = 0; k < wrote.ends.size(); ++k) {
        while (nextSequence < wrote.sequences.size() &&
               wrote.sequences[nextSequence].first == from) {
            sequence(wrote.sequences[nextSequence].first, wrote.sequences[nextSequence].second);
            from = wrote.sequences[nextSequence++].second;
        }
        const size_t end = wrote.ends[k];
        check(end > from, "terminal: an empty character");
        const std::string_view original = end > text.size()
                                              ? std::string_view(" ")
                                              : std::string_view(text).substr(from, end - from);
        from = end;
        int codes = 0;
        while (const std::optional<RgbColor> c = code(markup)) {
            current = c;
            ++codes;
        }
        check(codes <= 1, "terminal: a code without text");
        check(take(markup, shownInTerminal(original)), "terminal: the text read back");
        const bool plain = options.plainSpace && isWhiteSpace(original);
        if (plain)
            continue;
        check(current == wrote.colors[k], "terminal: a character in its colour");
        check(codes == 1 || (options.merge && runGoesOn && runColor == wrote.colors[k]),
              "terminal: a code for every character, but where merged");
        runColor = wrote.colors[k];
        runGoesOn = true;
    }
    for (; nextSequence < wrote.sequences.size(); ++nextSequence)
        sequence(wrote.sequences[nextSequence].first, wrote.sequences[nextSequence].second);
    check(markup.empty(), "terminal: more after the last character");
}

// The window's path: a colour for every character, the bounds tiling the text, the same markup.
void checkMakeFade(const std::string &text, const std::string &markup,
                   const WrittenCharacters &wrote, const FadeOptions &options)
{
    const std::optional<QString> input = decoded(text);
    check(input.has_value(), "the text is UTF-8");
    const Fade fade = makeFade(*input, options);
    const CharacterBounds &bounds = fade.charBounds;
    check(fade.charColors.size() == size_t(bounds.count()), "makeFade: a colour per character");
    check(fade.charColors.size() == wrote.colors.size(), "makeFade: the writer's characters");
    const bool appended = wrote.ends.back() > text.size();
    check(fade.text == (appended ? *input + u' ' : *input), "makeFade: the text");
    check(bounds.start(0) == 0 && bounds.start(bounds.count()) == fade.text.size(),
          "makeFade: bounds cover the text");
    size_t from = 0;
    for (qsizetype k = 0; k < bounds.count(); ++k) {
        check(bounds.length(k) > 0, "makeFade: an empty character");
        const size_t end = wrote.ends[size_t(k)];
        const std::string_view expected = end > text.size()
                                              ? std::string_view(" ")
                                              : std::string_view(text).substr(from, end - from);
        check(fade.text.mid(bounds.start(k), bounds.length(k)).toStdString() == expected,
              "makeFade: each character is the writer's");
        check(fade.charColors[size_t(k)] == (wrote.colors[size_t(k)]),
              "makeFade: each colour is the writer's");
        from = end;
    }
    const std::optional<QString> expectedMarkup = decoded(markup);
    check(expectedMarkup && fade.markup == *expectedMarkup, "makeFade: the writer's markup");
}

} // namespace

// The text's lines, as the command line reads them, faded as one: the colours run on from line
// to line exactly as in the whole text read as one line, wherever the lines join characters
// that the whole would not.
void checkContinuous(const FadeWriter &writer, const std::string &text,
                     const WrittenCharacters &whole)
{
    std::vector<std::string_view> lines;
    for (size_t from = 0;;) {
        const size_t lf = text.find('\n', from);
        lines.push_back(std::string_view(text).substr(from, lf - from));
        if (lf == std::string::npos)
            break;
        from = lf + 1;
    }
    qsizetype total = 0;
    for (const std::string_view line : lines)
        total += writer.characterCount(line);
    std::string joined;
    for (const std::string_view line : lines)
        joined += line;
    WrittenCharacters parts;
    qsizetype first = 0;
    for (const std::string_view line : lines) {
        std::string markup;
        StringWriter out(markup, ChunkWriter::minimumCapacity);
        first += writer.writeLinePart(line, total, first, out, &parts);
    }
    check(first == total, "continuous: every character written once");
    check(qsizetype(parts.colors.size()) == total, "continuous: a colour for every character");
    // Where the lines cut nothing that the whole would join, they are the whole text's fade.
    if (joined == text && total >= 2) {
        check(parts.colors == whole.colors, "continuous: one fade over the lines");
    } else if (total >= 2 && writer.characterCount(joined) == total) {
        WrittenCharacters one;
        std::string markup;
        StringWriter out(markup, ChunkWriter::minimumCapacity);
        writer.writeLine(joined, out, &one);
        check(one.colors == parts.colors, "continuous: one fade over the lines");
    }
}

// Fitted to a limit, the output fits, or nothing was written and even one colour would not;
// read back it is the text in the colours the fitter says, merged as runs are.
void checkFitted(const FadeWriter &writer, const std::string &text, const std::string &full,
                 FadeOptions options, int room)
{
    const auto codePoints = [](std::string_view s) {
        return qsizetype(std::count_if(s.begin(), s.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    };
    const qsizetype limit = codePoints(text) + room * 3;
    const LineFitter fitter(writer, limit);
    std::string markup;
    WrittenCharacters wrote;
    LineFitter::Fit fit;
    {
        StringWriter out(markup, ChunkWriter::minimumCapacity);
        fit = fitter.writeLine(text, out, std::nullopt, &wrote);
    }
    if (!fit.fits) {
        check(markup.empty() && fit.neededLength > limit, "fitted: nothing when nothing fits");
        return;
    }
    check(codePoints(markup) == fit.length && fit.length <= limit, "fitted: within the limit");
    if (codePoints(full) <= limit) {
        check(markup == full, "fitted: a fade that fits is written whole");
        return;
    }
    options.merge = true;
    check(options.format != MarkupFormat::MiniMessageGradient,
          "fitted: the compact gradient has but one length");
    if (isTerminalFormat(options.format)) {
        checkTerminal(markup, text, wrote, options);
    } else {
        checkRuns(read(markup, options), charactersOf(text, wrote), wrote, options);
    }
}

constexpr int formatCount = int(MarkupFormat::MiniMessageGradient) + 1;
constexpr int blendCount = int(Blend::MiniMessage) + 1;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 16)
        return 0;
    FadeOptions options;
    options.format = static_cast<MarkupFormat>((data[0] & 0x7F) % formatCount);
    const bool raw = data[0] & 0x80;
    const std::uint8_t flags = data[1];
    options.blend = static_cast<Blend>(data[12] % blendCount);
    options.hue = data[12] & 0x40 ? HueWay::Longer : HueWay::Shorter;
    options.passEscapes = data[14] & 0x80;
    options.merge = flags & 4;
    options.plainSpace = flags & 8;
    options.incName = flags & 16;
    options.incSize = flags & 32;
    options.includeQuote = flags & 64;
    options.faceName = QString::fromUtf8(faces[data[2] & 0xF]);
    options.sizeText = QString::fromUtf8(sizes[data[2] >> 4]);
    options.startColor = RgbColor(data[3], data[4], data[5]);
    // Often one colour, so that merging has runs to make.
    options.endColor = flags & 128 ? options.startColor : RgbColor(data[6], data[7], data[8]);
    if ((flags & 3) == 3) {
        // As the command line has it: stops are for every blend but steps.
        if (options.blend == Blend::Steps)
            options.blend = Blend::Linear;
        options.via = {RgbColor(data[9], data[10], data[11])};
        // Sometimes a second stop, at a position or not, as often at an end as between.
        if (data[13] & 0x80) {
            const double at = std::min(1.0, std::max(0.0, ((data[13] & 0x7F) - 8) / 110.0));
            options.via.push_back(
                ColorStop(RgbColor(data[11], data[9], data[10]),
                          options.blend == Blend::MiniMessage ||
                                  options.format == MarkupFormat::MiniMessageGradient
                              ? std::nullopt
                              : std::optional<double>(at)));
        }
    }
    const size_t capacity =
        data[10] & 1 ? ChunkWriter::minimumCapacity : ChunkWriter::defaultCapacity;
    // Decorations, those the format has.
    for (const Decoration decoration : {Decoration::Bold, Decoration::Italic, Decoration::Underline,
                                        Decoration::Strikethrough, Decoration::Obfuscated}) {
        if ((data[14] & decoration) && formatHasDecoration(options.format, decoration))
            options.decorations |= decoration;
    }
    // MiniMessage's phase, as the command line allows it: for its blend, -1 to 1, often none.
    if (options.blend == Blend::MiniMessage ||
        options.format == MarkupFormat::MiniMessageGradient) {
        const int phase = data[15] < 0x40 ? 0 : int(data[15]) - 0xA0;
        options.phase = std::clamp(phase / (data[15] & 1 ? 95.0 : 80.0), -1.0, 1.0);
    }
    const std::uint8_t *const header = data;
    data += 16;
    size -= 16;

    std::string text;
    if (raw) {
        text.assign(reinterpret_cast<const char *>(data), size);
        if (!decoded(text))
            return 0;
    } else {
        text = textOf(data, size);
    }

    const FadeWriter writer(options);
    WrittenCharacters wrote;
    const std::string markup = written(writer, text, capacity, &wrote);
    // The writer keeps the colours of the last line; the same line again comes out the same.
    check(written(writer, text, capacity, nullptr) == markup, "the same line again");
    if (text.empty()) {
        check(markup == (options.format == MarkupFormat::Json ? "[]" : ""), "empty text");
        check(wrote.ends.empty() && wrote.colors.empty(), "empty text: no characters");
        return 0;
    }

    if (isTerminalFormat(options.format)) {
        // The window writes no terminal codes.
        checkTerminal(markup, text, wrote, options);
    } else if (options.format == MarkupFormat::MiniMessageGradient) {
        const std::vector<Run> runs = read(markup, options);
        std::string shown;
        for (const Character &c : charactersOf(text, wrote))
            shown += c.shown;
        check(runs.size() == 1 && runs.front().text == shown, "gradient: the text read back");
        checkGradient(shown, wrote, options);
        checkMakeFade(text, markup, wrote, options);
    } else {
        check(wrote.sequences.empty(), "sequences only for a terminal");
        checkRuns(read(markup, options), charactersOf(text, wrote), wrote, options);
        checkMakeFade(text, markup, wrote, options);
    }
    if (header[14] & 0x20)
        checkContinuous(writer, text, wrote);
    if (header[14] & 0x40)
        checkFitted(writer, text, markup, options, header[13] & 0x7F);
    return 0;
}
