#pragma once

#include "settings/storedcolor.h"

#include <vector>

class ColorGrid;

/// One pen the display offers, as a 16-colour display lists them.
struct DisplayPen
{
    bool solid = true;
    StoredColor color;
};

/// Fills grid as a 4 x 5 palette. On a display of exactly 16 colours the first 20 solid pens
/// fill it column by column, black where the pens run out; on any other display it gets the
/// default table (white, black, greys, primaries and their dark shades, four soft tints).
void fillPaletteColors(ColorGrid &grid, int displayColors, const std::vector<DisplayPen> &pens);

/// The same for this machine's display. Today's displays never report 16 colours, so this is
/// always the default table.
void fillPaletteColors(ColorGrid &grid);
