#pragma once

#include <cstdint>

/// A 32-bit colour: red in bits 0-7, green in 8-15, blue in 16-23. The high byte is 0 for a
/// plain RGB colour, 0x02 for a palette-relative one and 0x80 for a system colour, whose low
/// byte is then the system colour index.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clBtnShadow = 0x80000010;
inline constexpr TColor clBtnHighlight = 0x80000014;
inline constexpr TColor clWindowFrame = 0x80000006;
inline constexpr TColor clWindowText = 0x80000008;

inline constexpr TColor colorHighByteMask = 0xFF000000;
inline constexpr TColor paletteRelativeFlag = 0x02000000;
inline constexpr TColor systemColorFlag = 0x80000000;

constexpr std::uint8_t redOf(TColor c)
{
    return c & 0xFF;
}
constexpr std::uint8_t greenOf(TColor c)
{
    return (c >> 8) & 0xFF;
}
constexpr std::uint8_t blueOf(TColor c)
{
    return (c >> 16) & 0xFF;
}
constexpr TColor rgbColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return TColor(r) | TColor(g) << 8 | TColor(b) << 16;
}
constexpr bool isSystemColor(TColor c)
{
    return (c & colorHighByteMask) == systemColorFlag;
}
