#pragma once

#include "tcolor.h"

#include <QColor>

class QPalette;

/// The on-screen colour of c: plain and palette-relative colours as their RGB triple, system
/// colours through the palette's matching role (button face, shadow, highlight, window frame,
/// window text and the like).
QColor toQColor(TColor c, const QPalette &palette);

/// The plain RGB TColor of an on-screen colour.
TColor fromQColor(const QColor &color);
