#include "fade/tagstops.h"

#include "fade/chunkwriter.h"
#include "fade/fadewriter.h"
#include "fade/oklab.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace tagstops {

namespace {

// Each colour the tag writes costs ":#rrggbb".
constexpr qsizetype colorCost = 8;

// The user's colours, as the tag would write them without help.
std::vector<RgbColor> userColors(const FadeOptions &options)
{
    std::vector<RgbColor> colors{options.startColor};
    for (const ColorStop &stop : options.via)
        colors.push_back(stop.color);
    colors.push_back(options.endColor);
    return colors;
}

// The options that write the tag with these colours, spread evenly as the server spreads them.
FadeOptions tagOptions(const FadeOptions &options, const std::vector<RgbColor> &colors)
{
    FadeOptions tag = options;
    tag.blend = Blend::MiniMessage;
    tag.phase = 0;
    tag.startColor = colors.front();
    tag.endColor = colors.back();
    tag.via.assign(colors.begin() + 1, colors.end() - 1);
    return tag;
}

} // namespace

bool carries(MarkupFormat format, Blend blend)
{
    return format == MarkupFormat::MiniMessageGradient &&
           (blend == Blend::Oklab || blend == Blend::Oklch || blend == Blend::Hsv);
}

bool carriesAny(MarkupFormat format)
{
    return carries(format, Blend::Oklab);
}

Fit fitColors(const FadeOptions &options, qsizetype count, double deltaE, qsizetype maxColors)
{
    const std::vector<RgbColor> given = userColors(options);
    const qsizetype least = qsizetype(given.size());
    Fit fit{tagOptions(options, given), 0, 0, true};
    if (!carries(options.format, options.blend) || count < 2)
        return fit;

    // The perceptual fade the server's colours are measured against: the same options with a
    // format that colours every character itself.
    FadeOptions own = options;
    own.format = MarkupFormat::MiniMessage;
    const ColorRamp perceptual = fadeRamp(own);
    std::vector<RgbColor> target(size_t(count), RgbColor{});
    perceptual.colorsAt(count, 0, count, target.data());
    std::vector<std::array<double, 3>> targetLab(target.size());
    for (size_t k = 0; k < target.size(); ++k)
        targetLab[k] = oklab::fromSrgb(target[k]);

    // Colours past one per character add nothing: with one each the server meets every
    // character's colour exactly.
    const qsizetype most = std::max(least, maxColors > 0 ? std::min(maxColors, count) : count);
    std::vector<RgbColor> colors, served(size_t(count), RgbColor{});
    std::vector<RgbColor> best;
    double bestDifference = std::numeric_limits<double>::infinity();
    for (qsizetype n = least; n <= most; ++n) {
        // Colour j stands j / (n - 1) along; on a character it is that character's colour,
        // between two it is the perceptual fade's there, found on a ramp fine enough to hold
        // every such place.
        const qsizetype gaps = count - 1;
        colors.assign(size_t(n), RgbColor{});
        for (qsizetype j = 0; j < n; ++j) {
            const qsizetype place = j * gaps;
            colors[size_t(j)] = place % (n - 1) == 0
                                    ? target[size_t(place / (n - 1))]
                                    : perceptual.colorAt((n - 1) * gaps + 1, place);
        }
        if (n == least)
            colors = given; // the user's own colours stay as they are when nothing is added
        ColorRamp(Blend::MiniMessage, colors).colorsAt(count, 0, count, served.data());
        // Once past the best so far, a colour count is neither the nearest nor within the target.
        const double giveUp = bestDifference;
        double largest = 0;
        RgbColor last = target[0];
        double lastDifference = 0;
        bool first = true;
        for (qsizetype k = 0; k < count && largest <= giveUp; ++k) {
            const RgbColor c = served[size_t(k)];
            if (first || c != last || target[size_t(k)] != target[size_t(k - 1)]) {
                lastDifference = oklab::difference(oklab::fromSrgb(c), targetLab[size_t(k)]);
                last = c;
                first = false;
            }
            largest = std::max(largest, lastDifference);
        }
        if (largest < bestDifference) {
            bestDifference = largest;
            best = colors;
        }
        if (largest * 100 <= deltaE)
            break;
    }
    fit.options = tagOptions(options, best);
    fit.addedStops = qsizetype(best.size()) - least;
    fit.largestDifference = bestDifference * 100;
    fit.withinTarget = fit.largestDifference <= deltaE;
    return fit;
}

Fit fitLine(const FadeOptions &options, std::string_view utf8, double deltaE, qsizetype maxLength)
{
    const FadeWriter plain(tagOptions(options, userColors(options)));
    qsizetype count = utf8.empty() ? 0 : plain.characterCount(utf8);
    if (count == 1)
        count = 2; // the appended space
    qsizetype maxColors = 0;
    if (maxLength > 0) {
        MeasuringWriter measure;
        plain.writeLine(utf8, measure);
        const qsizetype room = std::max<qsizetype>(0, maxLength - measure.codePoints());
        maxColors = qsizetype(userColors(options).size()) + room / colorCost;
    }
    return fitColors(options, count, deltaE, maxColors);
}

} // namespace tagstops
