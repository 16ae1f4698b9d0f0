#pragma once

#include "fade/rgbcolor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace TestSupport {

/// The colour a MiniMessage server gives each of codePoints code points inside
/// <gradient:stops...:phase>, by the published description of its gradient tag, kept apart from
/// the blend's own code so that each checks the other.
///
/// A negative phase reverses the stops and becomes 1 + phase; the phase is then scaled to the
/// stops (times their number less one). Code point i stands i * (stops - 1) / (codePoints - 1)
/// plus that phase along the stops (0 for a single code point), in double precision, between
/// the stop below and the one above, both taken modulo the number of stops so that a shifted
/// gradient wraps round. Each channel is a + t * (b - a) in Java's single precision, t the
/// single-precision place less the stop below, clamped to 0 .. 1; Math.round rounds it half up.
inline std::vector<RgbColor> serverGradientColors(std::vector<RgbColor> stops, double phase,
                                                  std::ptrdiff_t codePoints)
{
    if (phase < 0) {
        std::reverse(stops.begin(), stops.end());
        phase = 1 + phase;
    }
    const auto m = std::ptrdiff_t(stops.size());
    const double multiplier = codePoints == 1 ? 0.0 : double(m - 1) / double(codePoints - 1);
    phase *= double(m - 1);
    std::vector<RgbColor> colors;
    for (std::ptrdiff_t index = 0; index < codePoints; ++index) {
        const double position = double(index) * multiplier + phase;
        const auto lowUnclamped = std::ptrdiff_t(std::floor(position));
        const RgbColor a = stops[size_t(lowUnclamped % m)];
        const RgbColor b = stops[size_t(std::ptrdiff_t(std::ceil(position)) % m)];
        const float t = std::min(1.0f, std::max(0.0f, float(position) - float(lowUnclamped)));
        const auto lerp = [t](int from, int to) {
            return std::uint8_t(std::lround(float(from) + t * float(to - from)));
        };
        colors.push_back(
            RgbColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue())));
    }
    return colors;
}

} // namespace TestSupport
