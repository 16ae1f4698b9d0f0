#include "fade/markupforms.h"
#include "fade/namedcolors.h"
#include "fade/tagstack.h"

#include <string>

namespace markupforms {

namespace {

constexpr size_t maxTagLength = 4096;

struct Entity
{
    std::string_view name;
    char32_t code;
};

constexpr Entity entities[] = {
    {"amp", '&'},       {"lt", '<'},       {"gt", '>'},       {"quot", '"'},
    {"apos", '\''},     {"nbsp", 0xA0},    {"copy", 0xA9},    {"reg", 0xAE},
    {"hellip", 0x2026}, {"mdash", 0x2014}, {"ndash", 0x2013}, {"trade", 0x2122},
};

// The character reference at s[i] == '&': its code point and length, or a length of 0.
std::pair<char32_t, size_t> reference(std::string_view s, size_t i)
{
    const size_t semicolon = s.substr(i, 40).find(';');
    if (semicolon == std::string_view::npos || semicolon < 2)
        return {0, 0};
    const std::string_view body = s.substr(i + 1, semicolon - 1);
    if (body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8)
            return {0, 0};
        char32_t code = 0;
        for (const char c : digits) {
            const int v = hex ? namedcolors::hexValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
            if (v < 0)
                return {0, 0};
            code = code * (hex ? 16 : 10) + char32_t(v);
        }
        return {code, semicolon + 1};
    }
    for (const Entity &e : entities) {
        if (body == e.name)
            return {e.code, semicolon + 1};
    }
    return {0, 0};
}

// Text with its character references read.
void appendDecoded(std::string_view s, const TextStyle &style, size_t offset, StyledText &text)
{
    size_t from = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&')
            continue;
        const auto [code, length] = reference(s, i);
        if (!length)
            continue;
        text.append(s.substr(from, i - from), style, offset + from);
        text.appendCodePoint(code, style, offset + i);
        i += length - 1;
        from = i + 1;
    }
    text.append(s.substr(from), style, offset + from);
}

std::string decoded(std::string_view s)
{
    StyledText text;
    appendDecoded(s, {}, 0, text);
    return text.finish(ReadForm::Plain).text;
}

struct Attribute
{
    std::string_view name;
    std::string_view value;
};

std::vector<Attribute> attributes(std::string_view s)
{
    std::vector<Attribute> found;
    size_t i = 0;
    const auto space = [&s](size_t k) {
        return k < s.size() &&
               (s[k] == ' ' || s[k] == '\t' || s[k] == '\n' || s[k] == '\r' || s[k] == '/');
    };
    while (i < s.size()) {
        while (space(i))
            ++i;
        const size_t nameStart = i;
        while (i < s.size() && !space(i) && s[i] != '=')
            ++i;
        Attribute a{s.substr(nameStart, i - nameStart), {}};
        if (i < s.size() && s[i] == '=') {
            ++i;
            if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
                const size_t close = s.find(s[i], i + 1);
                const size_t end = close == std::string_view::npos ? s.size() : close;
                a.value = s.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const size_t valueStart = i;
                while (i < s.size() && !space(i))
                    ++i;
                a.value = s.substr(valueStart, i - valueStart);
            }
        }
        if (!a.name.empty())
            found.push_back(a);
    }
    return found;
}

std::optional<RgbColor> cssColor(std::string_view value)
{
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    if (const size_t important = value.find('!'); important != std::string_view::npos)
        return cssColor(value.substr(0, important));
    if (const auto hex = namedcolors::hexColor(value))
        return hex;
    if (value.size() > 5 && namedcolors::sameName(value.substr(0, 4), "rgb(") &&
        value.back() == ')') {
        int channels[3] = {};
        int k = 0, v = -1;
        for (const char c : value.substr(4)) {
            if (c >= '0' && c <= '9') {
                v = (v < 0 ? 0 : v) * 10 + (c - '0');
                if (v > 255)
                    return std::nullopt;
            } else if (c == ',' || c == ')' || c == ' ') {
                if (v >= 0) {
                    if (k == 3)
                        return std::nullopt;
                    channels[k++] = v;
                    v = -1;
                }
            } else {
                return std::nullopt;
            }
        }
        if (k != 3)
            return std::nullopt;
        return RgbColor(std::uint8_t(channels[0]), std::uint8_t(channels[1]),
                        std::uint8_t(channels[2]));
    }
    return namedcolors::cssColorNamed(value);
}

// The color declaration of a style attribute; quoted strings may hold semicolons.
std::optional<RgbColor> styleColor(std::string_view style, bool &unread)
{
    std::optional<RgbColor> color;
    size_t from = 0;
    char quote = 0;
    for (size_t i = 0; i <= style.size(); ++i) {
        if (i < style.size()) {
            const char c = style[i];
            if (c == '\\') {
                ++i;
                continue;
            }
            if ((c == '\'' || c == '"') && (!quote || quote == c))
                quote = quote ? 0 : c;
            if (c != ';' || quote)
                continue;
        }
        const std::string_view declaration = style.substr(from, i - from);
        from = i + 1;
        const size_t colon = declaration.find(':');
        std::string_view property = declaration.substr(0, colon);
        while (!property.empty() && property.front() == ' ')
            property.remove_prefix(1);
        while (!property.empty() && property.back() == ' ')
            property.remove_suffix(1);
        if (colon == std::string_view::npos || !namedcolors::sameName(property, "color"))
            continue;
        color = cssColor(declaration.substr(colon + 1));
        unread = !color;
    }
    return color;
}

struct HtmlTag
{
    std::string_view name;
    TagName tag;
    Decorations decoration;
};

constexpr HtmlTag htmlTags[] = {
    {"font", FontTag, 0},
    {"span", SpanTag, 0},
    {"b", BoldTag, Decoration::Bold},
    {"strong", BoldTag, Decoration::Bold},
    {"i", ItalicTag, Decoration::Italic},
    {"em", ItalicTag, Decoration::Italic},
    {"u", UnderlineTag, Decoration::Underline},
    {"ins", UnderlineTag, Decoration::Underline},
    {"s", StrikethroughTag, Decoration::Strikethrough},
    {"strike", StrikethroughTag, Decoration::Strikethrough},
    {"del", StrikethroughTag, Decoration::Strikethrough},
};

const HtmlTag *htmlTag(std::string_view name)
{
    for (const HtmlTag &t : htmlTags) {
        if (namedcolors::sameName(name, t.name))
            return &t;
    }
    return nullptr;
}

class HtmlReader
{
public:
    HtmlReader(std::string_view markup, StyledText &text)
        : m_s(markup)
        , m_text(text)
        , m_tags(text)
    {}

    void read()
    {
        size_t from = 0;
        for (size_t i = 0; i < m_s.size(); ++i) {
            if (m_s[i] != '<')
                continue;
            size_t end;
            if (m_s.substr(i, 4) == "<!--") {
                // The next end of a comment is kept: many unended comments are gone through once.
                if (m_commentEnd != std::string_view::npos && m_commentEnd < i + 4)
                    m_commentEnd = m_s.find("-->", i + 4);
                if (m_commentEnd == std::string_view::npos)
                    continue;
                end = m_commentEnd + 2;
            } else {
                end = tagEnd(i);
                if (end == std::string_view::npos)
                    continue;
            }
            putText(from, i);
            if (m_s[i + 1] != '!' && !takeTag(i, m_s.substr(i + 1, end - i - 1))) {
                m_text.note(i, "a tag the reader does not know stays as text");
                putText(i, end + 1);
            }
            i = end;
            from = end + 1;
        }
        putText(from, m_s.size());
    }

private:
    void putText(size_t from, size_t to)
    {
        if (to > from)
            appendDecoded(m_s.substr(from, to - from), m_tags.style(), from, m_text);
    }

    // The '>' that ends the tag at i, outside quotes and before the next '<'; each stretch
    // between two '<' is looked through once.
    size_t tagEnd(size_t i)
    {
        const size_t next = m_s.find('<', i + 1);
        const size_t limit = std::min({next, m_s.size(), i + maxTagLength});
        char quote = 0;
        for (size_t k = i + 1; k < limit; ++k) {
            const char c = m_s[k];
            if ((c == '"' || c == '\'') && (!quote || quote == c))
                quote = quote ? 0 : c;
            else if (c == '>' && !quote)
                return k;
        }
        return std::string_view::npos;
    }

    bool takeTag(size_t at, std::string_view inside)
    {
        const bool closing = !inside.empty() && inside[0] == '/';
        if (closing)
            inside.remove_prefix(1);
        size_t nameEnd = 0;
        while (nameEnd < inside.size() && inside[nameEnd] != ' ' && inside[nameEnd] != '\t' &&
               inside[nameEnd] != '\n' && inside[nameEnd] != '/')
            ++nameEnd;
        const std::string_view name = inside.substr(0, nameEnd);
        if (namedcolors::sameName(name, "br")) {
            if (!closing)
                m_text.append("\n", m_tags.style(), at);
            return true;
        }
        const HtmlTag *t = htmlTag(name);
        if (!t)
            return false;
        if (closing)
            return m_tags.close(t->tag);
        TextStyle style = m_tags.style();
        style.decorations |= t->decoration;
        for (const Attribute &a : attributes(inside.substr(nameEnd))) {
            const std::string value = decoded(a.value);
            if (t->tag == FontTag && namedcolors::sameName(a.name, "color")) {
                const auto c = cssColor(value);
                const auto bare = namedcolors::hexColor(value, true);
                if (c || bare)
                    style = style.withColor(c ? *c : *bare);
                else
                    m_text.note(at, "a colour the reader does not know is left out");
            } else if (namedcolors::sameName(a.name, "style")) {
                bool unread = false;
                if (const auto c = styleColor(value, unread))
                    style = style.withColor(*c);
                if (unread)
                    m_text.note(at, "a colour the reader does not know is left out");
            }
        }
        m_tags.push(t->tag, style);
        return true;
    }

    std::string_view m_s;
    StyledText &m_text;
    TagStack m_tags;
    size_t m_commentEnd = 0;
};

} // namespace

void readHtml(std::string_view markup, StyledText &text)
{
    HtmlReader(markup, text).read();
}

} // namespace markupforms
