#include "fade/characters.h"

#include <algorithm>

namespace characters {

Scan scanOf(std::string_view utf8)
{
    // A plain maximum over the whole text vectorises far better than an early exit. Lead bytes
    // below 0xCC start code points below U+0300.
    unsigned char highest = 0;
    for (char c : utf8)
        highest = std::max(highest, static_cast<unsigned char>(c));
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
