#pragma once

#include "colorbutton/colorgrid.h"

#include <QPoint>

/// The shapes of the colour button's two grids, shared by the button and its popup. Internal
/// to colorbutton/.
namespace GridShapes {

/// The palette: 4 columns x 5 rows.
constexpr int paletteColumns = 4;
constexpr int paletteRows = 5;
/// The colour dialog's custom colours: 8 columns x 2 rows, letters A ... P.
constexpr int customColumns = 8;
constexpr int customRows = 2;
constexpr int customCount = customColumns * customRows;

/// Throws ColorGridIndexError unless colors is the palette's 4 x 5: painting and hit testing
/// address every cell.
inline void requirePaletteShape(const ColorGrid &colors)
{
    if (colors.columns() != paletteColumns || colors.rows() != paletteRows)
        throw ColorGridIndexError();
}

/// Throws ColorGridIndexError unless colors is the custom colours' 8 x 2.
inline void requireCustomShape(const ColorGrid &colors)
{
    if (colors.columns() != customColumns || colors.rows() != customRows)
        throw ColorGridIndexError();
}

/// The custom-colour cell (column, row) of letter 0 ... 15 (A ... P): A ... H the top row,
/// I ... P the bottom row.
constexpr QPoint customCellOfLetter(int letter)
{
    return {letter % customColumns + 1, letter / customColumns + 1};
}

} // namespace GridShapes
