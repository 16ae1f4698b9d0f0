#include "fade/markupforms.h"
#include "fade/namedcolors.h"
#include "fade/tagstack.h"

namespace markupforms {

namespace {

constexpr size_t maxTagLength = 4096;

struct BbcodeTag
{
    std::string_view name;
    TagName tag;
    Decorations decoration; // none for the tags that only carry a value
};

constexpr BbcodeTag bbcodeTags[] = {
    {"color", ColorTag, 0},
    {"colour", ColorTag, 0},
    {"b", BoldTag, Decoration::Bold},
    {"i", ItalicTag, Decoration::Italic},
    {"u", UnderlineTag, Decoration::Underline},
    {"s", StrikethroughTag, Decoration::Strikethrough},
    {"strike", StrikethroughTag, Decoration::Strikethrough},
    {"font", FontTag, 0},
    {"size", SizeTag, 0},
};

const BbcodeTag *bbcodeTag(std::string_view name)
{
    for (const BbcodeTag &t : bbcodeTags) {
        if (namedcolors::sameName(name, t.name))
            return &t;
    }
    return nullptr;
}

std::optional<RgbColor> bbcodeColor(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (const auto hex = namedcolors::hexColor(value))
        return hex;
    return namedcolors::cssColorNamed(value);
}

// Whether the tag was read; tags that are not are text.
bool takeTag(std::string_view inside, TagStack &tags)
{
    if (!inside.empty() && inside[0] == '/') {
        const BbcodeTag *t = bbcodeTag(inside.substr(1));
        return t && tags.close(t->tag);
    }
    const size_t equals = inside.find('=');
    const BbcodeTag *t = bbcodeTag(inside.substr(0, equals));
    if (!t)
        return false;
    TextStyle style = tags.style();
    if (t->tag == ColorTag) {
        const auto c = equals == std::string_view::npos ? std::nullopt
                                                        : bbcodeColor(inside.substr(equals + 1));
        if (!c)
            return false;
        style = style.withColor(*c);
    } else if (t->decoration) {
        if (equals != std::string_view::npos)
            return false;
        style.decorations |= t->decoration;
    }
    tags.push(t->tag, style);
    return true;
}

} // namespace

void readBbcode(std::string_view s, StyledText &text)
{
    TagStack tags(text);
    size_t from = 0;
    size_t nextClose = 0, nextOpen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '[')
            continue;
        // The next ']' and the next '[' are kept, so many '[' are still gone through once.
        if (nextClose != std::string_view::npos && nextClose <= i)
            nextClose = s.find(']', i);
        if (nextOpen <= i)
            nextOpen = s.find('[', i + 1);
        if (nextClose == std::string_view::npos || nextClose > nextOpen ||
            nextClose - i > maxTagLength)
            continue;
        if (i > from)
            text.append(s.substr(from, i - from), tags.style(), from);
        if (!takeTag(s.substr(i + 1, nextClose - i - 1), tags)) {
            text.note(i, "a tag the reader does not know stays as text");
            text.append(s.substr(i, nextClose + 1 - i), tags.style(), i);
        }
        i = nextClose;
        from = i + 1;
    }
    if (s.size() > from)
        text.append(s.substr(from), tags.style(), from);
}

} // namespace markupforms
