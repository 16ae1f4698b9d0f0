#include "fade/tagstack.h"

void TagStack::push(int name, const TextStyle &style, std::int32_t region)
{
    m_entries.push_back({style, name, region, ++m_serial});
    m_opened[size_t(name)].push_back({m_entries.size() - 1, m_serial});
}

bool TagStack::close(int name)
{
    // Tags closed with a later one are left in the list until they come up here.
    std::vector<Opened> &opened = m_opened[size_t(name)];
    while (!opened.empty()) {
        const Opened o = opened.back();
        opened.pop_back();
        if (o.position < m_entries.size() && m_entries[o.position].serial == o.serial) {
            truncate(o.position);
            return true;
        }
    }
    return false;
}

bool TagStack::closeLast()
{
    if (m_entries.empty())
        return false;
    truncate(m_entries.size() - 1);
    return true;
}

void TagStack::closeAll()
{
    truncate(0);
    for (std::vector<Opened> &opened : m_opened)
        opened.clear();
}

void TagStack::truncate(size_t size)
{
    while (m_entries.size() > size) {
        if (m_entries.back().region >= 0)
            m_text.closeRegion(m_entries.back().region);
        m_entries.pop_back();
    }
}
