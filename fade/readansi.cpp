#include "fade/escapesequences.h"
#include "fade/markupforms.h"
#include "fade/terminalpalette.h"

#include <vector>

namespace markupforms {

namespace {

// A palette number's colour: the 16 standard colours, then xterm's cube and greys.
RgbColor paletteColor(int number)
{
    static const TerminalPalette standard(TerminalPalette::Kind::Standard16);
    static const TerminalPalette xterm(TerminalPalette::Kind::Xterm256);
    if (number < 16)
        return standard.entries()[size_t(number)].rgb;
    return xterm.entries()[size_t(number - 16)].rgb;
}

// The parameters of "ESC [ ... m", each a list of its colon-separated parts; none if the
// sequence is not one that sets graphics.
std::optional<std::vector<std::vector<int>>> sgrParameters(std::string_view sequence)
{
    if (sequence.size() < 3 || sequence[1] != '[' || sequence.back() != 'm')
        return std::nullopt;
    std::vector<std::vector<int>> parameters(1, std::vector<int>(1, -1));
    for (const char c : sequence.substr(2, sequence.size() - 3)) {
        int &value = parameters.back().back();
        if (c >= '0' && c <= '9') {
            value = std::min((value < 0 ? 0 : value) * 10 + (c - '0'), 100000);
        } else if (c == ';') {
            parameters.emplace_back(1, -1);
        } else if (c == ':') {
            parameters.back().push_back(-1);
        } else {
            return std::nullopt;
        }
    }
    return parameters;
}

// Applies the graphics parameters; false where one could not be read.
bool applySgr(const std::vector<std::vector<int>> &parameters, TextStyle &style)
{
    bool read = true;
    const auto channel = [](int v) { return std::uint8_t(std::clamp(v, 0, 255)); };
    for (size_t k = 0; k < parameters.size(); ++k) {
        const std::vector<int> &p = parameters[k];
        const int code = std::max(p[0], 0);
        if (code == 38 || code == 48) {
            // The colour's numbers follow as parts of this one (38:2::r:g:b) or as the next
            // parameters (38;2;r;g;b).
            std::vector<int> rest(p.begin() + 1, p.end());
            const bool colons = p.size() > 1;
            if (!colons) {
                for (size_t j = k + 1; j < parameters.size() && j <= k + 4; ++j)
                    rest.push_back(parameters[j][0]);
            }
            std::optional<RgbColor> color;
            size_t used = 0;
            if (rest.size() >= 2 && rest[0] == 5) {
                if (rest[1] >= 0 && rest[1] <= 255)
                    color = paletteColor(rest[1]);
                used = 2;
            } else if (rest.size() >= 4 && rest[0] == 2) {
                // The colon form may carry a colour-space number before the channels.
                const size_t first = colons && rest.size() >= 5 ? 2 : 1;
                color = RgbColor(channel(rest[first]), channel(rest[first + 1]),
                                 channel(rest[first + 2]));
                used = colons ? rest.size() : 4;
            } else {
                read = false;
                used = colons ? 0 : rest.size();
            }
            if (!colons)
                k += used;
            if (color && code == 38)
                style = style.withColor(*color);
            continue;
        }
        switch (code) {
        case 0:
            style = TextStyle();
            break;
        case 1:
            style.decorations |= Decoration::Bold;
            break;
        case 3:
            style.decorations |= Decoration::Italic;
            break;
        case 4:
            style.decorations |= Decoration::Underline;
            break;
        case 9:
            style.decorations |= Decoration::Strikethrough;
            break;
        case 22:
            style.decorations &= ~unsigned(Decoration::Bold);
            break;
        case 23:
            style.decorations &= ~unsigned(Decoration::Italic);
            break;
        case 24:
            style.decorations &= ~unsigned(Decoration::Underline);
            break;
        case 29:
            style.decorations &= ~unsigned(Decoration::Strikethrough);
            break;
        case 39:
            style.colored = false;
            break;
        default:
            if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97))
                style = style.withColor(paletteColor(code % 10 + (code >= 90 ? 8 : 0)));
            else if (!((code >= 40 && code <= 49) || (code >= 100 && code <= 107) || code == 2 ||
                       code == 5 || code == 7 || code == 25 || code == 27))
                read = false;
        }
    }
    return read;
}

} // namespace

void readAnsi(std::string_view s, StyledText &text)
{
    TextStyle style;
    size_t from = 0;
    while (from < s.size()) {
        const size_t escape = s.find('\x1b', from);
        const size_t textEnd = escape == std::string_view::npos ? s.size() : escape;
        text.append(s.substr(from, textEnd - from), style, from);
        if (escape == std::string_view::npos)
            break;
        const std::string_view sequence =
            s.substr(escape, escapesequences::length(s.substr(escape)));
        if (const auto parameters = sgrParameters(sequence)) {
            if (!applySgr(*parameters, style))
                text.note(escape, "graphics parameters the reader does not know are left out");
        } else {
            // Moving the cursor, setting the title, writing the clipboard: none of it is text.
            text.note(escape, "an escape sequence other than colours is left out");
        }
        from = escape + sequence.size();
    }
}

} // namespace markupforms
