#include "fade/animation.h"

#include "fade/oklab.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<const char *, 4> motionNameList = {"shift", "wave", "bounce", "pulse"};
constexpr double pi = 3.14159265358979323846;
// How far the crest of a wave lightens, and how far a pulse dims, at most.
constexpr double waveLight = 0.5;
constexpr double pulseDepth = 0.5;
// The crest's half width, as a share of the text.
constexpr double crestWidth = 0.2;

std::uint8_t encoded(double linear)
{
    const double x = std::clamp(linear, 0.0, 1.0);
    const double v = x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1 / 2.4) - 0.055;
    return std::uint8_t(std::lround(v * 255));
}

// OKLab back to sRGB, each channel held to its range.
RgbColor fromLab(const std::array<double, 3> &lab)
{
    std::array<double, 3> lms;
    for (int i = 0; i < 3; ++i) {
        const double root = oklab::fromLab[i][0] * lab[0] + oklab::fromLab[i][1] * lab[1] +
                            oklab::fromLab[i][2] * lab[2];
        lms[i] = root * root * root;
    }
    std::array<std::uint8_t, 3> rgb;
    for (int i = 0; i < 3; ++i)
        rgb[i] = encoded(oklab::fromLms[i][0] * lms[0] + oklab::fromLms[i][1] * lms[1] +
                         oklab::fromLms[i][2] * lms[2]);
    return RgbColor(rgb[0], rgb[1], rgb[2]);
}

// c mixed amount of the way towards target in OKLab.
RgbColor mixed(RgbColor c, const std::array<double, 3> &target, double amount)
{
    if (amount <= 0)
        return c;
    std::array<double, 3> lab = oklab::fromSrgb(c);
    for (int i = 0; i < 3; ++i)
        lab[i] += (target[i] - lab[i]) * amount;
    return fromLab(lab);
}

// The still fade's colour at place p of its loop out and back (0 to 2 * (n - 1)).
RgbColor looped(const std::vector<RgbColor> &still, qsizetype p)
{
    const qsizetype n = qsizetype(still.size());
    const qsizetype loop = 2 * (n - 1);
    p = ((p % loop) + loop) % loop;
    return still[size_t(p < n ? p : loop - p)];
}

} // namespace

Animation::Animation(Motion motion, qsizetype frames)
    : m_motion(motion)
    , m_frames(std::max<qsizetype>(1, frames))
{}

std::vector<RgbColor> Animation::frameColors(const std::vector<RgbColor> &still,
                                             qsizetype frame) const
{
    const qsizetype n = qsizetype(still.size());
    if (n < 2 || m_frames == 1)
        return still;
    frame = ((frame % m_frames) + m_frames) % m_frames;
    const double share = double(frame) / double(m_frames); // 0 up to, not including, 1
    std::vector<RgbColor> colors(still.size());
    switch (m_motion) {
    case Motion::Shift:
    case Motion::Bounce: {
        const qsizetype loop = 2 * (n - 1);
        // Bounce goes out to the reversed fade (half the loop) and back in a triangle.
        const double along = m_motion == Motion::Shift ? share : (share < 0.5 ? share : 1 - share);
        const auto offset = qsizetype(std::llround(along * double(loop)));
        for (qsizetype k = 0; k < n; ++k)
            colors[size_t(k)] = looped(still, k - offset);
        break;
    }
    case Motion::Wave: {
        static const std::array<double, 3> white = oklab::fromSrgb(RgbColor(0xFF, 0xFF, 0xFF));
        for (qsizetype k = 0; k < n; ++k) {
            // The crest's distance from the character, round the text so it comes in again.
            double distance = std::abs(double(k) / double(n) - share);
            distance = std::min(distance, 1 - distance);
            const double lift =
                distance >= crestWidth ? 0 : std::pow(std::cos(pi / 2 * distance / crestWidth), 2);
            colors[size_t(k)] = mixed(still[size_t(k)], white, waveLight * lift);
        }
        break;
    }
    case Motion::Pulse: {
        static const std::array<double, 3> black{0, 0, 0};
        const double dim = pulseDepth * (1 - std::cos(2 * pi * share)) / 2;
        for (qsizetype k = 0; k < n; ++k)
            colors[size_t(k)] = mixed(still[size_t(k)], black, dim);
        break;
    }
    }
    return colors;
}

std::optional<qsizetype> Animation::writeFrame(const FadeWriter &writer, std::string_view utf8,
                                               qsizetype frame, qsizetype maxLength,
                                               ChunkWriter &out) const
{
    if (utf8.empty())
        return std::nullopt;
    std::vector<RgbColor> still;
    writer.lineColors(utf8, std::nullopt, [&](const RgbColor *colors, qsizetype n) {
        still.insert(still.end(), colors, colors + n);
    });
    const std::vector<RgbColor> colors = frameColors(still, frame);
    if (maxLength <= 0) {
        writer.writeLineInColors(utf8, colors, out);
        return std::nullopt;
    }
    // Runs of size characters, each in the colour of its middle one.
    const qsizetype count = qsizetype(colors.size());
    const auto runsOf = [&](qsizetype size) {
        std::vector<FadeWriter::ColorRun> runs;
        for (qsizetype from = 0; from < count; from += size) {
            const qsizetype end = std::min(count, from + size);
            runs.push_back({end, colors[size_t((from + end - 1) / 2)]});
        }
        return runs;
    };
    const auto lengthOf = [&](qsizetype size) {
        MeasuringWriter measure;
        writer.writeLineInRuns(utf8, runsOf(size), measure);
        return qsizetype(measure.length());
    };
    if (lengthOf(1) <= maxLength) {
        writer.writeLineInColors(utf8, colors, out);
        return std::nullopt;
    }
    if (const qsizetype one = lengthOf(count); one > maxLength)
        return one;
    // Longer runs write fewer codes: the shortest that fits, by halving the range.
    qsizetype tooShort = 1, fits = count;
    while (fits - tooShort > 1) {
        const qsizetype size = tooShort + (fits - tooShort) / 2;
        (lengthOf(size) <= maxLength ? fits : tooShort) = size;
    }
    writer.writeLineInRuns(utf8, runsOf(fits), out);
    return std::nullopt;
}

std::optional<Animation::Motion> Animation::motionFromName(QStringView name)
{
    for (size_t i = 0; i < motionNameList.size(); ++i) {
        if (name == QLatin1StringView(motionNameList[i]))
            return Motion(i);
    }
    return std::nullopt;
}

const char *Animation::motionName(Motion motion)
{
    return motionNameList[size_t(motion)];
}

QString Animation::motionNames()
{
    QStringList names;
    for (const char *name : motionNameList)
        names << QLatin1StringView(name);
    return names.join(QStringLiteral(", "));
}
