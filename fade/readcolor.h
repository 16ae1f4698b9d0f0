#pragma once

#include "fade/rgbcolor.h"

#include <bit>
#include <cstdint>
#include <optional>

/// A character's colour as read back, or none where the markup gave it none: a
/// std::optional<RgbColor> in four bytes instead of eight, as a long line holds one for every
/// character. "None" is a value no RgbColor takes (a bit above the low 24).
class ReadColor
{
public:
    constexpr ReadColor() = default;
    constexpr ReadColor(std::nullopt_t) {}
    constexpr ReadColor(RgbColor color)
        : m_color(color)
    {}
    constexpr ReadColor(const std::optional<RgbColor> &color)
        : m_color(color ? *color : noColor)
    {}

    constexpr bool has_value() const { return m_color != noColor; }
    constexpr explicit operator bool() const { return has_value(); }
    /// The colour; only where there is one.
    constexpr const RgbColor &operator*() const { return m_color; }
    constexpr const RgbColor *operator->() const { return &m_color; }
    constexpr RgbColor value_or(RgbColor fallback) const
    {
        return has_value() ? m_color : fallback;
    }
    constexpr operator std::optional<RgbColor>() const
    {
        return has_value() ? std::optional(m_color) : std::nullopt;
    }

    friend constexpr bool operator==(ReadColor, ReadColor) = default;

private:
    static constexpr RgbColor noColor = std::bit_cast<RgbColor>(std::uint32_t(1) << 24);
    RgbColor m_color = noColor;
};
