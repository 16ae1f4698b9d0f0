#include "fade/escapesequences.h"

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

qsizetype characterCount(std::string_view utf8)
{
    qsizetype count = 0;
    forEachPiece(
        utf8, [&count](const char *, size_t) { ++count; }, [](const char *, size_t) {});
    return count;
}

} // namespace escapesequences
