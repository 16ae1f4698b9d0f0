#include "contrastratio.h"

#include <algorithm>
#include <cmath>

namespace {

double linearChannel(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(RgbColor color)
{
    return 0.2126 * linearChannel(color.red()) + 0.7152 * linearChannel(color.green()) +
           0.0722 * linearChannel(color.blue());
}

} // namespace

double Contrast::ratio(RgbColor a, RgbColor b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

std::optional<Contrast::Stretch> Contrast::hardToRead(std::span<const RgbColor> colors,
                                                      RgbColor background, double minimumRatio,
                                                      double share)
{
    Stretch stretch;
    bool any = false;
    for (qsizetype k = 0; k < qsizetype(colors.size()); ++k) {
        if (ratio(colors[size_t(k)], background) >= minimumRatio)
            continue;
        if (!any)
            stretch.first = k;
        any = true;
        stretch.last = k;
        ++stretch.count;
    }
    if (!any || double(stretch.count) <= share * double(colors.size()))
        return std::nullopt;
    return stretch;
}
