#pragma once

#include "fade/rgbcolor.h"

#include <array>

/// The OKLab colour space (Björn Ottosson's), shared by the blends, the terminal palettes and
/// the fitting of a fade to a length.
namespace oklab {

/// An 8-bit sRGB channel value (0 to 1) in linear light.
double srgbToLinear(double encoded);
/// An 8-bit sRGB channel (0 to 255) in linear light, from a table worked out once.
double linearChannel(int channel);
/// The cube roots of the cone responses of an sRGB colour.
std::array<double, 3> cubeRootLms(RgbColor c);
/// The OKLab coordinates L, a, b of an sRGB colour.
std::array<double, 3> fromSrgb(RgbColor c);
/// How far apart two colours look: the distance between their OKLab coordinates.
double difference(const std::array<double, 3> &a, const std::array<double, 3> &b);

/// Ottosson's matrices: linear sRGB to cone responses, cone responses back to linear sRGB,
/// cube roots of cone responses to OKLab's axes and back.
inline constexpr double toLms[3][3] = {
    {0.4122214708, 0.5363325363, 0.0514459929},
    {0.2119034982, 0.6806995451, 0.1073969566},
    {0.0883024619, 0.2817188376, 0.6299787005},
};
inline constexpr double fromLms[3][3] = {
    {4.0767416621, -3.3077115913, 0.2309699292},
    {-1.2684380046, 2.6097574011, -0.3413193965},
    {-0.0041960863, -0.7034186147, 1.7076147010},
};
inline constexpr double toLab[3][3] = {
    {0.2104542553, 0.7936177850, -0.0040720468},
    {1.9779984951, -2.4285922050, 0.4505937099},
    {0.0259040371, 0.7827717662, -0.8086757660},
};
inline constexpr double fromLab[3][3] = {
    {1.0, 0.3963377774, 0.2158037573},
    {1.0, -0.1055613458, -0.0638541728},
    {1.0, -0.0894841775, -1.2914855480},
};

} // namespace oklab
