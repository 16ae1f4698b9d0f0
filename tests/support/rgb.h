#pragma once

#include "colorvalue.h"

#include <QByteArray>
#include <QList>
#include <cstdio>

namespace TestSupport {

/// A ColorValue for QCOMPARE: equal when the values are, and a failure shows it as "#RRGGBB"
/// instead of a decimal number. A set flag byte is spelled out.
///
///     QCOMPARE(Rgb(button.color()), Rgb(clBlue));
class Rgb
{
public:
    constexpr explicit Rgb(ColorValue value)
        : m_value(value)
    {}
    constexpr ColorValue value() const { return m_value; }

    friend constexpr bool operator==(Rgb a, Rgb b) { return a.m_value == b.m_value; }

    /// For QTest: "#RRGGBB", "#RRGGBB palette-relative", "system colour 15" or "0xXXXXXXXX".
    friend char *toString(Rgb color)
    {
        const ColorValue c = color.m_value;
        char text[40];
        switch (c & colorHighByteMask) {
        case 0:
            std::snprintf(text, sizeof text, "#%02X%02X%02X", redOf(c), greenOf(c), blueOf(c));
            break;
        case paletteRelativeFlag:
            std::snprintf(text, sizeof text, "#%02X%02X%02X palette-relative", redOf(c), greenOf(c),
                          blueOf(c));
            break;
        case systemColorFlag:
            std::snprintf(text, sizeof text, "system colour %u", unsigned(c & 0xFF));
            break;
        default:
            std::snprintf(text, sizeof text, "0x%08X", unsigned(c));
        }
        return qstrdup(text);
    }

private:
    ColorValue m_value;
};

/// Colours in order (any container of ColorValue), so a QCOMPARE of two lists names the first
/// index that differs and shows both colours there.
template<typename Colors> QList<Rgb> rgbList(const Colors &colors)
{
    QList<Rgb> list;
    for (const auto c : colors)
        list << Rgb(ColorValue(c));
    return list;
}

} // namespace TestSupport
