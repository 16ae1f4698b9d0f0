/*
 * Reads angle-bracket tag markup into StyledText in one pass. read copies the text between tags
 * with the style at the top of a TagStack built over the same StyledText, and hands each tag's
 * inside to takeTag, which pushes a style, closes tags, or opens a gradient or rainbow colour
 * region. A backslash before '<' or before another backslash makes that character text. A tag the
 * reader cannot take is noted and kept as text, so reading never fails as a whole.
 */
#include "fade/markupforms.h"
#include "fade/namedcolors.h"
#include "fade/tagstack.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace markupforms {

namespace {

// Longer than any tag a server would take: past this a '<' is text.
constexpr size_t maxTagLength = 4096;

// Each byte's value as a hexadecimal digit, -1 for any other.
constexpr std::array<std::int8_t, 256> hexDigits = [] {
    // Built at compile time: both 'c' and 'C' map to 12.
    std::array<std::int8_t, 256> digits{};
    digits.fill(-1);
    for (int c = 0; c < 10; ++c)
        digits[size_t('0' + c)] = std::int8_t(c);
    for (int c = 0; c < 6; ++c)
        digits[size_t('a' + c)] = digits[size_t('A' + c)] = std::int8_t(10 + c);
    return digits;
}();

struct DecorationName
{
    std::string_view name;
    Decoration decoration;
    TagName tag;
};

// Several aliases share one decoration and tag, so </b> names the same tag as <bold>.
constexpr DecorationName decorationNames[] = {
    {"bold", Decoration::Bold, BoldTag},
    {"b", Decoration::Bold, BoldTag},
    {"italic", Decoration::Italic, ItalicTag},
    {"i", Decoration::Italic, ItalicTag},
    {"em", Decoration::Italic, ItalicTag},
    {"underlined", Decoration::Underline, UnderlineTag},
    {"u", Decoration::Underline, UnderlineTag},
    {"strikethrough", Decoration::Strikethrough, StrikethroughTag},
    {"st", Decoration::Strikethrough, StrikethroughTag},
    {"obfuscated", Decoration::Obfuscated, ObfuscatedTag},
    {"obf", Decoration::Obfuscated, ObfuscatedTag},
};

// Returns the first entry that sameName matches, or nullptr.
const DecorationName *decorationNamed(std::string_view name)
{
    for (const DecorationName &d : decorationNames) {
        if (namedcolors::sameName(name, d.name))
            return &d;
    }
    return nullptr;
}

// Hex forms are tried before game colour names.
std::optional<RgbColor> colorArgument(std::string_view arg)
{
    if (const auto hex = namedcolors::hexColor(arg))
        return hex;
    return namedcolors::gameColorNamed(arg);
}

// Splits a tag's inside at its colons; quoted arguments may hold colons.
std::vector<std::string_view> splitArguments(std::string_view inside)
{
    std::vector<std::string_view> parts;
    size_t from = 0;
    char quote = 0;
    // i runs up to inside.size() so the last part is pushed too; an empty inside still gives one
    // empty part, which lets callers read args[0] unchecked.
    for (size_t i = 0; i <= inside.size(); ++i) {
        if (i == inside.size() || (inside[i] == ':' && !quote)) {
            std::string_view part = inside.substr(from, i - from);
            // One pair of matching outer quotes is removed: color:'a:b' gives color and a:b.
            if (part.size() >= 2 && (part.front() == '\'' || part.front() == '"') &&
                part.back() == part.front())
                part = part.substr(1, part.size() - 2);
            parts.push_back(part);
            from = i + 1;
        } else if ((inside[i] == '\'' || inside[i] == '"') && (!quote || quote == inside[i])) {
            // A quote of the other kind inside a quoted part is plain text; only the same kind
            // ends the quote.
            quote = quote ? 0 : inside[i];
        }
    }
    return parts;
}

// The whole text must parse: "0.5" gives 0.5, "0.5x" gives none.
std::optional<double> number(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

class MiniMessageReader
{
public:
    MiniMessageReader(std::string_view markup, StyledText &text)
        : m_markup(markup)
        , m_text(text)
        , m_tags(text)
    {}

    void read()
    {
        size_t from = 0;
        for (size_t i = 0; i < m_markup.size(); ++i) {
            const char c = m_markup[i];
            // The backslash is dropped: text up to it is written, from points at the escaped
            // character so it starts the next run, and the loop's ++i steps past it so it is never
            // read as a tag.
            if (c == '\\' && i + 1 < m_markup.size() &&
                (m_markup[i + 1] == '<' || m_markup[i + 1] == '\\')) {
                putText(from, i);
                from = ++i;
            } else if (c == '<') {
                if (const std::optional<RgbColor> color = writersColorTag(i)) {
                    putText(from, i);
                    m_tags.push(ColorTag, m_tags.style().withColor(*color));
                    i += writersTagLength - 1;
                    from = i + 1;
                    continue;
                }
                const size_t end = tagEnd(i);
                // With no end, the '<' simply stays in the pending text.
                if (end == std::string_view::npos)
                    continue;
                putText(from, i);
                // The inside is the text between the brackets; a rejected tag is written back as
                // it stands, brackets included, in the style in force.
                if (!takeTag(i, m_markup.substr(i + 1, end - i - 1))) {
                    m_text.note(i, "a tag the reader does not know stays as text");
                    putText(i, end + 1);
                }
                i = end;
                from = end + 1;
            }
        }
        putText(from, m_markup.size());
    }

private:
    void putText(size_t from, size_t to)
    {
        if (to > from)
            m_text.append(m_markup.substr(from, to - from), m_tags.style(), from);
    }

    // The writer's own tag, <#rrggbb>, at a '<': its colour, or none for any other tag. Such a
    // tag ends at its '>' whatever follows, so it needs no search for its end.
    static constexpr size_t writersTagLength = 9;
    // at is always inside the markup, so size - at cannot wrap. "<#ff8800>" gives 0xFF8800; a
    // non-hex digit gives none, and the tag goes down the general path.
    std::optional<RgbColor> writersColorTag(size_t at) const
    {
        if (m_markup.size() - at < writersTagLength || m_markup[at + 1] != '#' ||
            m_markup[at + writersTagLength - 1] != '>')
            return std::nullopt;
        std::uint32_t rgb = 0;
        for (size_t k = at + 2; k < at + writersTagLength - 1; ++k) {
            const int v = hexDigits[static_cast<unsigned char>(m_markup[k])];
            if (v < 0)
                return std::nullopt;
            rgb = rgb << 4 | std::uint32_t(v);
        }
        return RgbColor::fromRgb(rgb);
    }

    // Where the tag that starts at a '<' ends, or none: it ends at the next '>' unless another
    // '<', a line break or the length limit comes first. The next of each is kept, so a text of
    // many '<' is still gone through once.
    size_t tagEnd(size_t at)
    {
        // Each cache is searched again only once the scan has reached it; a '>' cache that found
        // none stays npos, since none lies further on either.
        if (m_nextClose != std::string_view::npos && m_nextClose <= at)
            m_nextClose = m_markup.find('>', at);
        if (m_nextOpen <= at)
            m_nextOpen = m_markup.find('<', at + 1);
        if (m_nextLineBreak <= at)
            m_nextLineBreak = m_markup.find('\n', at + 1);
        // For "<a<b>": at 0 the '>' at 4 comes after the '<' at 2, so there is no tag; at 2 the
        // same '>' is taken.
        if (m_nextClose == std::string_view::npos ||
            m_nextClose > std::min(m_nextOpen, m_nextLineBreak) || m_nextClose - at > maxTagLength)
            return std::string_view::npos;
        return m_nextClose;
    }

    bool takeTag(size_t at, std::string_view inside)
    {
        // "<>" is no tag.
        if (inside.empty())
            return false;
        if (inside[0] == '#') {
            // The writer's own tag, one per character: no arguments to split.
            const auto c = namedcolors::hexColor(inside);
            if (c)
                m_tags.push(ColorTag, m_tags.style().withColor(*c));
            return c.has_value();
        }
        if (inside[0] == '/')
            return closeTag(inside.substr(1));
        bool negated = false;
        // '!' applies only to decorations: <!bold> turns bold off, and any other name with it is
        // rejected.
        if (inside[0] == '!') {
            negated = true;
            inside.remove_prefix(1);
        }
        const std::vector<std::string_view> args = splitArguments(inside);
        const std::string_view name = args[0];
        const TextStyle &now = m_tags.style();
        if (const DecorationName *d = decorationNamed(name)) {
            bool on = !negated;
            // At most one argument, true or false: false turns the decoration off, and true keeps
            // what '!' decided, so <!bold:true> is still off.
            if (args.size() == 2 && args[1] == "false")
                on = false;
            else if (args.size() > 1 && !(args.size() == 2 && args[1] == "true"))
                return false;
            TextStyle style = now;
            style.decorations = on ? style.decorations | d->decoration
                                   : style.decorations & ~unsigned(d->decoration);
            // The decoration's tag is pushed even when it turns the decoration off.
            m_tags.push(d->tag, style);
            return true;
        }
        if (negated)
            return false;
        // Bare names: a colour, reset, which closes all open tags, or newline/br, which appends a
        // line break in the current style without pushing.
        if (args.size() == 1) {
            if (const auto c = colorArgument(name)) {
                m_tags.push(ColorTag, now.withColor(*c));
                return true;
            }
            if (namedcolors::sameName(name, "reset")) {
                m_tags.closeAll();
                return true;
            }
            if (namedcolors::sameName(name, "newline") || namedcolors::sameName(name, "br")) {
                m_text.append("\n", now, at);
                return true;
            }
        }
        if (namedcolors::sameName(name, "color") || namedcolors::sameName(name, "colour") ||
            namedcolors::sameName(name, "c")) {
            // color takes exactly one argument, and it must be a colour.
            const auto c = args.size() == 2 ? colorArgument(args[1]) : std::nullopt;
            if (!c)
                return false;
            m_tags.push(ColorTag, now.withColor(*c));
            return true;
        }
        if (namedcolors::sameName(name, "gradient"))
            return openGradient(args);
        if (namedcolors::sameName(name, "rainbow"))
            return openRainbow(args);
        return false;
    }

    bool openGradient(const std::vector<std::string_view> &args)
    {
        ColorRegion region;
        // A phase may stand only last and after at least one colour, within [-1, 1], as in
        // <gradient:red:blue:0.5>; any other unreadable argument rejects the tag.
        for (size_t k = 1; k < args.size(); ++k) {
            if (const auto c = colorArgument(args[k])) {
                region.colors.push_back(*c);
            } else if (k + 1 == args.size() && k > 1) {
                const std::optional<double> phase = number(args[k]);
                if (!phase || *phase < -1 || *phase > 1)
                    return false;
                region.phase = *phase;
            } else {
                return false;
            }
        }
        // No colours means white to black; a single colour is rejected.
        if (region.colors.empty())
            region.colors = {RgbColor(0xFF, 0xFF, 0xFF), RgbColor(0, 0, 0)};
        else if (region.colors.size() == 1)
            return false;
        openRegion(GradientTag, std::move(region));
        return true;
    }

    bool openRainbow(const std::vector<std::string_view> &args)
    {
        ColorRegion region;
        if (args.size() > 2)
            return false;
        if (args.size() == 2) {
            // One optional argument: '!' for reversed, then an optional integer phase;
            // <rainbow:!3> is reversed with phase 3, <rainbow:!> only reversed.
            std::string_view arg = args[1];
            if (!arg.empty() && arg[0] == '!') {
                region.reversed = true;
                arg.remove_prefix(1);
            }
            if (!arg.empty()) {
                int phase = 0;
                const auto [end, error] =
                    std::from_chars(arg.data(), arg.data() + arg.size(), phase);
                // Fractions or trailing text reject the tag.
                if (error != std::errc() || end != arg.data() + arg.size())
                    return false;
                region.phase = phase;
            }
        }
        openRegion(RainbowTag, std::move(region));
        return true;
    }

    void openRegion(TagName name, ColorRegion region)
    {
        // Starts from the current style with colored cleared and carries the region id that
        // m_text.openRegion returns; that id also goes onto the stack entry.
        TextStyle style = m_tags.style();
        style.colored = false;
        style.region = m_text.openRegion(std::move(region));
        m_tags.push(name, style, style.region);
    }

    bool closeTag(std::string_view inside)
    {
        // A closing tag's arguments are ignored, so </color:red> acts like </color>; </> closes
        // the most recent tag.
        const std::string_view name = splitArguments(inside)[0];
        if (name.empty())
            return m_tags.closeLast();
        if (const DecorationName *d = decorationNamed(name))
            return m_tags.close(d->tag);
        if (namedcolors::sameName(name, "gradient"))
            return m_tags.close(GradientTag);
        if (namedcolors::sameName(name, "rainbow"))
            return m_tags.close(RainbowTag);
        // Any colour name or hex, such as </red>, closes a colour tag.
        if (namedcolors::sameName(name, "color") || namedcolors::sameName(name, "colour") ||
            namedcolors::sameName(name, "c") || colorArgument(name))
            return m_tags.close(ColorTag);
        return false;
    }

    std::string_view m_markup;
    StyledText &m_text;
    TagStack m_tags;
    // The next '>', '<' and line break as cached by tagEnd; starting at 0 makes its first call
    // search.
    size_t m_nextClose = 0;
    size_t m_nextOpen = 0;
    size_t m_nextLineBreak = 0;
};

} // namespace

void readMiniMessage(std::string_view markup, StyledText &text)
{
    // Unlike readJson, it writes into text directly.
    MiniMessageReader(markup, text).read();
}

} // namespace markupforms
