#pragma once

#include "fade/rgbcolor.h"

#include <QtGlobal>
#include <optional>
#include <span>

/// How readable coloured text is on a background, by WCAG 2's relative luminance.
namespace Contrast {

/// The contrast ratio of two colours, 1 (the same luminance) to 21 (black on white).
double ratio(RgbColor a, RgbColor b);

/// The characters that are hard to read, from the first to the last of them.
struct Stretch
{
    qsizetype first = 0;
    qsizetype last = 0;
    /// How many characters between first and last are hard to read.
    qsizetype count = 0;
};

/// The stretch of characters whose colour has less than minimumRatio against background, when
/// they are more than share of all the characters; none while few enough stay readable.
std::optional<Stretch> hardToRead(std::span<const RgbColor> colors, RgbColor background,
                                  double minimumRatio = 3.0, double share = 0.1);

} // namespace Contrast
