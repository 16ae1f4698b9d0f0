#include "colorbutton/palettecolors.h"

#include "colorbutton/colorgrid.h"
#include "colorbutton/gridshapes.h"

#include <array>

namespace {

constexpr int gridColumns = GridShapes::paletteColumns;
constexpr int gridRows = GridShapes::paletteRows;

// Row by row, as the palette shows them: stored values, red in the low byte.
constexpr std::array<std::uint32_t, gridColumns *gridRows> defaultGrid = {
    0xFFFFFF, 0x000000, 0xBFBFBF, 0x7F7F7F, //
    0x0000FF, 0x00007F, 0x00FFFF, 0x007F7F, //
    0x00FF00, 0x007F00, 0xFFFF00, 0x7F7F00, //
    0xFF0000, 0x7F0000, 0xFF00FF, 0x7F007F, //
    0xBFD7BF, 0xEFBF9F, 0xEFF7FF, 0x9F9F9F, //
};

} // namespace

void fillPaletteColors(ColorGrid &grid, int displayColors, const std::vector<DisplayPen> &pens)
{
    grid.setColumns(gridColumns);
    grid.setRows(gridRows);
    if (displayColors == 16) {
        std::array<StoredColor, gridColumns * gridRows> penColors{};
        std::size_t used = 0;
        for (const DisplayPen &pen : pens) {
            if (!pen.solid)
                continue;
            if (used == penColors.size())
                break;
            penColors[used++] = pen.color;
        }
        for (int col = 1; col <= gridColumns; ++col)
            for (int row = 1; row <= gridRows; ++row)
                grid.setCell(col, row, penColors[std::size_t(gridRows * (col - 1) + row - 1)]);
        return;
    }
    for (int row = 1; row <= gridRows; ++row)
        for (int col = 1; col <= gridColumns; ++col)
            grid.setCell(col, row,
                         StoredColor(defaultGrid[std::size_t(gridColumns * (row - 1) + col - 1)]));
}

void fillPaletteColors(ColorGrid &grid)
{
    fillPaletteColors(grid, 0, {});
}
