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
    // The largest difference of the server's colours with n colours, given up on (and then
    // only known to be larger) once past giveUp.
    const auto largestWith = [&](qsizetype n, double giveUp) {
        // Colour j stands j / (n - 1) along; on a character it is that character's colour,
        // between two it is the perceptual fade's there, found on a ramp fine enough to hold
        // every such place. With no colour added the user's own stay as they are.
        const qsizetype gaps = count - 1;
        if (n == least) {
            colors = given;
        } else {
            colors.assign(size_t(n), RgbColor{});
            for (qsizetype j = 0; j < n; ++j) {
                const qsizetype place = j * gaps;
                colors[size_t(j)] = place % (n - 1) == 0
                                        ? target[size_t(place / (n - 1))]
                                        : perceptual.colorAt((n - 1) * gaps + 1, place);
            }
        }
        ColorRamp(Blend::MiniMessage, colors).colorsAt(count, 0, count, served.data());
        double largest = 0, lastDifference = 0;
        for (qsizetype k = 0; k < count && largest <= giveUp; ++k) {
            // A fade repeats colours in a row: each pair is measured once.
            if (k == 0 || served[size_t(k)] != served[size_t(k - 1)] ||
                target[size_t(k)] != target[size_t(k - 1)])
                lastDifference =
                    oklab::difference(oklab::fromSrgb(served[size_t(k)]), targetLab[size_t(k)]);
            largest = std::max(largest, lastDifference);
        }
        return largest;
    };

    // The fewest colours within the target: a count that misses it is given up on at the first
    // character that does.
    const double within = std::max(deltaE, 0.0) / 100;
    std::vector<RgbColor> best;
    double bestDifference = std::numeric_limits<double>::infinity();
    for (qsizetype n = least; n <= most && best.empty(); ++n) {
        if (const double largest = largestWith(n, within); largest * 100 <= deltaE) {
            bestDifference = largest;
            best = colors;
        }
    }
    // None within the length limit: the nearest of those allowed, measured whole.
    if (best.empty()) {
        for (qsizetype n = least; n <= most; ++n) {
            if (const double largest = largestWith(n, bestDifference); largest < bestDifference) {
                bestDifference = largest;
                best = colors;
            }
        }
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
        const qsizetype room = std::max<qsizetype>(0, maxLength - measure.length());
        maxColors = qsizetype(userColors(options).size()) + room / colorCost;
    }
    return fitColors(options, count, deltaE, maxColors);
}

} // namespace tagstops
