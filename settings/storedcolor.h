#pragma once

#include "fade/rgbcolor.h"

#include <cstdint>

/// A colour as the settings and the colour streams hold it: a 32-bit value with red in bits
/// 0-7, green in 8-15 and blue in 16-23. The high byte is 0 for a plain colour, 0x02 for a
/// palette-relative one and 0x80 for a system colour, whose low byte is then the system colour
/// index. The value is kept whole, so what was read is written back byte for byte.
class StoredColor
{
public:
    constexpr StoredColor() = default;
    constexpr explicit StoredColor(std::uint32_t value)
        : m_value(value)
    {}
    /// The plain colour of c.
    static constexpr StoredColor fromRgb(RgbColor c)
    {
        return StoredColor(std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 |
                           std::uint32_t(c.blue()) << 16);
    }

    /// The value as stored.
    constexpr std::uint32_t value() const { return m_value; }
    /// The low three bytes as a colour: the colour itself unless it is a system colour.
    constexpr RgbColor rgb() const
    {
        return RgbColor(std::uint8_t(m_value), std::uint8_t(m_value >> 8),
                        std::uint8_t(m_value >> 16));
    }
    constexpr bool isSystemColor() const { return (m_value & 0xFF000000) == 0x80000000; }
    /// The system colour index of a system colour.
    constexpr int systemColorIndex() const { return int(m_value & 0xFF); }

    friend constexpr bool operator==(StoredColor, StoredColor) = default;

private:
    std::uint32_t m_value = 0;
};

/// The system colours the program stores.
inline constexpr StoredColor clBtnFace{0x8000000F};
inline constexpr StoredColor clBtnShadow{0x80000010};
inline constexpr StoredColor clBtnHighlight{0x80000014};
inline constexpr StoredColor clWindowFrame{0x80000006};
inline constexpr StoredColor clWindowText{0x80000008};
