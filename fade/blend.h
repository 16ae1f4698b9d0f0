#pragma once

#include "fade/rgbcolor.h"

#include <QStringView>
#include <array>
#include <optional>
#include <vector>

/// How the colours between the start and the end are found.
enum class Blend
{
    /// Equal integer steps truncated toward zero: the classic rule, which may stop short of the
    /// end colour. With stops, the same within each stretch between two colours, each stop met
    /// exactly by the first character at or after it.
    Steps,
    /// Each channel rounded from the straight line between two colours; exact ends.
    Linear,
    /// Interpolated in the OKLab space, converted back, clipped to the sRGB gamut, rounded; exact
    /// ends.
    Oklab,
    /// Lightness, chroma and hue of OKLCh interpolated, the hue the way HueWay says; clipped to
    /// the sRGB gamut, rounded; exact ends.
    Oklch,
    /// Hue, saturation and value interpolated, the hue the short way round; rounded; exact ends.
    Hsv,
    /// The colours MiniMessage's gradient tag gives: linear in sRGB between evenly spread colours,
    /// in single precision, each channel rounded half up; exact ends unless shifted by a phase.
    /// Takes no stop positions.
    MiniMessage,
};

/// Which way round the colour wheel a hue goes from one colour to the next, as CSS has it.
enum class HueWay
{
    Shorter, ///< at most half a turn
    Longer,  ///< at least half a turn
};

/// The blend a command-line name stands for ("steps", "linear", "oklab", ...), or none.
std::optional<Blend> blendFromName(QStringView name);
/// The command-line name of a blend.
const char *blendName(Blend blend);
/// All command-line names of blends, comma-separated, in the order of the enum.
QString blendNames();

/// A MiniMessage phase as ColorRamp and the compact gradient take it: one outside -1 .. 1 is
/// clamped to it, which would otherwise take the fade outside its colours; NaN is 0.
double clampedPhase(double phase);

/// Where each colour of a fade stands, from 0 (the first character) to 1 (the last), as CSS
/// gradients place them: positions holds one entry per colour, the start and end included, each
/// a fraction or none; a start or end without one stands at 0 or 1, and colours without one are
/// spaced evenly between their positioned neighbours. None when a position is outside 0 .. 1 or
/// smaller than one before it.
std::optional<std::vector<double>>
resolveStopPositions(const std::vector<std::optional<double>> &positions);

/// The colours of the characters of a fade: from the first colour of colors to its last, through
/// the colours between (stops), spaced evenly over the positions unless placed. What can be worked
/// out before the number of positions is known is, so one ramp serves every line of a text.
///
/// A stop that falls exactly on a character gives it its colour exactly; Steps gives a stop's
/// colour to the first character at or after it. Some of the work is put off until a long line
/// needs it, so one ramp is for one thread at a time.
class ColorRamp
{
public:
    /// colors holds at least two colours: the start, any stops, the end. positions, when not
    /// empty, holds one fraction per colour as resolveStopPositions gives them; MiniMessage
    /// ignores them. phase, from -1 to 1 (see clampedPhase), is MiniMessage's: how far
    /// along the colours the fade starts, wrapping round from the last colour to the first; a
    /// negative phase takes the colours in reverse, starting at 1 + phase. The other blends
    /// ignore it.
    ColorRamp(Blend blend, std::vector<RgbColor> colors, const std::vector<double> &positions = {},
              HueWay hue = HueWay::Shorter, double phase = 0);

    /// The colours of positions first .. first + n - 1 of a fade over count positions, written
    /// to out.
    void colorsAt(qsizetype count, qsizetype first, qsizetype n, RgbColor *out) const;
    RgbColor colorAt(qsizetype count, qsizetype k) const;

private:
    // One segment between two colours, as the curve of its channels before they are coded.
    struct Curve
    {
        // Oklab: each linear-light channel as a cubic polynomial. Oklch: L, C, hue (radians)
        // as start and change. Hsv: hue (degrees), saturation, value as start and change.
        std::array<std::array<double, 4>, 3> channel;
        // Stretches of the segment where a channel may stop rising or falling; for OKLCh and
        // HSV found by sampling, once a line is long enough to need them.
        std::vector<std::array<double, 2>> turns;
        bool turnsFound = false;
    };

    // Which segment position k of a fade with gaps gaps lies in, and how far into it.
    struct Place
    {
        qsizetype segment;
        qsizetype rem;    // k * scale - stop * gaps
        qsizetype length; // the segment's length in the same units
    };
    Place placeOf(qsizetype k, qsizetype gaps) const;

    RgbColor curveColor(const Curve &curve, double u) const;
    std::array<double, 3> curveValues(const Curve &curve, double u) const;
    void findTurns(Curve &curve) const;
    const Curve &curveWithTurns(qsizetype segment) const;

    void fillSteps(qsizetype gaps, qsizetype first, qsizetype n, RgbColor *out) const;
    void fillLinear(qsizetype gaps, qsizetype first, qsizetype n, RgbColor *out) const;
    void fillCurve(qsizetype gaps, qsizetype first, qsizetype n, RgbColor *out) const;
    void fillMiniMessage(qsizetype count, qsizetype first, qsizetype n, RgbColor *out) const;

    Blend m_blend;
    std::vector<RgbColor> m_colors;
    // Stop s stands at m_stops[s] / m_scale of the way: for evenly spaced stops the scale is the
    // number of segments and stop s stands at s, so that every place is found in integers.
    std::vector<qsizetype> m_stops;
    qsizetype m_scale = 1;
    // MiniMessage: where the first character stands, counted in colours.
    double m_shift = 0;
    mutable std::vector<Curve> m_curves;
};
