#include "fade/refit.h"

#include "fade/oklab.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Targets = std::vector<std::optional<RgbColor>>;

struct Candidate
{
    Blend blend;
    HueWay hue;
    std::vector<RgbColor> colors;
    std::vector<double> positions; // empty: evenly spaced
};

double distance(RgbColor a, RgbColor b)
{
    if (a == b)
        return 0;
    return oklab::difference(oklab::fromSrgb(a), oklab::fromSrgb(b));
}

// The largest distance between the fade's colours at positions first .. last of count and the
// targets; it stops counting once past limit.
double worstOver(const ColorRamp &ramp, qsizetype count, qsizetype first, qsizetype last,
                 const Targets &targets, qsizetype offset, double limit)
{
    std::array<RgbColor, 1024> block;
    double worst = 0;
    for (qsizetype k = first; k <= last; k += qsizetype(block.size())) {
        const qsizetype n = std::min<qsizetype>(qsizetype(block.size()), last - k + 1);
        ramp.colorsAt(count, k, n, block.data());
        for (qsizetype j = 0; j < n; ++j) {
            const auto &target = targets[size_t(offset + k + j)];
            if (!target)
                continue;
            worst = std::max(worst, distance(block[size_t(j)], *target));
            if (worst > limit)
                return worst;
        }
    }
    return worst;
}

double worstOf(const Candidate &c, const Targets &targets, double limit)
{
    const ColorRamp ramp(c.blend, c.colors, c.positions, c.hue, 0);
    const qsizetype n = qsizetype(targets.size());
    return worstOver(ramp, n, 0, n - 1, targets, 0, limit);
}

// Each character's colour, those without one taking their neighbour's, so any can be a stop.
std::vector<RgbColor> filled(const Targets &targets)
{
    std::vector<RgbColor> colors(targets.size());
    std::optional<RgbColor> last;
    for (size_t k = 0; k < targets.size(); ++k)
        last = targets[k] ? targets[k] : last;
    std::optional<RgbColor> first;
    for (const auto &t : targets) {
        if (t) {
            first = t;
            break;
        }
    }
    last = first;
    for (size_t k = 0; k < targets.size(); ++k) {
        last = targets[k] ? targets[k] : last;
        colors[k] = *last;
    }
    return colors;
}

constexpr std::array<std::pair<Blend, HueWay>, 6> curveBlends = {{
    {Blend::Linear, HueWay::Shorter},
    {Blend::Oklab, HueWay::Shorter},
    {Blend::Oklch, HueWay::Shorter},
    {Blend::Oklch, HueWay::Longer},
    {Blend::Hsv, HueWay::Shorter},
    {Blend::MiniMessage, HueWay::Shorter},
}};

// Stops spread evenly: one that falls on a character takes its colour; one between two is
// found from the characters since the stop before, by least squares along a straight line.
Candidate evenCandidate(Blend blend, HueWay hue, int stops, const std::vector<RgbColor> &colors)
{
    const qsizetype n = qsizetype(colors.size());
    Candidate c{blend, hue, {}, {}};
    double previous = 0;
    for (int s = 0; s < stops; ++s) {
        const qsizetype scaled = qsizetype(s) * (n - 1);
        if (scaled % (stops - 1) == 0) {
            c.colors.push_back(colors[size_t(scaled / (stops - 1))]);
            previous = double(scaled / (stops - 1));
            continue;
        }
        const double at = double(scaled) / (stops - 1);
        const RgbColor from = c.colors.back();
        std::array<double, 3> sum{};
        double weight = 0;
        for (qsizetype j = qsizetype(std::floor(previous)) + 1; j <= qsizetype(at); ++j) {
            const double u = (double(j) - previous) / (at - previous);
            for (int ch = 0; ch < 3; ++ch)
                sum[size_t(ch)] += (colors[size_t(j)].channel(ch) - from.channel(ch)) * u;
            weight += u * u;
        }
        std::array<std::uint8_t, 3> channel{};
        for (int ch = 0; ch < 3; ++ch) {
            const double v = from.channel(ch) + (weight > 0 ? sum[size_t(ch)] / weight : 0);
            channel[size_t(ch)] = std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
        }
        c.colors.push_back(RgbColor(channel[0], channel[1], channel[2]));
        previous = at;
    }
    return c;
}

// Stops on characters, each segment as long as it still fits: found by doubling, then halving.
Candidate greedyCandidate(Blend blend, HueWay hue, const Targets &targets,
                          const std::vector<RgbColor> &colors, double tolerance)
{
    const qsizetype n = qsizetype(colors.size());
    const auto fits = [&](qsizetype i, qsizetype j) {
        const ColorRamp ramp(blend, {colors[size_t(i)], colors[size_t(j)]}, {}, hue, 0);
        return worstOver(ramp, j - i + 1, 0, j - i, targets, i, tolerance) <= tolerance;
    };
    std::vector<qsizetype> at{0};
    qsizetype i = 0;
    while (i < n - 1) {
        qsizetype good = i + 1, step = 1, bad = -1;
        while (good < n - 1) {
            const qsizetype j = std::min(n - 1, i + (step *= 2));
            if (!fits(i, j)) {
                bad = j;
                break;
            }
            good = j;
        }
        if (bad > 0) {
            while (bad - good > 1) {
                const qsizetype mid = good + (bad - good) / 2;
                (fits(i, mid) ? good : bad) = mid;
            }
        }
        at.push_back(good);
        i = good;
    }
    Candidate c{blend, hue, {}, {}};
    bool even = true;
    for (size_t s = 0; s < at.size(); ++s) {
        c.colors.push_back(colors[size_t(at[s])]);
        c.positions.push_back(double(at[s]) / double(n - 1));
        even = even && at[s] * qsizetype(at.size() - 1) == qsizetype(s) * (n - 1);
    }
    if (even)
        c.positions.clear();
    return c;
}

} // namespace

void FadeFit::applyTo(FadeOptions &options) const
{
    options.blend = blend;
    options.hue = hue;
    options.phase = 0;
    options.startColor = startColor;
    options.endColor = endColor;
    options.via = via;
}

std::optional<FadeFit> refitColors(const Targets &targets, double tolerance)
{
    if (std::none_of(targets.begin(), targets.end(), [](const auto &t) { return t.has_value(); }))
        return std::nullopt;
    const std::vector<RgbColor> colors = filled(targets);
    const qsizetype n = qsizetype(colors.size());
    if (n == 1) {
        FadeFit fit;
        fit.startColor = fit.endColor = colors[0];
        return fit;
    }

    std::optional<Candidate> best;
    double bestWorst = 0;
    const auto consider = [&](Candidate c) {
        if (best && c.colors.size() > best->colors.size())
            return;
        const double worst = worstOf(c, targets, tolerance);
        if (worst > tolerance)
            return;
        // Fewer stops, then closer; evenly spaced over placed when as good.
        if (best && c.colors.size() == best->colors.size() &&
            (worst > bestWorst || (worst == bestWorst && !c.positions.empty())))
            return;
        best = std::move(c);
        bestWorst = worst;
    };

    consider({Blend::Steps, HueWay::Shorter, {colors.front(), colors.back()}, {}});
    const int maxEven = int(std::min<qsizetype>(n, 16));
    for (int stops = 2; stops <= maxEven; ++stops) {
        if (best && best->colors.size() < size_t(stops))
            break;
        for (const auto &[blend, hue] : curveBlends)
            consider(evenCandidate(blend, hue, stops, colors));
    }
    for (const auto &[blend, hue] : curveBlends) {
        if (blend != Blend::MiniMessage)
            consider(greedyCandidate(blend, hue, targets, colors, tolerance));
    }
    if (!best) {
        // Every character a stop of its own reproduces the colours exactly.
        Candidate every{Blend::Linear, HueWay::Shorter, colors, {}};
        best = std::move(every);
        bestWorst = 0;
    }

    FadeFit fit;
    fit.blend = best->blend;
    fit.hue = best->hue;
    fit.startColor = best->colors.front();
    fit.endColor = best->colors.back();
    for (size_t s = 1; s + 1 < best->colors.size(); ++s) {
        fit.via.emplace_back(best->colors[s], best->positions.empty()
                                                  ? std::nullopt
                                                  : std::optional(best->positions[s]));
    }
    fit.worstDifference = bestWorst;
    return fit;
}
