#pragma once

#include "fade/characters.h"

#include <QtGlobal>
#include <cstddef>
#include <string_view>

/// Terminal escape sequences in a text that goes to a terminal: CSI (ESC [ parameters
/// intermediates final), the strings (OSC ESC ] ... ended by BEL or ESC \, and DCS, SOS, PM,
/// APC ended by ESC \), ESC with intermediates and a final, two-byte ESC sequences, and a lone
/// ESC. They are kept whole and are not characters of the fade.
namespace escapesequences {

/// The length of the sequence at the start of text, which begins with ESC. A sequence that is
/// cut off (by a byte that cannot continue it, or by the end of the text) ends there; a string
/// runs to its terminator or to the end.
size_t length(std::string_view text);

/// Calls character(const char *begin, size_t length) for each character of valid UTF-8 text, cut
/// as the characters namespace cuts them, and sequence(const char *begin, size_t length) for each
/// escape sequence between them, in order.
template<typename Character, typename Sequence>
void forEachPiece(std::string_view utf8, Character &&character, Sequence &&sequence)
{
    size_t from = 0;
    while (from < utf8.size()) {
        const size_t escape = utf8.find('\x1b', from);
        const size_t textEnd = escape == std::string_view::npos ? utf8.size() : escape;
        if (textEnd > from) {
            const std::string_view text = utf8.substr(from, textEnd - from);
            characters::forEach(text, characters::scanOf(text), character);
        }
        if (escape == std::string_view::npos)
            break;
        const size_t n = length(utf8.substr(escape));
        sequence(utf8.data() + escape, n);
        from = escape + n;
    }
}

/// The number of characters of valid UTF-8 text outside its escape sequences.
qsizetype characterCount(std::string_view utf8);

} // namespace escapesequences
