#include "fade/terminalpalette.h"

#include "fade/oklab.h"

#include <QtGlobal>
#include <algorithm>
#include <utility>

TerminalPalette::TerminalPalette(Kind kind)
{
    if (kind == Kind::Xterm256) {
        constexpr std::uint8_t levels[6] = {0, 95, 135, 175, 215, 255};
        for (int i = 0; i < 216; ++i) {
            m_entries.push_back(
                {std::uint8_t(16 + i), RgbColor(levels[i / 36], levels[i / 6 % 6], levels[i % 6])});
        }
        for (int i = 0; i < 24; ++i) {
            const auto grey = std::uint8_t(8 + 10 * i);
            m_entries.push_back({std::uint8_t(232 + i), RgbColor(grey, grey, grey)});
        }
    } else {
        constexpr std::uint32_t standard[16] = {
            0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
            0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
        };
        for (int i = 0; i < 16; ++i) {
            m_entries.push_back({std::uint8_t(i), RgbColor::fromRgb(standard[i])});
        }
    }
    for (const Entry &entry : m_entries)
        m_lab.push_back(oklab::fromSrgb(entry.rgb));
}

TerminalPalette::TerminalPalette(std::vector<Entry> entries)
    : m_entries(std::move(entries))
{
    Q_ASSERT(!m_entries.empty() && m_entries.size() <= 256);
    for (const Entry &entry : m_entries)
        m_lab.push_back(oklab::fromSrgb(entry.rgb));
}

TerminalPalette::Entry TerminalPalette::nearest(RgbColor c) const
{
    const std::uint32_t key = c.rgb();
    Cached &cached = m_cache[(key * 2654435761u) >> 20];
    if (cached.key != key) {
        cached.key = key;
        cached.entry = std::uint8_t(search(c));
    }
    return m_entries[cached.entry];
}

size_t TerminalPalette::search(RgbColor c) const
{
    const std::array<double, 3> lab = oklab::fromSrgb(c);
    size_t best = 0;
    double bestDistance = 1e300;
    for (size_t i = 0; i < m_lab.size(); ++i) {
        const double dl = m_lab[i][0] - lab[0], da = m_lab[i][1] - lab[1],
                     db = m_lab[i][2] - lab[2];
        const double distance = dl * dl + da * da + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}
