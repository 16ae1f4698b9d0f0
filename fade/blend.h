#pragma once

#include "colorvalue.h"

#include <QStringView>
#include <array>
#include <optional>
#include <vector>

/// How the colours between the start and the end are found.
enum class Blend
{
    /// Equal integer steps truncated toward zero: the classic rule, which may stop short of the
    /// end colour.
    Steps,
    /// Each channel rounded from the straight line between two colours; exact ends.
    Linear,
    /// Interpolated in the OKLab space, converted back, clipped to the sRGB gamut, rounded; exact
    /// ends.
    Oklab,
};

/// The blend a command-line name stands for ("steps", "linear", "oklab"), or none.
std::optional<Blend> blendFromName(QStringView name);
/// The command-line name of a blend.
const char *blendName(Blend blend);

/// The colours of the characters of a fade: from the first colour of colors to its last, through
/// the colours between (stops), spaced evenly over the positions. Only the low three bytes of
/// each colour count; the colours given out are plain RGB. What can be worked out before the
/// number of positions is known is, so one ramp serves every line of a text.
///
/// Steps knows no stops: it uses the first and the last colour only.
class ColorRamp
{
public:
    /// colors holds at least two colours: the start, any stops, the end.
    ColorRamp(Blend blend, std::vector<ColorValue> colors);

    /// The colours of positions first .. first + n - 1 of a fade over count positions, written
    /// to out.
    void colorsAt(qsizetype count, qsizetype first, qsizetype n, ColorValue *out) const;
    ColorValue colorAt(qsizetype count, qsizetype k) const;

private:
    // A segment's channels in linear light as cubic polynomials of the position within it.
    struct OklabSegment
    {
        std::array<std::array<double, 4>, 3> channel;
        std::vector<double> turns; // where a channel stops rising or falling
    };

    ColorValue oklabColor(const OklabSegment &segment, double u) const;

    void fillSteps(qsizetype gaps, qsizetype first, qsizetype n, ColorValue *out) const;
    void fillLinear(qsizetype gaps, qsizetype first, qsizetype n, ColorValue *out) const;
    void fillOklab(qsizetype gaps, qsizetype first, qsizetype n, ColorValue *out) const;

    Blend m_blend;
    std::vector<ColorValue> m_colors;
    std::vector<OklabSegment> m_oklab;
};
