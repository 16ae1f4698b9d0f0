#pragma once

#include <cstdint>

/// A colour as the fade works on it: red, green and blue of eight bits each. It is held as one
/// 0xRRGGBB number, so that colours are copied and compared as cheaply as integers. Like an
/// integer it is left as it comes when declared without a value, so a block of colours about to
/// be filled costs nothing; RgbColor{} is black.
class RgbColor
{
public:
    RgbColor() = default;
    constexpr RgbColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : m_rgb(std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | blue)
    {}
    /// The colour written as in "#RRGGBB": 0xFF8000 is orange. Bits above the low 24 are
    /// dropped.
    static constexpr RgbColor fromRgb(std::uint32_t rgb)
    {
        RgbColor c{};
        c.m_rgb = rgb & 0xFFFFFF;
        return c;
    }

    constexpr std::uint8_t red() const { return std::uint8_t(m_rgb >> 16); }
    constexpr std::uint8_t green() const { return std::uint8_t(m_rgb >> 8); }
    constexpr std::uint8_t blue() const { return std::uint8_t(m_rgb); }
    /// Channel i: 0 red, 1 green, 2 blue.
    constexpr int channel(int i) const { return int(m_rgb >> (16 - 8 * i)) & 0xFF; }
    /// The colour as 0xRRGGBB.
    constexpr std::uint32_t rgb() const { return m_rgb; }

    friend constexpr bool operator==(RgbColor, RgbColor) = default;

private:
    std::uint32_t m_rgb;
};
