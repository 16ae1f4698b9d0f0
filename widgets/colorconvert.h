#pragma once

#include "fade/rgbcolor.h"
#include "settings/storedcolor.h"

#include <QColor>

class QPalette;

/// The fade's colour c on screen.
QColor toQColor(RgbColor c);

/// The red, green and blue of an on-screen colour, for the fade.
RgbColor toRgbColor(const QColor &color);

/// The on-screen colour of a stored colour: plain and palette-relative colours as their RGB
/// triple, system colours through the palette's matching role (button face, shadow, highlight,
/// window frame, window text and the like).
QColor toQColor(StoredColor c, const QPalette &palette);

/// The stored form of an on-screen colour: kept when it shows as color under palette, so a
/// system or palette-relative colour read from the settings goes back as it came; else (and
/// without kept) the plain RGB value.
StoredColor toStoredColor(const QColor &color, const QPalette &palette,
                          StoredColor kept = StoredColor());
