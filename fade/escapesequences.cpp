#include "fade/escapesequences.h"

#include <algorithm>

namespace escapesequences {

namespace {

constexpr char escape = '\x1b';

bool within(char c, unsigned char low, unsigned char high)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= low && b <= high;
}

} // namespace

size_t length(std::string_view text)
{
    if (text.size() < 2)
        return text.size();
    const char kind = text[1];
    size_t i = 2;
    if (kind == '[') {
        while (i < text.size() && within(text[i], 0x30, 0x3F))
            ++i;
        while (i < text.size() && within(text[i], 0x20, 0x2F))
            ++i;
        return i < text.size() && within(text[i], 0x40, 0x7E) ? i + 1 : i;
    }
    if (kind == ']' || kind == 'P' || kind == 'X' || kind == '^' || kind == '_') {
        for (; i < text.size(); ++i) {
            if (text[i] == '\a' && kind == ']')
                return i + 1;
            if (text[i] == escape)
                return i + 1 < text.size() && text[i + 1] == '\\' ? i + 2 : i;
        }
        return i;
    }
    if (within(kind, 0x20, 0x2F)) {
        while (i < text.size() && within(text[i], 0x20, 0x2F))
            ++i;
        return i < text.size() && within(text[i], 0x30, 0x7E) ? i + 1 : i;
    }
    if (within(kind, 0x30, 0x7E))
        return 2;
    return 1; // a lone ESC: what follows is no sequence
}

bool isSgr(std::string_view sequence)
{
    if (sequence.size() < 3 || sequence[0] != escape || sequence[1] != '[' ||
        sequence.back() != 'm')
        return false;
    const std::string_view parameters = sequence.substr(2, sequence.size() - 3);
    return std::all_of(parameters.begin(), parameters.end(),
                       [](char c) { return within(c, '0', '9') || c == ';' || c == ':'; });
}

qsizetype characterCount(std::string_view utf8, Kept kept)
{
    qsizetype count = 0;
    forEachPiece(
        utf8, kept, [&count](const char *, size_t) { ++count; }, [](const char *, size_t) {});
    return count;
}

} // namespace escapesequences
