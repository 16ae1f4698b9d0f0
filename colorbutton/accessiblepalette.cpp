#include "colorbutton/accessiblepalette.h"

#include "colorbutton/accessibleswatch.h"
#include "colorbutton/colorpopup.h"
#include "colorbutton/gridshapes.h"

#include <QCoreApplication>

namespace {

constexpr QPoint extraCell{0, 0};
constexpr int extraIndex = AccessiblePalette::swatchCount - 1;

} // namespace

AccessiblePalette::AccessiblePalette(ColorPopup *popup)
    : QAccessibleWidget(popup, QAccessible::Table)
{}

AccessiblePalette::~AccessiblePalette()
{
    for (const QAccessible::Id id : m_swatchIds) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

ColorPopup *AccessiblePalette::popup() const
{
    return static_cast<ColorPopup *>(widget());
}

int AccessiblePalette::indexOfCell(QPoint cell)
{
    if (cell == extraCell)
        return extraIndex;
    if (!ColorPopup::isValidCell(cell))
        return -1;
    return GridShapes::paletteColumns * (cell.y() - 1) + cell.x() - 1;
}

QPoint AccessiblePalette::cellOfIndex(int index)
{
    if (index == extraIndex)
        return extraCell;
    if (index < 0 || index > extraIndex)
        return {-1, -1};
    return {index % GridShapes::paletteColumns + 1, index / GridShapes::paletteColumns + 1};
}

QAccessibleInterface *AccessiblePalette::swatch(int index) const
{
    if (index < 0 || index >= swatchCount)
        return nullptr;
    QAccessible::Id &id = m_swatchIds[std::size_t(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(
            new AccessibleSwatch(popup(), cellOfIndex(index)));
    return QAccessible::accessibleInterface(id);
}

void AccessiblePalette::announceHotCell(ColorPopup *popup)
{
    const int index = indexOfCell(popup->hotCell());
    if (index < 0 || !QAccessible::isActive())
        return;
    QAccessibleEvent selection(popup, QAccessible::Selection);
    selection.setChild(index);
    QAccessible::updateAccessibility(&selection);
    if (popup->hasFocus()) {
        QAccessibleEvent focus(popup, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
}

QAccessibleInterface *AccessiblePalette::parent() const
{
    if (QWidget *owner = popup()->owner())
        return QAccessible::queryAccessibleInterface(owner);
    return QAccessibleWidget::parent();
}

int AccessiblePalette::childCount() const
{
    return swatchCount + QAccessibleWidget::childCount();
}

QAccessibleInterface *AccessiblePalette::child(int index) const
{
    return index < swatchCount ? swatch(index) : QAccessibleWidget::child(index - swatchCount);
}

int AccessiblePalette::indexOfChild(const QAccessibleInterface *child) const
{
    for (int index = 0; index < swatchCount; ++index) {
        const QAccessible::Id id = m_swatchIds[std::size_t(index)];
        if (id && QAccessible::accessibleInterface(id) == child)
            return index;
    }
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    return widgetIndex < 0 ? -1 : swatchCount + widgetIndex;
}

QAccessibleInterface *AccessiblePalette::childAt(int x, int y) const
{
    const int index = indexOfCell(popup()->cellAtCursor(QPoint(x, y)));
    // The cells' hit areas reach into the frame and the gaps; only a swatch itself counts.
    if (QAccessibleInterface *cell = swatch(index); cell && cell->rect().contains(x, y))
        return cell;
    return QAccessibleWidget::childAt(x, y);
}

QAccessibleInterface *AccessiblePalette::focusChild() const
{
    if (popup()->hasFocus())
        return swatch(indexOfCell(popup()->hotCell()));
    return QAccessibleWidget::focusChild();
}

QString AccessiblePalette::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return QCoreApplication::translate("AccessiblePalette", "Palette");
    return QAccessibleWidget::text(t);
}

void *AccessiblePalette::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *AccessiblePalette::caption() const
{
    return nullptr;
}

QAccessibleInterface *AccessiblePalette::summary() const
{
    return nullptr;
}

QAccessibleInterface *AccessiblePalette::cellAt(int row, int column) const
{
    if (row == GridShapes::paletteRows && column == GridShapes::paletteColumns - 1)
        return swatch(extraIndex);
    if (row < 0 || row >= GridShapes::paletteRows || column < 0 ||
        column >= GridShapes::paletteColumns)
        return nullptr;
    return swatch(indexOfCell(QPoint(column + 1, row + 1)));
}

int AccessiblePalette::selectedCellCount() const
{
    return indexOfCell(popup()->hotCell()) < 0 ? 0 : 1;
}

QList<QAccessibleInterface *> AccessiblePalette::selectedCells() const
{
    QAccessibleInterface *hot = swatch(indexOfCell(popup()->hotCell()));
    return hot ? QList<QAccessibleInterface *>{hot} : QList<QAccessibleInterface *>{};
}

QString AccessiblePalette::columnDescription(int) const
{
    return {};
}

QString AccessiblePalette::rowDescription(int) const
{
    return {};
}

int AccessiblePalette::selectedColumnCount() const
{
    return 0;
}

int AccessiblePalette::selectedRowCount() const
{
    return 0;
}

int AccessiblePalette::columnCount() const
{
    return GridShapes::paletteColumns;
}

int AccessiblePalette::rowCount() const
{
    // The extra swatch's row below the grid.
    return GridShapes::paletteRows + 1;
}

QList<int> AccessiblePalette::selectedColumns() const
{
    return {};
}

QList<int> AccessiblePalette::selectedRows() const
{
    return {};
}

bool AccessiblePalette::isColumnSelected(int) const
{
    return false;
}

bool AccessiblePalette::isRowSelected(int) const
{
    return false;
}

bool AccessiblePalette::selectRow(int)
{
    return false;
}

bool AccessiblePalette::selectColumn(int)
{
    return false;
}

bool AccessiblePalette::unselectRow(int)
{
    return false;
}

bool AccessiblePalette::unselectColumn(int)
{
    return false;
}

void AccessiblePalette::modelChange(QAccessibleTableModelChangeEvent *) {}
