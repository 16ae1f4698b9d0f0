#pragma once

#include "fade/characterbreaks.h"

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

/// How a fade cuts its text into characters: the one place where that is decided, for every
/// format, the window's preview and the command line alike.
///
/// A character is what a reader sees as one (see CharacterBreaks). Text that holds nothing at or
/// above U+0300, where combining begins, has one character per code point, and ASCII one per
/// byte; such text is cut without the segmentation rules.
namespace characters {

/// How a text must be cut.
enum class Scan
{
    Bytes,      ///< ASCII: every byte is a character
    CodePoints, ///< nothing at or above U+0300: every code point is a character
    Graphemes,  ///< the segmentation rules decide
};

/// How valid UTF-8 text must be cut.
Scan scanOf(std::string_view utf8);

/// The length of the UTF-8 sequence a lead byte starts.
constexpr size_t sequenceLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

/// Calls character(const char *begin, size_t length) for each character of valid UTF-8 text, in
/// order; scan is scanOf(utf8).
template<typename Character> void forEach(std::string_view utf8, Scan scan, Character &&character)
{
    switch (scan) {
    case Scan::Bytes:
        for (size_t i = 0; i < utf8.size(); ++i)
            character(utf8.data() + i, size_t(1));
        break;
    case Scan::CodePoints:
        for (size_t i = 0; i < utf8.size();) {
            const size_t length = sequenceLength(static_cast<unsigned char>(utf8[i]));
            character(utf8.data() + i, length);
            i += length;
        }
        break;
    case Scan::Graphemes: {
        CharacterBreaks breaks(utf8);
        std::array<size_t, 256> ends;
        size_t from = 0;
        while (const size_t n = breaks.next(ends.data(), ends.size())) {
            for (size_t i = 0; i < n; ++i) {
                character(utf8.data() + from, ends[i] - from);
                from = ends[i];
            }
        }
        break;
    }
    }
}

/// The number of characters in valid UTF-8 text.
qsizetype count(std::string_view utf8);

/// The segmentation rules are the costly part of going through a text; text that is gone through
/// twice can be cut once and the lengths kept (a byte each). Fills lengths with each character's
/// length in bytes; false, with lengths empty, where one is longer than 255 bytes.
bool cut(std::string_view utf8, Scan scan, std::vector<std::uint8_t> &lengths);

/// Calls character(const char *begin, size_t length) for each character that cut() found.
template<typename Character>
void forEachCut(std::string_view utf8, const std::vector<std::uint8_t> &lengths,
                Character &&character)
{
    const char *p = utf8.data();
    for (const std::uint8_t length : lengths) {
        character(p, size_t(length));
        p += length;
    }
}

} // namespace characters
