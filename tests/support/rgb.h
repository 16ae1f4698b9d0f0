#pragma once

#include "fade/rgbcolor.h"
#include "settings/storedcolor.h"

#include <QList>
#include <QtGlobal>
#include <cstdio>

/// For QTest: a fade colour that differs shows as "#RRGGBB" instead of a number.
///
///     QCOMPARE(fade.charColors.front(), RgbColor(0xFF, 0, 0));
inline char *toString(RgbColor color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", unsigned(color.rgb()));
    return qstrdup(text);
}

/// For QTest: a stored colour as "#RRGGBB", "#RRGGBB palette-relative", "system colour 15" or,
/// with any other high byte, "0xXXXXXXXX".
inline char *toString(StoredColor color)
{
    const RgbColor rgb = color.rgb();
    char text[40];
    switch (color.value() >> 24) {
    case 0x00:
        std::snprintf(text, sizeof text, "#%06X", unsigned(rgb.rgb()));
        break;
    case 0x02:
        std::snprintf(text, sizeof text, "#%06X palette-relative", unsigned(rgb.rgb()));
        break;
    case 0x80:
        std::snprintf(text, sizeof text, "system colour %d", color.systemColorIndex());
        break;
    default:
        std::snprintf(text, sizeof text, "0x%08X", unsigned(color.value()));
    }
    return qstrdup(text);
}

namespace TestSupport {

/// Colours in order (any container of RgbColor), so a QCOMPARE of two lists names the first
/// index that differs and shows both colours there.
template<typename Colors> QList<RgbColor> rgbList(const Colors &colors)
{
    return QList<RgbColor>(colors.begin(), colors.end());
}

/// Stored colours in order (any container of StoredColor or of their 32-bit values), likewise.
template<typename Values> QList<StoredColor> storedList(const Values &values)
{
    QList<StoredColor> list;
    for (const auto value : values)
        list << StoredColor(value);
    return list;
}

} // namespace TestSupport
