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
    const TextStyle &style() const { return m_entries.empty() ? m_base : m_entries.back().style; }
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
    struct Entry
    {
        TextStyle style;
        int name;
        std::int32_t region;
        std::uint64_t serial;
    };
    struct Opened
    {
        size_t position;
        std::uint64_t serial;
    };
    void truncate(size_t size);

    StyledText &m_text;
    TextStyle m_base;
    std::vector<Entry> m_entries;
    std::array<std::vector<Opened>, nameCount> m_opened;
    std::uint64_t m_serial = 0;
};
