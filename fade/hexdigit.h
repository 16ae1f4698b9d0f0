#pragma once

#include "fade/rgbcolor.h"

#include <QChar>
#include <QStringView>
#include <cstdint>
#include <optional>

/// The value of a hexadecimal digit in either case, or -1 for any other character.
constexpr int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

/// The colour six hexadecimal digits write ("FF8000"), or none for any other text.
inline std::optional<RgbColor> rgbFromHex(QStringView digits)
{
    if (digits.size() != 6)
        return std::nullopt;
    std::uint32_t rgb = 0;
    for (const QChar c : digits) {
        const int value = hexDigitValue(c);
        if (value < 0)
            return std::nullopt;
        rgb = rgb << 4 | std::uint32_t(value);
    }
    return RgbColor::fromRgb(rgb);
}
