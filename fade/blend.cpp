#include "fade/blend.h"

#include "fade/oklab.h"

#include <QLatin1StringView>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

using namespace oklab;

// How finely a curve is sampled to find where its channels turn.
constexpr int turnSamples = 4096;

constexpr std::array<const char *, 6> blendNameList = {"steps", "linear", "oklab",
                                                       "oklch", "hsv",    "minimessage"};

// Turning linear light back into 8-bit sRGB is the costly part of an OKLab fade. Code c is the
// rounded one for every value from threshold[c] up to threshold[c + 1], so a coarse index
// followed by a step or two up the thresholds gives the exact code without a power function.
struct SrgbEncoder
{
    // Fine enough that no cell spans more than one threshold: the steepest part of the curve,
    // near black, has 12.92 * 255 codes per unit of light.
    static constexpr int indexSize = 16384;

    SrgbEncoder()
    {
        threshold[0] = -1.0;
        for (int c = 1; c < 256; ++c)
            threshold[c] = srgbToLinear((c - 0.5) / 255.0);
        threshold[256] = 2.0;
        int c = 0;
        for (int i = 0; i <= indexSize; ++i) {
            const double x = double(i) / indexSize;
            while (x >= threshold[c + 1])
                ++c;
            index[i] = std::uint8_t(c);
            Q_ASSERT(i == 0 || double(i + 1) / indexSize < threshold[std::min(c + 2, 256)]);
        }
    }

    int encode(double linear) const
    {
        const double x = std::clamp(linear, 0.0, 1.0);
        const int c = index[int(x * indexSize)];
        return c + int(x >= threshold[c + 1]);
    }

    std::array<double, 257> threshold;
    std::array<std::uint8_t, indexSize + 1> index;
};

const SrgbEncoder &srgbEncoder()
{
    static const SrgbEncoder encoder;
    return encoder;
}

constexpr double pi = 3.14159265358979323846;

// Below this chroma (OKLCh) or saturation (HSV) a colour is grey and its hue means nothing: it
// takes the other colour's hue, as CSS has it, so that a fade from grey keeps one hue.
constexpr double greyChroma = 2e-4;

// The change of hue from one colour to the next, the way asked for (CSS's rules).
double hueChange(double from, double to, double turn, HueWay way)
{
    double change = to - from;
    if (way == HueWay::Shorter) {
        if (change > turn / 2)
            change -= turn;
        else if (change < -turn / 2)
            change += turn;
    } else {
        if (change > 0 && change < turn / 2)
            change -= turn;
        else if (change > -turn / 2 && change <= 0)
            change += turn;
    }
    return change;
}

struct Hsv
{
    double hue; // degrees; none for grey
    double saturation;
    double value;
    bool grey;
};

Hsv hsvOf(RgbColor c)
{
    const double r = c.channel(0) / 255.0, g = c.channel(1) / 255.0, b = c.channel(2) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    const double delta = high - low;
    Hsv hsv{0, high > 0 ? delta / high : 0, high, delta <= 0};
    if (!hsv.grey) {
        if (high == r)
            hsv.hue = 60 * std::fmod((g - b) / delta + 6, 6.0);
        else if (high == g)
            hsv.hue = 60 * ((b - r) / delta + 2);
        else
            hsv.hue = 60 * ((r - g) / delta + 4);
    }
    return hsv;
}

// Fills out[0 .. n - 1] with colorAt(j), working out only the ends of long stretches where
// oneColor(from, to) can tell that the whole stretch has one colour: a long fade is mostly such
// stretches. A stretch it cannot vouch for is halved.
template<typename ColorAt, typename OneColor>
void fillByStretches(qsizetype n, RgbColor *out, const ColorAt &colorAt, const OneColor &oneColor)
{
    struct Stretch
    {
        qsizetype from, to; // inclusive
    };
    std::array<Stretch, 64> pending;
    size_t depth = 0;
    pending[depth++] = {0, n - 1};
    while (depth > 0) {
        const Stretch s = pending[--depth];
        if (s.to - s.from < 16) {
            for (qsizetype j = s.from; j <= s.to; ++j)
                out[j] = colorAt(j);
            continue;
        }
        if (const std::optional<RgbColor> color = oneColor(s.from, s.to)) {
            std::fill(out + s.from, out + s.to + 1, *color);
            continue;
        }
        const qsizetype middle = s.from + (s.to - s.from) / 2;
        pending[depth++] = {middle + 1, s.to};
        pending[depth++] = {s.from, middle};
    }
}

} // namespace

std::optional<std::vector<double>>
resolveStopPositions(const std::vector<std::optional<double>> &positions)
{
    std::vector<double> resolved(positions.size());
    if (positions.empty())
        return resolved;
    std::optional<double> first = positions.front(), last = positions.back();
    if (!first)
        first = 0.0;
    if (!last)
        last = positions.size() > 1 ? 1.0 : *first;
    size_t known = 0; // the last index with a position
    resolved[0] = *first;
    for (size_t i = 1; i < positions.size(); ++i) {
        const std::optional<double> at = i + 1 == positions.size() ? last : positions[i];
        if (!at)
            continue;
        if (*at < resolved[known])
            return std::nullopt;
        // The ones between, evenly.
        for (size_t j = known + 1; j < i; ++j)
            resolved[j] =
                resolved[known] + (*at - resolved[known]) * double(j - known) / double(i - known);
        resolved[i] = *at;
        known = i;
    }
    for (const double at : resolved) {
        if (!(at >= 0.0 && at <= 1.0))
            return std::nullopt;
    }
    return resolved;
}

double clampedPhase(double phase)
{
    return std::isnan(phase) ? 0.0 : std::clamp(phase, -1.0, 1.0);
}

std::optional<Blend> blendFromName(QStringView name)
{
    for (size_t i = 0; i < blendNameList.size(); ++i) {
        if (name == QLatin1StringView(blendNameList[i]))
            return Blend(i);
    }
    return std::nullopt;
}

const char *blendName(Blend blend)
{
    return blendNameList[size_t(blend)];
}

QString blendNames()
{
    QStringList names;
    for (const char *name : blendNameList)
        names << QLatin1StringView(name);
    return names.join(QStringLiteral(", "));
}

ColorRamp::ColorRamp(Blend blend, std::vector<RgbColor> colors,
                     const std::vector<double> &positions, HueWay hue, double phase)
    : m_blend(blend)
    , m_colors(std::move(colors))
{
    Q_ASSERT(m_colors.size() >= 2);
    const size_t segments = m_colors.size() - 1;
    if (m_blend == Blend::MiniMessage) {
        phase = clampedPhase(phase);
        // The tag's own reading of a negative phase: the colours backwards, from 1 + phase.
        if (phase < 0) {
            std::reverse(m_colors.begin(), m_colors.end());
            phase += 1;
        }
        m_shift = phase * double(segments);
    }
    if (positions.size() == m_colors.size() && m_blend != Blend::MiniMessage) {
        // Placed stops: in ten-thousandths of a percent, so that places are still whole numbers.
        m_scale = 1000000;
        for (const double at : positions)
            m_stops.push_back(qsizetype(std::llround(std::clamp(at, 0.0, 1.0) * double(m_scale))));
        m_stops.front() = 0;
        m_stops.back() = m_scale;
    } else {
        m_scale = qsizetype(segments);
        for (size_t s = 0; s <= segments; ++s)
            m_stops.push_back(qsizetype(s));
    }

    switch (m_blend) {
    case Blend::Steps:
    case Blend::Linear:
    case Blend::MiniMessage:
        return;
    case Blend::Oklab:
    case Blend::Oklch:
    case Blend::Hsv:
        break;
    }
    srgbEncoder();
    m_curves.resize(segments);
    for (size_t s = 0; s < segments; ++s) {
        Curve &curve = m_curves[s];
        const RgbColor fromColor = m_colors[s], toColor = m_colors[s + 1];
        if (m_blend == Blend::Oklab) {
            // OKLab's axes are a linear map of the cube roots of the cone responses, so a
            // straight line in OKLab is one in those cube roots, and every linear-light channel
            // along it a cubic polynomial.
            const std::array<double, 3> from = cubeRootLms(fromColor), to = cubeRootLms(toColor);
            // Each cone response along the segment: (a + b u)^3.
            std::array<std::array<double, 4>, 3> cone;
            for (int i = 0; i < 3; ++i) {
                const double a = from[i];
                const double b = to[i] - from[i];
                cone[i] = {a * a * a, 3 * a * a * b, 3 * a * b * b, b * b * b};
            }
            for (int c = 0; c < 3; ++c) {
                for (int p = 0; p < 4; ++p) {
                    curve.channel[c][p] = fromLms[c][0] * cone[0][p] + fromLms[c][1] * cone[1][p] +
                                          fromLms[c][2] * cone[2][p];
                }
            }
            // Where a channel stops rising or falling: the roots of its derivative.
            curve.turnsFound = true;
            for (const std::array<double, 4> &p : curve.channel) {
                const double a = 3 * p[3], b = 2 * p[2], c = p[1];
                if (std::abs(a) < 1e-12) {
                    if (std::abs(b) > 1e-12)
                        curve.turns.push_back({-c / b, -c / b});
                    continue;
                }
                const double discriminant = b * b - 4 * a * c;
                if (discriminant < 0)
                    continue;
                const double root = std::sqrt(discriminant);
                curve.turns.push_back({(-b - root) / (2 * a), (-b - root) / (2 * a)});
                curve.turns.push_back({(-b + root) / (2 * a), (-b + root) / (2 * a)});
            }
        } else if (m_blend == Blend::Oklch) {
            const std::array<double, 3> from = fromSrgb(fromColor), to = fromSrgb(toColor);
            const double fromChroma = std::hypot(from[1], from[2]);
            const double toChroma = std::hypot(to[1], to[2]);
            double fromHue = std::atan2(from[2], from[1]);
            double toHue = std::atan2(to[2], to[1]);
            if (fromChroma < greyChroma)
                fromHue = toChroma < greyChroma ? 0.0 : toHue;
            if (toChroma < greyChroma)
                toHue = fromHue;
            curve.channel[0] = {from[0], to[0] - from[0]};
            curve.channel[1] = {fromChroma, toChroma - fromChroma};
            curve.channel[2] = {fromHue, hueChange(fromHue, toHue, 2 * pi, hue)};
        } else {
            const Hsv from = hsvOf(fromColor), to = hsvOf(toColor);
            double fromHue = from.hue, toHue = to.hue;
            if (from.grey)
                fromHue = to.grey ? 0.0 : toHue;
            if (to.grey)
                toHue = fromHue;
            curve.channel[0] = {fromHue, hueChange(fromHue, toHue, 360.0, HueWay::Shorter)};
            curve.channel[1] = {from.saturation, to.saturation - from.saturation};
            curve.channel[2] = {from.value, to.value - from.value};
        }
    }
}

std::array<double, 3> ColorRamp::curveValues(const Curve &curve, double u) const
{
    std::array<double, 3> values;
    switch (m_blend) {
    case Blend::Oklab:
        for (int c = 0; c < 3; ++c) {
            const std::array<double, 4> &p = curve.channel[c];
            values[c] = ((p[3] * u + p[2]) * u + p[1]) * u + p[0];
        }
        break;
    case Blend::Oklch: {
        const double lightness = curve.channel[0][0] + curve.channel[0][1] * u;
        const double chroma = curve.channel[1][0] + curve.channel[1][1] * u;
        const double hue = curve.channel[2][0] + curve.channel[2][1] * u;
        const double lab[3] = {lightness, chroma * std::cos(hue), chroma * std::sin(hue)};
        double cone[3];
        for (int i = 0; i < 3; ++i) {
            const double root =
                fromLab[i][0] * lab[0] + fromLab[i][1] * lab[1] + fromLab[i][2] * lab[2];
            cone[i] = root * root * root;
        }
        for (int c = 0; c < 3; ++c)
            values[c] = fromLms[c][0] * cone[0] + fromLms[c][1] * cone[1] + fromLms[c][2] * cone[2];
        break;
    }
    case Blend::Hsv: {
        const double hue = std::fmod(
            std::fmod(curve.channel[0][0] + curve.channel[0][1] * u, 360.0) + 360.0, 360.0);
        const double saturation = curve.channel[1][0] + curve.channel[1][1] * u;
        const double value = curve.channel[2][0] + curve.channel[2][1] * u;
        // Each channel: value less the part of it that the hue's distance from the channel's
        // own hue takes away.
        for (int c = 0; c < 3; ++c) {
            const double k = std::fmod((c == 0 ? 5.0 : c == 1 ? 3.0 : 1.0) + hue / 60.0, 6.0);
            values[c] = value - value * saturation * std::clamp(std::min(k, 4.0 - k), 0.0, 1.0);
        }
        break;
    }
    case Blend::Steps:
    case Blend::Linear:
    case Blend::MiniMessage:
        values = {};
        break;
    }
    return values;
}

RgbColor ColorRamp::curveColor(const Curve &curve, double u) const
{
    const std::array<double, 3> values = curveValues(curve, u);
    int code[3];
    if (m_blend == Blend::Hsv) {
        for (int c = 0; c < 3; ++c)
            code[c] = int(std::floor(std::clamp(values[c], 0.0, 1.0) * 255.0 + 0.5));
    } else {
        const SrgbEncoder &encoder = srgbEncoder();
        for (int c = 0; c < 3; ++c)
            code[c] = encoder.encode(values[c]);
    }
    return RgbColor(std::uint8_t(code[0]), std::uint8_t(code[1]), std::uint8_t(code[2]));
}

const ColorRamp::Curve &ColorRamp::curveWithTurns(qsizetype segment) const
{
    Curve &curve = m_curves[size_t(segment)];
    if (!curve.turnsFound) {
        findTurns(curve);
        curve.turnsFound = true;
    }
    return curve;
}

void ColorRamp::findTurns(Curve &curve) const
{
    // Fine enough that a channel turns at most once between two samples: each channel is a
    // smooth curve (or, for HSV, a few straight pieces) across at most a turn of the hue.
    constexpr int samples = turnSamples;
    std::array<double, 3> before = curveValues(curve, 0.0);
    std::array<int, 3> direction{}; // the last rise (1) or fall (-1) seen
    std::array<double, 3> since{};  // where that direction was last seen
    for (int i = 1; i <= samples; ++i) {
        const double u = double(i) / samples;
        const std::array<double, 3> now = curveValues(curve, u);
        for (int c = 0; c < 3; ++c) {
            const double change = now[c] - before[c];
            const int d = change > 1e-15 ? 1 : change < -1e-15 ? -1 : 0;
            if (d == 0)
                continue;
            if (direction[c] != 0 && d != direction[c])
                curve.turns.push_back({since[c] - 1.0 / samples, u});
            direction[c] = d;
            since[c] = u;
        }
        before = now;
    }
}

RgbColor ColorRamp::colorAt(qsizetype count, qsizetype k) const
{
    RgbColor c;
    colorsAt(count, k, 1, &c);
    return c;
}

void ColorRamp::colorsAt(qsizetype count, qsizetype first, qsizetype n, RgbColor *out) const
{
    if (n <= 0)
        return;
    // A phase moves even a single character's colour.
    if (count < 2 && m_blend != Blend::MiniMessage) {
        std::fill_n(out, n, m_colors.front());
        return;
    }
    switch (m_blend) {
    case Blend::Steps:
        fillSteps(count - 1, first, n, out);
        break;
    case Blend::Linear:
        fillLinear(count - 1, first, n, out);
        break;
    case Blend::Oklab:
    case Blend::Oklch:
    case Blend::Hsv:
        fillCurve(count - 1, first, n, out);
        break;
    case Blend::MiniMessage:
        fillMiniMessage(count, first, n, out);
        break;
    }
}

ColorRamp::Place ColorRamp::placeOf(qsizetype k, qsizetype gaps) const
{
    // The last stop at or before the position: with two stops in one place, the later one.
    const qsizetype scaled = k * m_scale;
    const auto after =
        std::upper_bound(m_stops.begin(), m_stops.end(), scaled,
                         [gaps](qsizetype at, qsizetype stop) { return at < stop * gaps; });
    const qsizetype segment = qsizetype(after - m_stops.begin()) - 1;
    const qsizetype segments = qsizetype(m_stops.size()) - 1;
    if (segment >= segments)
        return {segments, 0, 0};
    return {segment, scaled - m_stops[size_t(segment)] * gaps,
            (m_stops[size_t(segment) + 1] - m_stops[size_t(segment)]) * gaps};
}

void ColorRamp::fillSteps(qsizetype gaps, qsizetype first, qsizetype n, RgbColor *out) const
{
    // The classic rule within each stretch between two colours: the stretch's whole difference
    // over its characters, truncated toward zero, so that no stretch overshoots its next colour.
    // A stretch runs from the first character at or after its colour to the first at or after
    // the next one's, which gets that colour exactly; without stops it is the whole fade.
    const size_t segments = m_colors.size() - 1;
    const auto startOf = [&](size_t s) { return (m_stops[s] * gaps + m_scale - 1) / m_scale; };
    size_t s = 0;
    qsizetype from = 0;
    qsizetype start[3], step[3];
    bool known = false;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype k = first + i;
        // The last stretch that starts at or before k; the last character ends the last
        // stretch that has characters.
        while (s + 1 < segments && startOf(s + 1) <= k && startOf(s + 1) < gaps) {
            ++s;
            known = false;
        }
        if (!known) {
            from = startOf(s);
            const qsizetype length = startOf(s + 1) - from;
            for (int c = 0; c < 3; ++c) {
                start[c] = m_colors[s].channel(c);
                const qsizetype to = m_colors[s + 1].channel(c);
                step[c] = start[c] > to ? -((start[c] - to) / length) : (to - start[c]) / length;
            }
            known = true;
        }
        const qsizetype j = k - from;
        out[i] =
            RgbColor(std::uint8_t(start[0] + j * step[0]), std::uint8_t(start[1] + j * step[1]),
                     std::uint8_t(start[2] + j * step[2]));
    }
}

void ColorRamp::fillLinear(qsizetype gaps, qsizetype first, qsizetype n, RgbColor *out) const
{
    // A channel at rem / length of the way from c to c + d is round(c + d * rem / length), that
    // is floor((2 * (c * length + d * rem) + length) / (2 * length)). Within a segment the
    // numerator grows by the same amount at every position, so the quotient is carried along, as
    // a line is drawn on a raster, with no division per character.
    qsizetype i = 0;
    while (i < n) {
        const Place place = placeOf(first + i, gaps);
        if (place.length == 0) {
            out[i++] = m_colors[size_t(place.segment)];
            continue;
        }
        const RgbColor from = m_colors[size_t(place.segment)];
        const RgbColor to = m_colors[size_t(place.segment) + 1];
        const qsizetype den = 2 * place.length;
        // Positions left in this segment, this one included.
        const qsizetype inSegment = (place.length - place.rem + m_scale - 1) / m_scale;
        const qsizetype run = std::min(inSegment, n - i);
        qsizetype q[3], r[3], stepQ[3], stepR[3];
        for (int c = 0; c < 3; ++c) {
            const qsizetype base = from.channel(c);
            const qsizetype d = to.channel(c) - base;
            const qsizetype num = 2 * (base * place.length + d * place.rem) + place.length;
            q[c] = num / den;
            r[c] = num % den;
            const qsizetype inc = 2 * d * m_scale;
            stepQ[c] = inc >= 0 ? inc / den : -((-inc + den - 1) / den);
            stepR[c] = inc - stepQ[c] * den;
        }
        for (qsizetype j = 0; j < run; ++j) {
            out[i + j] = RgbColor(std::uint8_t(q[0]), std::uint8_t(q[1]), std::uint8_t(q[2]));
            for (int c = 0; c < 3; ++c) {
                q[c] += stepQ[c];
                r[c] += stepR[c];
                if (r[c] >= den) {
                    r[c] -= den;
                    ++q[c];
                }
            }
        }
        i += run;
    }
}

void ColorRamp::fillCurve(qsizetype gaps, qsizetype first, qsizetype n, RgbColor *out) const
{
    qsizetype i = 0;
    while (i < n) {
        const Place place = placeOf(first + i, gaps);
        // The ends and the stops are given exactly, not through the round trip.
        if (place.length == 0 || place.rem == 0) {
            out[i++] = m_colors[size_t(place.segment)];
            continue;
        }
        const qsizetype inSegment = (place.length - place.rem + m_scale - 1) / m_scale;
        const qsizetype run = std::min(inSegment, n - i);
        const double perLength = 1.0 / double(place.length);
        const auto uOf = [&](qsizetype j) { return double(place.rem + j * m_scale) * perLength; };
        // Finding the turns samples the curve turnSamples times: a shorter run is cheaper worked
        // out character by character, and a re-fit tries many short ones.
        if (run <= turnSamples) {
            const Curve &curve = m_curves[size_t(place.segment)];
            for (qsizetype j = 0; j < run; ++j)
                out[i + j] = curveColor(curve, uOf(j));
            i += run;
            continue;
        }
        const Curve &curve = curveWithTurns(place.segment);

        // Codes rise with each channel, so where every channel runs one way across a stretch and
        // both ends have one colour, so has everything between.
        fillByStretches(
            run, out + i, [&](qsizetype j) { return curveColor(curve, uOf(j)); },
            [&](qsizetype from, qsizetype to) -> std::optional<RgbColor> {
                const double uLow = uOf(from), uHigh = uOf(to);
                const RgbColor low = curveColor(curve, uLow);
                if (low != curveColor(curve, uHigh))
                    return std::nullopt;
                const bool turns = std::any_of(
                    curve.turns.begin(), curve.turns.end(),
                    [&](const std::array<double, 2> &t) { return t[1] >= uLow && t[0] <= uHigh; });
                return turns ? std::nullopt : std::optional(low);
            });
        i += run;
    }
}

void ColorRamp::fillMiniMessage(qsizetype count, qsizetype first, qsizetype n, RgbColor *out) const
{
    // As the server works it out: character k stands k * (colours - 1) / (count - 1) colours
    // along, plus the phase's shift, in double precision; past the last colour the places wrap
    // round to the first. Between the colour below and the one above, each channel is
    // a + t * (b - a) in single precision, rounded half up.
    const qsizetype colors = qsizetype(m_colors.size());
    const double perCharacter = count < 2 ? 0.0 : double(colors - 1) / double(count - 1);
    // below is the colour below the place, counted before the places wrap round: a stretch
    // whose ends share it lies between one pair of colours.
    const auto colorOf = [&](qsizetype k, qsizetype &below) {
        const double position = double(k) * perCharacter + m_shift;
        below = qsizetype(std::floor(position));
        const qsizetype low = below % colors;
        const qsizetype high = qsizetype(std::ceil(position)) % colors;
        const float t = std::clamp(float(position) - float(below), 0.0f, 1.0f);
        int code[3];
        for (int c = 0; c < 3; ++c) {
            const int a = m_colors[size_t(low)].channel(c);
            const int b = m_colors[size_t(high)].channel(c);
            const float change = t * float(b - a);
            const float value = float(a) + change;
            code[c] = int(std::floor(double(value) + 0.5));
        }
        return RgbColor(std::uint8_t(code[0]), std::uint8_t(code[1]), std::uint8_t(code[2]));
    };
    // Within one pair of colours every channel runs one way, so a stretch whose ends share both
    // the pair and the colour has that colour throughout.
    fillByStretches(
        n, out,
        [&](qsizetype j) {
            qsizetype below = 0;
            return colorOf(first + j, below);
        },
        [&](qsizetype from, qsizetype to) -> std::optional<RgbColor> {
            qsizetype belowFrom = 0, belowTo = 0;
            const RgbColor a = colorOf(first + from, belowFrom);
            const RgbColor b = colorOf(first + to, belowTo);
            return a == b && belowFrom == belowTo ? std::optional(a) : std::nullopt;
        });
}
