#include "blend.h"

#include <QLatin1StringView>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::array<const char *, 3> blendNames = {"steps", "linear", "oklab"};

int channel(ColorValue c, int i)
{
    return int((c >> (8 * i)) & 0xFF);
}

double srgbToLinear(double encoded)
{
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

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

// Björn Ottosson's matrices: linear sRGB to cone responses, and cone responses back to linear
// sRGB. The OKLab axes are a linear map of the cube roots of the cone responses, so a straight
// line in OKLab is a straight line in those cube roots, and every linear-light channel along it a
// cubic polynomial.
constexpr double toLms[3][3] = {
    {0.4122214708, 0.5363325363, 0.0514459929},
    {0.2119034982, 0.6806995451, 0.1073969566},
    {0.0883024619, 0.2817188376, 0.6299787005},
};
constexpr double fromLms[3][3] = {
    {4.0767416621, -3.3077115913, 0.2309699292},
    {-1.2684380046, 2.6097574011, -0.3413193965},
    {-0.0041960863, -0.7034186147, 1.7076147010},
};

std::array<double, 3> cubeRootLms(ColorValue c)
{
    std::array<double, 3> rgb;
    for (int i = 0; i < 3; ++i)
        rgb[i] = srgbToLinear(channel(c, i) / 255.0);
    std::array<double, 3> lms;
    for (int i = 0; i < 3; ++i)
        lms[i] = std::cbrt(toLms[i][0] * rgb[0] + toLms[i][1] * rgb[1] + toLms[i][2] * rgb[2]);
    return lms;
}

// Which segment position k lies in, and how far into it: k * segments = segment * gaps + rem.
struct Place
{
    qsizetype segment;
    qsizetype rem;
};

Place placeOf(qsizetype k, qsizetype segments, qsizetype gaps)
{
    const qsizetype scaled = k * segments;
    return {scaled / gaps, scaled % gaps};
}

} // namespace

std::optional<Blend> blendFromName(QStringView name)
{
    for (size_t i = 0; i < blendNames.size(); ++i) {
        if (name == QLatin1StringView(blendNames[i]))
            return Blend(i);
    }
    return std::nullopt;
}

const char *blendName(Blend blend)
{
    return blendNames[size_t(blend)];
}

ColorRamp::ColorRamp(Blend blend, std::vector<ColorValue> colors)
    : m_blend(blend)
    , m_colors(std::move(colors))
{
    Q_ASSERT(m_colors.size() >= 2);
    for (ColorValue &c : m_colors)
        c &= 0xFFFFFF;
    if (m_blend == Blend::Steps) {
        m_colors = {m_colors.front(), m_colors.back()};
    } else if (m_blend == Blend::Oklab) {
        srgbEncoder();
        m_oklab.resize(m_colors.size() - 1);
        std::array<double, 3> from = cubeRootLms(m_colors[0]);
        for (size_t s = 0; s + 1 < m_colors.size(); ++s) {
            const std::array<double, 3> to = cubeRootLms(m_colors[s + 1]);
            // Each cone response along the segment: (a + b u)^3.
            std::array<std::array<double, 4>, 3> cone;
            for (int i = 0; i < 3; ++i) {
                const double a = from[i];
                const double b = to[i] - from[i];
                cone[i] = {a * a * a, 3 * a * a * b, 3 * a * b * b, b * b * b};
            }
            for (int c = 0; c < 3; ++c) {
                for (int p = 0; p < 4; ++p) {
                    m_oklab[s].channel[c][p] = fromLms[c][0] * cone[0][p] +
                                               fromLms[c][1] * cone[1][p] +
                                               fromLms[c][2] * cone[2][p];
                }
            }
            // Where a channel stops rising or falling: the roots of its derivative.
            for (const std::array<double, 4> &p : m_oklab[s].channel) {
                const double a = 3 * p[3], b = 2 * p[2], c = p[1];
                if (std::abs(a) < 1e-12) {
                    if (std::abs(b) > 1e-12)
                        m_oklab[s].turns.push_back(-c / b);
                    continue;
                }
                const double discriminant = b * b - 4 * a * c;
                if (discriminant < 0)
                    continue;
                const double root = std::sqrt(discriminant);
                m_oklab[s].turns.push_back((-b - root) / (2 * a));
                m_oklab[s].turns.push_back((-b + root) / (2 * a));
            }
            from = to;
        }
    }
}

ColorValue ColorRamp::colorAt(qsizetype count, qsizetype k) const
{
    ColorValue c;
    colorsAt(count, k, 1, &c);
    return c;
}

void ColorRamp::colorsAt(qsizetype count, qsizetype first, qsizetype n, ColorValue *out) const
{
    if (n <= 0)
        return;
    if (count < 2) {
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
        fillOklab(count - 1, first, n, out);
        break;
    }
}

void ColorRamp::fillSteps(qsizetype gaps, qsizetype first, qsizetype n, ColorValue *out) const
{
    // The classic rule: the whole difference over the gaps, truncated toward zero, so the fade
    // never overshoots the end colour.
    qsizetype start[3], step[3];
    for (int c = 0; c < 3; ++c) {
        start[c] = channel(m_colors.front(), c);
        const qsizetype to = channel(m_colors.back(), c);
        step[c] = start[c] > to ? -((start[c] - to) / gaps) : (to - start[c]) / gaps;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype k = first + i;
        out[i] =
            rgbColor(std::uint8_t(start[0] + k * step[0]), std::uint8_t(start[1] + k * step[1]),
                     std::uint8_t(start[2] + k * step[2]));
    }
}

void ColorRamp::fillLinear(qsizetype gaps, qsizetype first, qsizetype n, ColorValue *out) const
{
    // A channel at rem / gaps of the way from c to c + d is round(c + d * rem / gaps), that is
    // floor((2 * (c * gaps + d * rem) + gaps) / (2 * gaps)). Within a segment the numerator grows
    // by the same amount at every position, so the quotient is carried along, as a line is drawn
    // on a raster, with no division per character.
    const qsizetype segments = qsizetype(m_colors.size()) - 1;
    const qsizetype den = 2 * gaps;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype k = first + i;
        const Place place = placeOf(k, segments, gaps);
        if (place.segment >= segments) {
            out[i++] = m_colors.back();
            continue;
        }
        const ColorValue from = m_colors[size_t(place.segment)];
        const ColorValue to = m_colors[size_t(place.segment) + 1];
        // Positions left in this segment, this one included.
        const qsizetype inSegment = (gaps - place.rem + segments - 1) / segments;
        const qsizetype run = std::min(inSegment, n - i);
        qsizetype q[3], r[3], stepQ[3], stepR[3];
        for (int c = 0; c < 3; ++c) {
            const qsizetype base = channel(from, c);
            const qsizetype d = channel(to, c) - base;
            const qsizetype num = 2 * (base * gaps + d * place.rem) + gaps;
            q[c] = num / den;
            r[c] = num % den;
            const qsizetype inc = 2 * d * segments;
            stepQ[c] = inc >= 0 ? inc / den : -((-inc + den - 1) / den);
            stepR[c] = inc - stepQ[c] * den;
        }
        for (qsizetype j = 0; j < run; ++j) {
            out[i + j] = rgbColor(std::uint8_t(q[0]), std::uint8_t(q[1]), std::uint8_t(q[2]));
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

ColorValue ColorRamp::oklabColor(const OklabSegment &segment, double u) const
{
    const SrgbEncoder &encoder = srgbEncoder();
    int code[3];
    for (int c = 0; c < 3; ++c) {
        const std::array<double, 4> &p = segment.channel[c];
        code[c] = encoder.encode(((p[3] * u + p[2]) * u + p[1]) * u + p[0]);
    }
    return rgbColor(std::uint8_t(code[0]), std::uint8_t(code[1]), std::uint8_t(code[2]));
}

void ColorRamp::fillOklab(qsizetype gaps, qsizetype first, qsizetype n, ColorValue *out) const
{
    const qsizetype segments = qsizetype(m_colors.size()) - 1;
    const double perGap = 1.0 / double(gaps);
    qsizetype i = 0;
    while (i < n) {
        const Place place = placeOf(first + i, segments, gaps);
        // The ends and the stops are given exactly, not through the round trip.
        if (place.segment >= segments || place.rem == 0) {
            out[i++] = m_colors[size_t(std::min(place.segment, segments))];
            continue;
        }
        const qsizetype inSegment = (gaps - place.rem + segments - 1) / segments;
        const qsizetype run = std::min(inSegment, n - i);
        const OklabSegment &segment = m_oklab[size_t(place.segment)];
        const auto uOf = [&](qsizetype j) { return double(place.rem + j * segments) * perGap; };

        // Codes rise with light, so where every channel runs one way across a stretch and both
        // ends have one colour, so has everything between: a long fade is mostly such stretches.
        struct Stretch
        {
            qsizetype from, to; // inclusive
        };
        std::array<Stretch, 64> pending;
        size_t depth = 0;
        pending[depth++] = {0, run - 1};
        while (depth > 0) {
            const Stretch s = pending[--depth];
            if (s.to - s.from < 16) {
                for (qsizetype j = s.from; j <= s.to; ++j)
                    out[i + j] = oklabColor(segment, uOf(j));
                continue;
            }
            const ColorValue low = oklabColor(segment, uOf(s.from));
            const ColorValue high = oklabColor(segment, uOf(s.to));
            const double uLow = uOf(s.from), uHigh = uOf(s.to);
            const bool turns = std::any_of(segment.turns.begin(), segment.turns.end(),
                                           [&](double t) { return t > uLow && t < uHigh; });
            if (low == high && !turns) {
                std::fill(out + i + s.from, out + i + s.to + 1, low);
                continue;
            }
            const qsizetype middle = s.from + (s.to - s.from) / 2;
            pending[depth++] = {middle + 1, s.to};
            pending[depth++] = {s.from, middle};
        }
        i += run;
    }
}
