/*
 * Keeps one 8 x 2 grid of custom colours for the whole program, built with every cell white on the
 * first call of shared(). customColors() and setCustomColors() convert between that grid and a
 * flat list in letter order through GridShapes::customCellOfLetter. setCustomColors ends in
 * setGrid, so both paths share the shape check and the change signal, which fires only when the
 * new grid differs from the stored one.
 */
#include "colorbutton/customcolors.h"

#include "colorbutton/gridshapes.h"
#include "widgets/colorconvert.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

constexpr StoredColor white(0xFFFFFF);

} // namespace

CustomColors &CustomColors::shared()
{
    // A function-local static: built on the first call and returned by reference on every later
    // one.
    static CustomColors colors;
    return colors;
}

CustomColors::CustomColors()
    : m_grid(GridShapes::customColumns, GridShapes::customRows)
{
    for (int col = 1; col <= m_grid.columns(); ++col)
        for (int row = 1; row <= m_grid.rows(); ++row)
            m_grid.setCell(col, row, white);
}

QList<QColor> CustomColors::customColors() const
{
    QList<QColor> colors;
    for (int letter = 0; letter < GridShapes::customCount; ++letter) {
        const QPoint cell = GridShapes::customCellOfLetter(letter);
        // Letter 9 (J), for example, reads column 9 % 8 + 1 = 2, row 9 / 8 + 1 = 2.
        colors << toQColor(m_grid.cell(cell.x(), cell.y()), QGuiApplication::palette());
    }
    return colors;
}

void CustomColors::setCustomColors(const QList<QColor> &colors)
{
    ColorGrid grid(GridShapes::customColumns, GridShapes::customRows);
    for (int letter = 0; letter < GridShapes::customCount; ++letter) {
        const QPoint cell = GridShapes::customCellOfLetter(letter);
        // A list shorter than 16 gives an invalid colour for the rest, which turns into white
        // below.
        const QColor color = letter < colors.size() ? colors[letter] : QColor();
        // An unchanged colour keeps the stored form it was read in.
        grid.setCell(cell.x(), cell.y(),
                     color.isValid() ? toStoredColor(color, QGuiApplication::palette(),
                                                     m_grid.cell(cell.x(), cell.y()))
                                     : white);
    }
    setGrid(grid);
}

void CustomColors::setGrid(const ColorGrid &colors)
{
    GridShapes::requireCustomShape(colors);
    // An equal grid returns here without a signal, so listeners hear only real changes.
    if (colors == m_grid)
        return;
    m_grid.assign(&colors);
    emit customColorsChanged(customColors());
}
