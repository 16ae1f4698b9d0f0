#include "fade/characters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace characters {

Scan scanOf(std::string_view utf8)
{
    // Eight bytes at a time. Lead bytes below 0xCC start code points below U+0300; a byte at or
    // above it has (byte & 0x7F) + 0x34 reach its top bit, which carries into no other byte.
    constexpr std::uint64_t tops = 0x8080808080808080;
    constexpr std::uint64_t rests = 0x7F7F7F7F7F7F7F7F;
    constexpr std::uint64_t toCombining = 0x3434343434343434;
    std::uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= utf8.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, utf8.data() + i, sizeof word);
        any |= word;
        if (((word & rests) + toCombining) & word & tops)
            return Scan::Graphemes;
    }
    unsigned char highest = (any & tops) ? 0x80 : 0;
    for (; i < utf8.size(); ++i)
        highest = std::max(highest, static_cast<unsigned char>(utf8[i]));
    return highest < 0x80 ? Scan::Bytes : highest < 0xCC ? Scan::CodePoints : Scan::Graphemes;
}

qsizetype count(std::string_view utf8)
{
    switch (const Scan scan = scanOf(utf8)) {
    case Scan::Bytes:
        return qsizetype(utf8.size());
    case Scan::CodePoints:
        return std::count_if(utf8.begin(), utf8.end(),
                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    case Scan::Graphemes: {
        qsizetype n = 0;
        forEach(utf8, scan, [&n](const char *, size_t) { ++n; });
        return n;
    }
    }
    return 0;
}

bool cut(std::string_view utf8, Scan scan, std::vector<std::uint8_t> &lengths)
{
    lengths.clear();
    bool fits = true;
    forEach(utf8, scan, [&](const char *, size_t length) {
        fits = fits && length <= 0xFF;
        lengths.push_back(std::uint8_t(length));
    });
    if (!fits)
        lengths.clear();
    return fits;
}

} // namespace characters
