#include "fade/tagstack.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint32_t nameMask = 0xF;
constexpr std::uint32_t framedBit = 0x10;

} // namespace

void TagStack::push(int name, const TextStyle &style, std::int32_t region)
{
    // A tag that only colours what its enclosing framed tag styles needs no style of its own.
    if (region < 0 && style == frameStyle().withColor(style.color)) {
        const std::uint32_t tag = style.color.rgb() << 8 | std::uint32_t(name);
        if (!m_open.empty() && m_open.back().tag == tag && m_open.back().count < UINT32_MAX)
            ++m_open.back().count;
        else
            m_open.push_back({tag, 1});
    } else {
        m_framed.push_back({style, region});
        m_open.push_back({framedBit | std::uint32_t(name), 1});
    }
    ++m_depth;
    ++m_openCount[size_t(name)];
    m_style = style;
}

bool TagStack::close(int name)
{
    if (m_openCount[size_t(name)] == 0)
        return false;
    // Every tag passed on the way down is closed with it, so the search stays linear overall.
    size_t entry = m_open.size() - 1;
    size_t below = m_depth - m_open[entry].count;
    while ((m_open[entry].tag & nameMask) != std::uint32_t(name)) {
        --entry;
        below -= m_open[entry].count;
    }
    truncate(below + m_open[entry].count - 1);
    return true;
}

bool TagStack::closeLast()
{
    if (m_depth == 0)
        return false;
    truncate(m_depth - 1);
    return true;
}

void TagStack::closeAll()
{
    truncate(0);
}

void TagStack::truncate(size_t size)
{
    while (m_depth > size) {
        Open &open = m_open.back();
        const size_t closing = std::min<size_t>(open.count, m_depth - size);
        m_openCount[open.tag & nameMask] -= closing;
        m_depth -= closing;
        open.count -= std::uint32_t(closing);
        if (open.count > 0)
            break;
        if (open.tag & framedBit) {
            if (m_framed.back().region >= 0)
                m_text.closeRegion(m_framed.back().region);
            m_framed.pop_back();
        }
        m_open.pop_back();
    }
    if (m_open.empty())
        m_style = m_base;
    else if (m_open.back().tag & framedBit)
        m_style = frameStyle();
    else
        m_style = frameStyle().withColor(RgbColor::fromRgb(m_open.back().tag >> 8));
}
