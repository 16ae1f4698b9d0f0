#pragma once

#include "colorvalue.h"

#include <QColor>

class QPalette;

/// The on-screen colour of c: plain and palette-relative colours as their RGB triple, system
/// colours through the palette's matching role (button face, shadow, highlight, window frame,
/// window text and the like).
QColor toQColor(ColorValue c, const QPalette &palette);

/// The plain RGB ColorValue of an on-screen colour.
ColorValue fromQColor(const QColor &color);
