#pragma once

#include "fade/characters.h"

#include <QtGlobal>
#include <cstddef>
#include <string_view>

/// Terminal escape sequences in a text that goes to a terminal: CSI (ESC [ parameters
/// intermediates final), the strings (OSC ESC ] ... ended by BEL or ESC \, and DCS, SOS, PM,
/// APC ended by ESC \), ESC with intermediates and a final, two-byte ESC sequences, and a lone
/// ESC. Those kept are written whole and are not characters of the fade: by default only SGR
/// (ESC [ ... m: colours, bold, ...), which changes nothing but how text looks; the others
/// (clipboard writes, links, clearing, cursor moves, queries the terminal answers) stay
/// characters, their ESC shown as a symbol, unless every sequence is let through.
namespace escapesequences {

/// Which sequences a terminal format keeps whole.
enum class Kept
{
    Sgr, ///< only Select Graphic Rendition
    All, ///< every sequence, as the text holds it
};

/// The length of the sequence at the start of text, which begins with ESC. A sequence that is
/// cut off (by a byte that cannot continue it, or by the end of the text) ends there; a string
/// runs to its terminator or to the end.
size_t length(std::string_view text);

/// Whether a whole sequence is SGR: ESC [, digits, semicolons and colons, then m.
bool isSgr(std::string_view sequence);

/// Calls character(const char *begin, size_t length) for each character of valid UTF-8 text, cut
/// as the characters namespace cuts them, and sequence(const char *begin, size_t length) for each
/// escape sequence kept whole between them, in order.
template<typename Character, typename Sequence>
void forEachPiece(std::string_view utf8, Kept kept, Character &&character, Sequence &&sequence)
{
    size_t from = 0;
    size_t search = 0;
    while (from < utf8.size()) {
        const size_t escape = utf8.find('\x1b', search);
        size_t n = 0;
        if (escape != std::string_view::npos) {
            n = length(utf8.substr(escape));
            if (kept == Kept::Sgr && !isSgr(utf8.substr(escape, n))) {
                // Characters like the text around it, up to the next ESC.
                search = escape + 1;
                continue;
            }
        }
        const size_t textEnd = escape == std::string_view::npos ? utf8.size() : escape;
        if (textEnd > from) {
            const std::string_view text = utf8.substr(from, textEnd - from);
            characters::forEach(text, characters::scanOf(text), character);
        }
        if (escape == std::string_view::npos)
            break;
        sequence(utf8.data() + escape, n);
        from = search = escape + n;
    }
}

/// The number of characters of valid UTF-8 text outside the escape sequences kept whole.
qsizetype characterCount(std::string_view utf8, Kept kept);

} // namespace escapesequences
