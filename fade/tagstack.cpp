#include "fade/tagstack.h"

namespace {

constexpr std::uint32_t nameMask = 0xF;
constexpr std::uint32_t framedBit = 0x10;

} // namespace

void TagStack::push(int name, const TextStyle &style, std::int32_t region)
{
    // A tag that only colours what its enclosing framed tag styles needs no style of its own.
    if (region < 0 && style == frameStyle().withColor(style.color)) {
        m_open.push_back(style.color.rgb() << 8 | std::uint32_t(name));
    } else {
        m_framed.push_back({style, region});
        m_open.push_back(framedBit | std::uint32_t(name));
    }
    ++m_openCount[size_t(name)];
    m_style = style;
}

bool TagStack::close(int name)
{
    if (m_openCount[size_t(name)] == 0)
        return false;
    // Every tag passed on the way down is closed with it, so the search stays linear overall.
    size_t at = m_open.size() - 1;
    while ((m_open[at] & nameMask) != std::uint32_t(name))
        --at;
    truncate(at);
    return true;
}

bool TagStack::closeLast()
{
    if (m_open.empty())
        return false;
    truncate(m_open.size() - 1);
    return true;
}

void TagStack::closeAll()
{
    truncate(0);
}

void TagStack::truncate(size_t size)
{
    while (m_open.size() > size) {
        const std::uint32_t tag = m_open.back();
        --m_openCount[tag & nameMask];
        if (tag & framedBit) {
            if (m_framed.back().region >= 0)
                m_text.closeRegion(m_framed.back().region);
            m_framed.pop_back();
        }
        m_open.pop_back();
    }
    if (m_open.empty())
        m_style = m_base;
    else if (m_open.back() & framedBit)
        m_style = frameStyle();
    else
        m_style = frameStyle().withColor(RgbColor::fromRgb(m_open.back() >> 8));
}
