#include "colorbutton/accessiblepalette.h"

#include "colorbutton/colorpopup.h"
#include "colorbutton/gridshapes.h"
#include "widgets/colordescription.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

namespace {

constexpr QPoint extraCell{0, 0};
constexpr int extraIndex = AccessiblePalette::swatchCount - 1;
constexpr int columns = GridShapes::paletteColumns;

// A swatch's place in the table: the grid's cells, and the extra swatch under the last column.
QPoint tablePlace(int index)
{
    return index == extraIndex ? QPoint(columns - 1, GridShapes::paletteRows)
                               : QPoint(index % columns, index / columns);
}

QPoint cellOfIndex(int index)
{
    return index == extraIndex ? extraCell : tablePlace(index) + QPoint(1, 1);
}

int indexOfCell(QPoint cell)
{
    if (cell == extraCell)
        return extraIndex;
    return ColorPopup::isValidCell(cell) ? columns * (cell.y() - 1) + cell.x() - 1 : -1;
}

// One swatch: a table cell that carries no object of its own.
class AccessibleSwatch : public QAccessibleInterface,
                         public QAccessibleActionInterface,
                         public QAccessibleTableCellInterface
{
public:
    AccessibleSwatch(ColorPopup *popup, int index)
        : m_popup(popup)
        , m_index(index)
    {}

    bool isValid() const override { return m_popup; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_popup ? m_popup->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessibleInterface *parent() const override
    {
        return m_popup ? QAccessible::queryAccessibleInterface(m_popup.data()) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (!m_popup || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        return ColorDescription::describe(m_popup->cellColor(cellOfIndex(m_index)));
    }
    QRect rect() const override
    {
        if (!m_popup)
            return {};
        const QRect swatch = m_popup->cellRect(cellOfIndex(m_index));
        return QRect(m_popup->mapToGlobal(swatch.topLeft()), swatch.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_popup)
            return state;
        state.invisible = !m_popup->isVisible();
        state.focusable = state.selectable = true;
        state.selected = isSelected();
        state.focused = isSelected() && m_popup->hasFocus();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &actionName) override
    {
        if (m_popup && actionName == pressAction())
            m_popup->pickCell(cellOfIndex(m_index));
        else if (m_popup && actionName == setFocusAction())
            m_popup->setHotCell(cellOfIndex(m_index));
    }

    bool isSelected() const override
    {
        return m_popup && m_popup->hotCell() == cellOfIndex(m_index);
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return tablePlace(m_index).x(); }
    int rowIndex() const override { return tablePlace(m_index).y(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QPointer<ColorPopup> m_popup;
    int m_index;
};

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

QAccessibleInterface *AccessiblePalette::swatch(int index) const
{
    if (index < 0 || index >= swatchCount)
        return nullptr;
    QAccessible::Id &id = m_swatchIds[std::size_t(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new AccessibleSwatch(popup(), index));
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

QAccessibleInterface *AccessiblePalette::cellAt(int row, int column) const
{
    for (int index = 0; index < swatchCount; ++index) {
        if (tablePlace(index) == QPoint(column, row))
            return swatch(index);
    }
    return nullptr;
}

QList<QAccessibleInterface *> AccessiblePalette::selectedCells() const
{
    QAccessibleInterface *hot = swatch(indexOfCell(popup()->hotCell()));
    return hot ? QList<QAccessibleInterface *>{hot} : QList<QAccessibleInterface *>{};
}

int AccessiblePalette::columnCount() const
{
    return columns;
}

int AccessiblePalette::rowCount() const
{
    // The extra swatch's row below the grid.
    return GridShapes::paletteRows + 1;
}
