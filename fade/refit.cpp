#include "fade/refit.h"

#include "fade/oklab.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Targets = std::vector<ReadColor>;

struct Candidate
{
    Blend blend;
    HueWay hue;
    std::vector<RgbColor> colors;
    std::vector<double> positions; // empty: evenly spaced
};

// The colours to fit. Their OKLab coordinates, and those of the fade's colours, are kept in a
// small cache: a fade's neighbouring characters have mostly the same colours, and only the
// colours that differ from their targets need them.
class TargetColors
{
public:
    explicit TargetColors(const Targets &targets)
        : m_targets(targets)
    {
        m_cache.fill(Cached{RgbColor::fromRgb(0), oklab::fromSrgb(RgbColor::fromRgb(0))});
    }

    qsizetype size() const { return qsizetype(m_targets.size()); }
    const ReadColor &operator[](size_t k) const { return m_targets[k]; }

    // How far colour c is from target k, which has a colour.
    double distance(RgbColor c, size_t k) const
    {
        if (c == *m_targets[k])
            return 0;
        const std::array<double, 3> lab = labOf(c);
        return oklab::difference(lab, labOf(*m_targets[k]));
    }

private:
    struct Cached
    {
        RgbColor color;
        std::array<double, 3> lab;
    };

    const std::array<double, 3> &labOf(RgbColor c) const
    {
        const std::uint32_t rgb = c.rgb();
        Cached &slot = m_cache[(rgb ^ rgb >> 11 ^ rgb >> 17) % m_cache.size()];
        if (slot.color != c)
            slot = Cached{c, oklab::fromSrgb(c)};
        return slot.lab;
    }

    const Targets &m_targets;
    mutable std::array<Cached, 4096> m_cache;
};

// The largest distance between the fade's colours at positions first .. last of count and the
// targets; it stops counting once past limit.
double worstOver(const ColorRamp &ramp, qsizetype count, qsizetype first, qsizetype last,
                 const TargetColors &targets, qsizetype offset, double limit)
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
            worst = std::max(worst, targets.distance(block[size_t(j)], size_t(offset + k + j)));
            if (worst > limit)
                return worst;
        }
    }
    return worst;
}

double worstOf(const Candidate &c, const TargetColors &targets, double limit)
{
    const ColorRamp ramp(c.blend, c.colors, c.positions, c.hue, 0);
    const qsizetype n = targets.size();
    return worstOver(ramp, n, 0, n - 1, targets, 0, limit);
}

// Each character's colour, those without one taking their neighbour's, so any can be a stop.
// Where every character has a colour, as in a fade this tool wrote, they are the targets
// themselves: a long line's colours are not copied.
class FilledColors
{
public:
    explicit FilledColors(const Targets &targets)
        : m_targets(targets)
    {
        if (std::all_of(targets.begin(), targets.end(), [](const auto &t) { return t; }))
            return;
        const auto first =
            std::find_if(targets.begin(), targets.end(), [](const auto &t) { return t; });
        ReadColor last = *first;
        m_filled.resize(targets.size());
        for (size_t k = 0; k < targets.size(); ++k) {
            last = targets[k] ? targets[k] : last;
            m_filled[k] = *last;
        }
    }

    size_t size() const { return m_targets.size(); }
    RgbColor operator[](size_t k) const { return m_filled.empty() ? *m_targets[k] : m_filled[k]; }
    RgbColor front() const { return (*this)[0]; }
    RgbColor back() const { return (*this)[size() - 1]; }
    std::vector<RgbColor> all() const
    {
        std::vector<RgbColor> colors(size());
        for (size_t k = 0; k < size(); ++k)
            colors[k] = (*this)[k];
        return colors;
    }

private:
    const Targets &m_targets;
    std::vector<RgbColor> m_filled; // empty: every target has a colour
};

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
Candidate evenCandidate(Blend blend, HueWay hue, int stops, const FilledColors &colors,
                        std::vector<bool> &onCharacter)
{
    const qsizetype n = qsizetype(colors.size());
    Candidate c{blend, hue, {}, {}};
    onCharacter.assign(size_t(stops), true);
    double previous = 0;
    for (int s = 0; s < stops; ++s) {
        const qsizetype scaled = qsizetype(s) * (n - 1);
        if (scaled % (stops - 1) == 0) {
            c.colors.push_back(colors[size_t(scaled / (stops - 1))]);
            previous = double(scaled / (stops - 1));
            continue;
        }
        onCharacter[size_t(s)] = false;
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

// How far a candidate's colours are from the targets over positions first .. last, as a sum
// that changes with every step of a channel, so that a stop can be moved towards the targets.
qint64 squaredError(const Candidate &c, const TargetColors &targets, qsizetype first,
                    qsizetype last)
{
    const ColorRamp ramp(c.blend, c.colors, c.positions, c.hue, 0);
    const qsizetype n = targets.size();
    // A long stretch is judged by evenly spread characters of it: the stop is only moved
    // towards the targets here, and the whole fade is checked afterwards.
    constexpr qsizetype mostSamples = 4096;
    const qsizetype length = last - first + 1;
    const qsizetype stride = (length + mostSamples - 1) / mostSamples;
    std::vector<RgbColor> out(static_cast<size_t>(stride == 1 ? length : 0));
    if (stride == 1)
        ramp.colorsAt(n, first, length, out.data());
    qint64 sum = 0;
    for (qsizetype k = first; k <= last; k += stride) {
        const auto &target = targets[size_t(k)];
        if (!target)
            continue;
        const RgbColor color = stride == 1 ? out[size_t(k - first)] : ramp.colorAt(n, k);
        for (int ch = 0; ch < 3; ++ch) {
            const qint64 d = color.channel(ch) - target->channel(ch);
            sum += d * d;
        }
    }
    return sum;
}

// A stop between two characters is only estimated along a straight line in sRGB, which the
// curved blends do not follow: each of its channels is moved a step at a time while the
// characters on either side of it come nearer.
void refineStops(Candidate &c, const std::vector<bool> &onCharacter, const TargetColors &targets)
{
    const qsizetype n = qsizetype(targets.size());
    const qsizetype gaps = qsizetype(c.colors.size()) - 1;
    // Neighbouring stops share a segment, so each is moved again after the other.
    for (int round = 0; round < 3; ++round)
        for (size_t s = 0; s < c.colors.size(); ++s) {
            if (onCharacter[s])
                continue;
            const qsizetype first = (qsizetype(s) - 1) * (n - 1) / gaps;
            const qsizetype last =
                std::min(n - 1, ((qsizetype(s) + 1) * (n - 1) + gaps - 1) / gaps);
            qint64 error = squaredError(c, targets, first, last);
            for (int pass = 0; pass < 48 && error > 0; ++pass) {
                bool moved = false;
                for (int ch = 0; ch < 3; ++ch) {
                    for (const int step : {1, -1}) {
                        const int value = c.colors[s].channel(ch) + step;
                        if (value < 0 || value > 255)
                            continue;
                        const RgbColor was = c.colors[s];
                        const int shift = 16 - 8 * ch;
                        c.colors[s] = RgbColor::fromRgb((was.rgb() & ~(0xFFu << shift)) |
                                                        std::uint32_t(value) << shift);
                        const qint64 e = squaredError(c, targets, first, last);
                        if (e < error) {
                            error = e;
                            moved = true;
                            break;
                        }
                        c.colors[s] = was;
                    }
                }
                if (!moved)
                    break;
            }
        }
}

// Whether the fade's colours at a few places inside first .. last are the targets': most
// segments that are not exact are told by one of them, without working out the others. The
// largest distance found is added to worst.
bool samplesMatch(const ColorRamp &ramp, qsizetype count, const TargetColors &targets,
                  qsizetype offset, double &worst)
{
    bool match = true;
    for (const qsizetype k : {count / 2, count / 4, count - 1 - count / 4}) {
        if (!targets[size_t(offset + k)])
            continue;
        const double d = targets.distance(ramp.colorAt(count, k), size_t(offset + k));
        worst = std::max(worst, d);
        match = match && d == 0;
    }
    return match;
}

// Stops on characters, each segment as long as it still fits: found by doubling, then halving.
// None once it takes more than most colours, when it could no longer win.
std::optional<Candidate> greedyCandidate(Blend blend, HueWay hue, const TargetColors &targets,
                                         const FilledColors &colors, double tolerance, size_t most)
{
    const qsizetype n = qsizetype(colors.size());
    const auto fits = [&](qsizetype i, qsizetype j) {
        const ColorRamp ramp(blend, {colors[size_t(i)], colors[size_t(j)]}, {}, hue, 0);
        return worstOver(ramp, j - i + 1, 0, j - i, targets, i, tolerance) <= tolerance;
    };
    std::vector<qsizetype> at{0};
    qsizetype i = 0;
    while (i < n - 1 && tolerance == 0) {
        // An exact segment ends on a character whose rounded colour lies on the curve, and
        // shorter ones may end off it: every end is tried until the colours are far off.
        constexpr double farOff = 0.05;
        qsizetype good = i + 1;
        for (qsizetype j = i + 2; j < n; ++j) {
            const ColorRamp ramp(blend, {colors[size_t(i)], colors[size_t(j)]}, {}, hue, 0);
            double worst = 0;
            if (samplesMatch(ramp, j - i + 1, targets, i, worst))
                worst = worstOver(ramp, j - i + 1, 0, j - i, targets, i, farOff);
            if (worst == 0)
                good = j;
            else if (worst > farOff)
                break;
        }
        at.push_back(good);
        i = good;
        if (at.size() > most)
            return std::nullopt;
    }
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
        if (at.size() > most)
            return std::nullopt;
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

// A candidate and its largest distance from the targets.
struct Found
{
    Candidate candidate;
    double worst;
};

FadeFit fitOf(const Candidate &chosen, double worst)
{
    FadeFit fit;
    fit.blend = chosen.blend;
    fit.hue = chosen.hue;
    fit.startColor = chosen.colors.front();
    fit.endColor = chosen.colors.back();
    for (size_t s = 1; s + 1 < chosen.colors.size(); ++s) {
        fit.via.emplace_back(chosen.colors[s], chosen.positions.empty()
                                                   ? std::nullopt
                                                   : std::optional(chosen.positions[s]));
    }
    fit.worstDifference = worst;
    return fit;
}

// Only a candidate near enough is worth moving its stops for (those between characters, as
// onCharacter tells); its largest distance from the targets once moved.
double settle(Candidate &c, const std::vector<bool> *onCharacter, const TargetColors &targets,
              double nearEnough, double tolerance)
{
    double worst = worstOf(c, targets, nearEnough);
    if (worst > 0 && worst <= nearEnough && onCharacter) {
        refineStops(c, *onCharacter, targets);
        worst = worstOf(c, targets, tolerance);
    }
    return worst;
}

// A long line's fade, found on evenly spread characters of it and then checked on all: the
// blend and the stops' places from the sample, the stops' colours from the line itself. None
// when that fade does not give the line's colours within tolerance.
std::optional<FadeFit> refitFromSample(const Targets &targets, const TargetColors &targetColors,
                                       const FilledColors &colors, double tolerance)
{
    const qsizetype n = qsizetype(colors.size());
    // Every stride-th character, a stride that divides the line where one of about a thousand
    // does: its characters then stand exactly where the sample's do in a fade of its own length,
    // so the sample of a fade is that fade.
    qsizetype stride = 0;
    for (qsizetype d = (n - 2) / 1024 + 1; d <= (n - 1) / 256 && !stride; ++d)
        stride = (n - 1) % d == 0 ? d : 0;
    const qsizetype samples = stride ? (n - 1) / stride + 1 : 1025;
    const auto sampled = [&](qsizetype i) {
        return stride ? i * stride : i * (n - 1) / (samples - 1);
    };
    Targets sample(static_cast<size_t>(samples));
    for (qsizetype i = 0; i < samples; ++i)
        sample[size_t(i)] = targets[size_t(sampled(i))];
    const std::optional<FadeFit> found = refitColors(sample, tolerance);
    if (!found)
        return std::nullopt;

    const int stops = int(found->via.size()) + 2;
    const bool placed = std::any_of(found->via.begin(), found->via.end(),
                                    [](const ColorStop &stop) { return stop.position; });
    constexpr double nearEnough = 0.1;
    Candidate c{found->blend, found->hue, {}, {}};
    std::vector<bool> onCharacter;
    if (found->blend == Blend::Steps && stops == 2) {
        c.colors = {colors.front(), colors.back()};
    } else if (!placed) {
        // The sample's blend first, then the others, whose colours may differ from it only in
        // their rounding; a stop between characters is moved from the line's estimate and,
        // in the sample's blend, from where the sample's was found. The first exact fit wins,
        // else the closest.
        std::optional<Found> closest;
        const auto tryCandidate = [&](Candidate candidate) {
            const double worst =
                settle(candidate, &onCharacter, targetColors, nearEnough, tolerance);
            if (!closest || worst < closest->worst)
                closest = Found{std::move(candidate), worst};
            return worst == 0;
        };
        std::vector<std::pair<Blend, HueWay>> blends{{found->blend, found->hue}};
        for (const auto &blend : curveBlends) {
            if (blend != blends.front())
                blends.push_back(blend);
        }
        for (const auto &[blend, hue] : blends) {
            Candidate estimate = evenCandidate(blend, hue, stops, colors, onCharacter);
            Candidate fromSample = estimate;
            for (int s = 1; s + 1 < stops; ++s) {
                if (!onCharacter[size_t(s)])
                    fromSample.colors[size_t(s)] = found->via[size_t(s - 1)].color;
            }
            const bool differs = fromSample.colors != estimate.colors;
            if (tryCandidate(std::move(estimate)) ||
                (blend == found->blend && differs && tryCandidate(std::move(fromSample))))
                break;
        }
        if (closest->worst > tolerance)
            return std::nullopt;
        return fitOf(closest->candidate, closest->worst);
    } else {
        // The sample's stops stand on its characters: on the line's at the same places.
        std::vector<qsizetype> at{0};
        for (const ColorStop &stop : found->via)
            at.push_back(sampled(std::llround(stop.position.value_or(0) * double(samples - 1))));
        at.push_back(n - 1);
        for (const qsizetype k : at) {
            c.colors.push_back(colors[size_t(k)]);
            c.positions.push_back(double(k) / double(n - 1));
        }
    }
    const double worst = settle(c, onCharacter.empty() ? nullptr : &onCharacter, targetColors,
                                nearEnough, tolerance);
    if (worst > tolerance)
        return std::nullopt;
    return fitOf(c, worst);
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
    const FilledColors colors(targets);
    const TargetColors targetColors(targets);
    const qsizetype n = qsizetype(colors.size());
    if (n == 1) {
        FadeFit fit;
        fit.startColor = fit.endColor = colors[0];
        return fit;
    }
    // A long line is re-fit on a sample first; only a line that fade does not fit is tried whole.
    constexpr qsizetype sampledFrom = 16384;
    if (n >= sampledFrom) {
        if (std::optional<FadeFit> fit = refitFromSample(targets, targetColors, colors, tolerance))
            return fit;
    }

    // Every candidate within tolerance is kept; the fewest stops win, and an exact fit wins
    // over a closer-stopped one unless it takes many more stops: text this tool wrote is found
    // as it was made.
    std::optional<Found> best, exact;
    const auto better = [](const std::optional<Found> &now, const Candidate &c, double worst) {
        if (!now)
            return true;
        const size_t have = now->candidate.colors.size(), stops = c.colors.size();
        if (stops != have)
            return stops < have;
        return worst < now->worst ||
               (worst == now->worst && c.positions.empty() && !now->candidate.positions.empty());
    };
    constexpr size_t exactAllowance = 8; // colours an exact fit may take beyond the closest
    const auto consider = [&](Candidate c, const std::vector<bool> *onCharacter = nullptr) {
        // Only a candidate near enough is worth moving its stops for; one with more colours than
        // the best can win only by being exact, which a stop moved a step or two makes of a
        // close one.
        const size_t colorCount = c.colors.size();
        // Beside an exact fit, only an exact one of fewer colours wins, or one of as many whose
        // stops are evenly spaced where the exact one's are not.
        if (exact && (colorCount > exact->candidate.colors.size() ||
                      (colorCount == exact->candidate.colors.size() &&
                       !(c.positions.empty() && !exact->candidate.positions.empty()))))
            return;
        const bool onlyExact = best && colorCount > best->candidate.colors.size();
        const double worst =
            settle(c, onCharacter, targetColors, onlyExact ? 0.03 : 0.1, tolerance);
        if (worst > tolerance)
            return;
        if (worst == 0 && better(exact, c, worst))
            exact = Found{c, worst};
        if (better(best, c, worst))
            best = Found{std::move(c), worst};
    };

    consider({Blend::Steps, HueWay::Shorter, {colors.front(), colors.back()}, {}});
    const int maxEven = int(std::min<qsizetype>(n, 16));
    std::vector<bool> onCharacter;
    for (int stops = 2; stops <= maxEven; ++stops) {
        if ((exact && exact->candidate.colors.size() < size_t(stops)) ||
            (best && best->candidate.colors.size() + exactAllowance < size_t(stops)))
            break;
        for (const auto &[blend, hue] : curveBlends)
            consider(evenCandidate(blend, hue, stops, colors, onCharacter), &onCharacter);
    }
    // Stops on characters: a fit can win only with as few colours as the best, or, exact, with
    // fewer than the exact fit found and few enough beside the best. Two colours on characters
    // are the even fit of two, already tried.
    const auto mostColors = [&](bool exactOnly) {
        size_t most = exact ? exact->candidate.colors.size() - 1 : size_t(n);
        if (best)
            most = std::min(most, best->candidate.colors.size() + (exactOnly ? exactAllowance : 0));
        return most > 2 ? most : 0;
    };
    for (const auto &[blend, hue] : curveBlends) {
        if (blend == Blend::MiniMessage)
            continue;
        if (const size_t most = mostColors(false)) {
            if (std::optional<Candidate> c =
                    greedyCandidate(blend, hue, targetColors, colors, tolerance, most))
                consider(std::move(*c));
        }
        // Trying every end is quadratic: only for lines of a usual length.
        constexpr qsizetype longestExact = 1024;
        if (tolerance > 0 && n <= longestExact) {
            if (const size_t most = mostColors(true)) {
                if (std::optional<Candidate> c =
                        greedyCandidate(blend, hue, targetColors, colors, 0, most))
                    consider(std::move(*c));
            }
        }
    }
    if (exact && exact->candidate.colors.size() <= best->candidate.colors.size() + exactAllowance)
        best = exact;
    if (!best) {
        // Every character a stop of its own reproduces the colours exactly.
        best = Found{Candidate{Blend::Linear, HueWay::Shorter, colors.all(), {}}, 0};
    }
    return fitOf(best->candidate, best->worst);
}
