#include "fade/oklab.h"

#include <cmath>

namespace oklab {

double srgbToLinear(double encoded)
{
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double linearChannel(int channel)
{
    // A channel has 256 values: each is worked out once, the same way, not once per colour.
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> values;
        for (int v = 0; v < 256; ++v)
            values[size_t(v)] = srgbToLinear(double(v) / 255.0);
        return values;
    }();
    return linear[size_t(channel & 0xFF)];
}

std::array<double, 3> cubeRootLms(RgbColor c)
{
    std::array<double, 3> rgb;
    for (int i = 0; i < 3; ++i)
        rgb[i] = linearChannel(c.channel(i));
    std::array<double, 3> lms;
    for (int i = 0; i < 3; ++i)
        lms[i] = std::cbrt(toLms[i][0] * rgb[0] + toLms[i][1] * rgb[1] + toLms[i][2] * rgb[2]);
    return lms;
}

std::array<double, 3> fromSrgb(RgbColor c)
{
    const std::array<double, 3> lms = cubeRootLms(c);
    std::array<double, 3> lab;
    for (int i = 0; i < 3; ++i)
        lab[i] = toLab[i][0] * lms[0] + toLab[i][1] * lms[1] + toLab[i][2] * lms[2];
    return lab;
}

double difference(const std::array<double, 3> &a, const std::array<double, 3> &b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace oklab
