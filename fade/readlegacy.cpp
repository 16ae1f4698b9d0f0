/*
 * Reads legacy format codes into StyledText in one pass. A code is a marker, '&' or the section
 * sign, followed by a colour digit, a decoration letter, r for reset, #rrggbb, or x with six
 * marked digits; {#rrggbb} sets a colour with no marker. flush appends the text between codes with
 * the style in force, located at its start, and from tracks where the pending text begins.
 * Anything that is not a complete code stays as text.
 */
#include "fade/markupforms.h"
#include "fade/namedcolors.h"

namespace markupforms {

namespace {

// The length of a format-code marker at i: '&', or the section sign's two bytes.
size_t markerAt(std::string_view s, size_t i)
{
    if (i >= s.size())
        return 0;
    if (s[i] == '&')
        return 1;
    if (s[i] == '\xC2' && i + 1 < s.size() && s[i + 1] == '\xA7')
        return 2;
    return 0;
}

// None when fewer than six bytes remain; otherwise whatever hexColor makes of those six bytes.
std::optional<RgbColor> sixDigits(std::string_view s, size_t i)
{
    if (i + 6 > s.size())
        return std::nullopt;
    return namedcolors::hexColor(s.substr(i, 6), true);
}

Decorations decorationOfCode(char code)
{
    switch (code | 0x20) {
    case 'k':
        return Decoration::Obfuscated;
    case 'l':
        return Decoration::Bold;
    case 'm':
        return Decoration::Strikethrough;
    case 'n':
        return Decoration::Underline;
    case 'o':
        return Decoration::Italic;
    }
    return 0;
}

} // namespace

void readLegacy(std::string_view s, StyledText &text)
{
    TextStyle style;
    size_t from = 0;
    const auto flush = [&](size_t to) {
        if (to > from)
            text.append(s.substr(from, to - from), style, from);
    };
    // A colour code also ends the decorations before it, as the game does.
    const auto setColor = [&](RgbColor c) { style = TextStyle().withColor(c); };
    for (size_t i = 0; i < s.size(); ++i) {
        // "{#00FF00}hi" at i = 0 makes the rest green, with i moved to the '}' and from to 'h'; if
        // the six are not hex digits, the brace stays as text.
        if (s[i] == '{' && i + 8 < s.size() && s[i + 1] == '#' && s[i + 8] == '}') {
            if (const auto c = sixDigits(s, i + 2)) {
                flush(i);
                setColor(*c);
                i += 8;
                from = i + 1;
            }
            continue;
        }
        const size_t marker = markerAt(s, i);
        // A marker as the last byte has no code after it and stays text.
        if (!marker || i + marker >= s.size())
            continue;
        const size_t at = i + marker;
        const char code = s[at];
        size_t end = 0; // one past the code, when it is one
        if (code == '#') {
            if (const auto c = sixDigits(s, at + 1)) {
                flush(i);
                setColor(*c);
                end = at + 7;
            }
        } else if (code == 'x' || code == 'X') {
            // Six digits, each behind a marker of its own.
            std::uint32_t rgb = 0;
            // Each digit is a marker then a hex digit: in "&x&f&f&0&0&0&0" p moves 2 per digit and
            // ends at at + 13, just past the last one, giving 0xFF0000.
            size_t p = at + 1;
            int digits = 0;
            for (; digits < 6; ++digits) {
                const size_t m = markerAt(s, p);
                const int v = m && p + m < s.size() ? namedcolors::hexValue(s[p + m]) : -1;
                if (v < 0)
                    break;
                rgb = rgb << 4 | std::uint32_t(v);
                p += m + 1;
            }
            if (digits == 6) {
                flush(i);
                setColor(RgbColor::fromRgb(rgb));
                end = p;
            } else {
                // The partial code stays as text and scanning resumes at the next byte, so its
                // inner markers can still act as codes.
                text.note(i, "a hex colour code without its six digits stays as text");
            }
        } else if (const int v = namedcolors::hexValue(code); v >= 0) {
            flush(i);
            setColor(namedcolors::gameColor(v));
            end = at + 1;
        } else if (const Decorations d = decorationOfCode(code)) {
            flush(i);
            style.decorations |= d;
            end = at + 1;
        } else if ((code | 0x20) == 'r') {
            flush(i);
            style = TextStyle();
            end = at + 1;
        }
        // When a code was taken, i is set so the loop's ++i lands just past it, where the pending
        // text now starts.
        if (end) {
            i = end - 1;
            from = end;
        }
    }
    // Appends whatever follows the last code.
    flush(s.size());
}

} // namespace markupforms
