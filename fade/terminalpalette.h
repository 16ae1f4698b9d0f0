#pragma once

#include "fade/rgbcolor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

/// A terminal's fixed palette, and the entry of it that stands nearest a colour: nearest by
/// distance in OKLab, so that the eye sees the smallest change, not by rounding each channel.
/// A colour equally near two entries takes the lower number.
///
/// Each colour looked up is kept in a small cache, since a fade asks for few colours many times
/// over; so one palette is for one thread at a time.
class TerminalPalette
{
public:
    enum class Kind
    {
        /// xterm's 256-colour palette less its first 16, which terminals let users change: the
        /// 6x6x6 cube (16-231) and the 24 greys (232-255).
        Xterm256,
        /// The 16 standard colours, with xterm's usual values: 0-7 and their bright 8-15.
        Standard16,
    };

    explicit TerminalPalette(Kind kind);

    struct Entry
    {
        std::uint8_t number; ///< the palette number, 16-255 or 0-15
        RgbColor rgb;        ///< its colour, plain RGB
    };

    /// Any other palette, given entry by entry (at most 256).
    explicit TerminalPalette(std::vector<Entry> entries);

    /// The entry nearest c.
    Entry nearest(RgbColor c) const;
    /// Every entry, in palette order.
    const std::vector<Entry> &entries() const { return m_entries; }

private:
    size_t search(RgbColor c) const; // the index of the nearest entry

    std::vector<Entry> m_entries;
    std::vector<std::array<double, 3>> m_lab;
    struct Cached
    {
        std::uint32_t key = 0xFFFFFFFF; // the colour, or none
        std::uint8_t entry = 0;
    };
    mutable std::array<Cached, 4096> m_cache{};
};
