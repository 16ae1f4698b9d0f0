#include "fade/contrastratio.h"

#include "fade/oklab.h"

#include <algorithm>

namespace {

double luminance(RgbColor color)
{
    const auto linear = [](int channel) { return oklab::srgbToLinear(channel / 255.0); };
    return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) +
           0.0722 * linear(color.blue());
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
