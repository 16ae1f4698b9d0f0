#include "widgets/colorconvert.h"

#include <QPalette>

namespace {

// Windows' system colour indices, mapped to the palette role that plays the same part.
QPalette::ColorRole roleOfSystemColor(int index)
{
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 6: // window frame
    case 8: // window text
        return QPalette::WindowText;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlighted text
        return QPalette::HighlightedText;
    case 16: // button shadow
        return QPalette::Dark;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 21: // dark 3D shadow
        return QPalette::Shadow;
    case 22: // light 3D edge
        return QPalette::Midlight;
    case 15: // button face
    default:
        return QPalette::Button;
    }
}

} // namespace

QColor toQColor(RgbColor c)
{
    return QColor(c.red(), c.green(), c.blue());
}

RgbColor toRgbColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return RgbColor(std::uint8_t(rgb.red()), std::uint8_t(rgb.green()), std::uint8_t(rgb.blue()));
}

QColor toQColor(StoredColor c, const QPalette &palette)
{
    if (c.isSystemColor())
        return palette.color(QPalette::Active, roleOfSystemColor(c.systemColorIndex()));
    return toQColor(c.rgb());
}

StoredColor toStoredColor(const QColor &color, const QPalette &palette, StoredColor kept)
{
    if (toQColor(kept, palette).rgb() == color.toRgb().rgb())
        return kept;
    return StoredColor::fromRgb(toRgbColor(color));
}
