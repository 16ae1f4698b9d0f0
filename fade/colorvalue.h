#pragma once

#include <cstdint>

/// A 32-bit colour: red in bits 0-7, green in 8-15, blue in 16-23. The high byte is 0 for a
/// plain RGB colour, 0x02 for a palette-relative one and 0x80 for a system colour, whose low
/// byte is then the system colour index.
using ColorValue = std::uint32_t;

inline constexpr ColorValue clBlack = 0x000000;
inline constexpr ColorValue clWhite = 0xFFFFFF;
inline constexpr ColorValue clRed = 0x0000FF;
inline constexpr ColorValue clBlue = 0xFF0000;
inline constexpr ColorValue clPurple = 0x800080;
inline constexpr ColorValue clGray = 0x808080;
inline constexpr ColorValue clBtnFace = 0x8000000F;
inline constexpr ColorValue clBtnShadow = 0x80000010;
inline constexpr ColorValue clBtnHighlight = 0x80000014;
inline constexpr ColorValue clWindowFrame = 0x80000006;
inline constexpr ColorValue clWindowText = 0x80000008;

inline constexpr ColorValue colorHighByteMask = 0xFF000000;
inline constexpr ColorValue paletteRelativeFlag = 0x02000000;
inline constexpr ColorValue systemColorFlag = 0x80000000;

constexpr std::uint8_t redOf(ColorValue c)
{
    return c & 0xFF;
}
constexpr std::uint8_t greenOf(ColorValue c)
{
    return (c >> 8) & 0xFF;
}
constexpr std::uint8_t blueOf(ColorValue c)
{
    return (c >> 16) & 0xFF;
}
constexpr ColorValue rgbColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return ColorValue(r) | ColorValue(g) << 8 | ColorValue(b) << 16;
}
constexpr bool isSystemColor(ColorValue c)
{
    return (c & colorHighByteMask) == systemColorFlag;
}
