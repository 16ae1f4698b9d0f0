#include "fade/contrastratio.h"

#include "fade/oklab.h"

#include <algorithm>

namespace {

// From the table of linear channels: a long fade asks for one colour per character.
double luminance(RgbColor color)
{
    return 0.2126 * oklab::linearChannel(color.red()) +
           0.7152 * oklab::linearChannel(color.green()) +
           0.0722 * oklab::linearChannel(color.blue());
}

double ratioOfLuminances(double first, double second)
{
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace

double Contrast::ratio(RgbColor a, RgbColor b)
{
    return ratioOfLuminances(luminance(a), luminance(b));
}

std::optional<Contrast::Stretch> Contrast::hardToRead(std::span<const RgbColor> colors,
                                                      RgbColor background, double minimumRatio,
                                                      double share)
{
    const double backgroundLuminance = luminance(background);
    Stretch stretch;
    bool any = false;
    for (qsizetype k = 0; k < qsizetype(colors.size()); ++k) {
        if (ratioOfLuminances(luminance(colors[size_t(k)]), backgroundLuminance) >= minimumRatio)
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
