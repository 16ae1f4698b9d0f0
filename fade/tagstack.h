#pragma once

#include "fade/styledtext.h"

#include <array>
#include <cstdint>
#include <vector>

/// The open tags of a tag-based form (MiniMessage, HTML, BBCode), each with the style it sets.
/// Closing a tag closes every tag opened after it as well, so each tag is closed at most once and
/// reading stays linear however the tags are nested or left open.
class TagStack
{
public:
    static constexpr int nameCount = 16;

    explicit TagStack(StyledText &text)
        : m_text(text)
    {}

    /// The style of the text at this point.
    const TextStyle &style() const { return m_style; }
    /// Opens a tag of a name (0 .. nameCount - 1) that sets style; region, if any, ends when
    /// the tag is closed.
    void push(int name, const TextStyle &style, std::int32_t region = -1);
    /// Closes the innermost open tag of a name; false if none is open.
    bool close(int name);
    /// Closes the innermost open tag; false if none is open.
    bool closeLast();
    /// Closes every open tag.
    void closeAll();

private:
    // A tag that keeps a style of its own (it sets more than a colour, or ends a region).
    struct Framed
    {
        TextStyle style;
        std::int32_t region;
    };
    // Closes tags from the innermost until size are open.
    void truncate(size_t size);
    const TextStyle &frameStyle() const
    {
        return m_framed.empty() ? m_base : m_framed.back().style;
    }

    StyledText &m_text;
    TextStyle m_base;
    TextStyle m_style;
    // One word a tag, as a line of a million colour tags opens them: the colour in the high 24
    // bits, whether the tag is framed, and its name in the low four; the same tag opened again
    // and again, as a fade's neighbouring characters mostly are, is counted in one entry.
    struct Open
    {
        std::uint32_t tag;
        std::uint32_t count;
    };
    std::vector<Open> m_open;
    size_t m_depth = 0; // the tags open, counted
    std::vector<Framed> m_framed;
    std::array<size_t, nameCount> m_openCount{};
};
