#include "colorbutton/accessibleswatch.h"

#include "colorbutton/colorpopup.h"
#include "colorbutton/gridshapes.h"
#include "widgets/colorconvert.h"
#include "widgets/colordescription.h"

#include <QWidget>
#include <QWindow>

AccessibleSwatch::AccessibleSwatch(ColorPopup *popup, QPoint cell)
    : m_popup(popup)
    , m_cell(cell)
{}

bool AccessibleSwatch::isValid() const
{
    return m_popup && ColorPopup::isValidCell(m_cell);
}

QObject *AccessibleSwatch::object() const
{
    return nullptr;
}

QWindow *AccessibleSwatch::window() const
{
    return m_popup ? m_popup->windowHandle() : nullptr;
}

QAccessibleInterface *AccessibleSwatch::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *AccessibleSwatch::parent() const
{
    return m_popup ? QAccessible::queryAccessibleInterface(m_popup.data()) : nullptr;
}

QAccessibleInterface *AccessibleSwatch::child(int) const
{
    return nullptr;
}

int AccessibleSwatch::childCount() const
{
    return 0;
}

int AccessibleSwatch::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString AccessibleSwatch::text(QAccessible::Text t) const
{
    if (!m_popup || (t != QAccessible::Name && t != QAccessible::Value))
        return {};
    return ColorDescription::describe(m_popup->cellColor(m_cell));
}

void AccessibleSwatch::setText(QAccessible::Text, const QString &) {}

QRect AccessibleSwatch::rect() const
{
    if (!m_popup)
        return {};
    const QRect swatch = m_popup->cellRect(m_cell);
    return QRect(m_popup->mapToGlobal(swatch.topLeft()), swatch.size());
}

QAccessible::Role AccessibleSwatch::role() const
{
    return QAccessible::Cell;
}

bool AccessibleSwatch::isHot() const
{
    return m_popup && m_popup->hotCell() == m_cell;
}

QAccessible::State AccessibleSwatch::state() const
{
    QAccessible::State state;
    if (!m_popup)
        return state;
    state.invisible = !m_popup->isVisible();
    state.focusable = true;
    state.selectable = true;
    state.selected = isHot();
    state.focused = isHot() && m_popup->hasFocus();
    return state;
}

void *AccessibleSwatch::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

QStringList AccessibleSwatch::actionNames() const
{
    return {pressAction(), setFocusAction()};
}

void AccessibleSwatch::doAction(const QString &actionName)
{
    if (!m_popup)
        return;
    if (actionName == pressAction())
        m_popup->pickCell(m_cell);
    else if (actionName == setFocusAction())
        m_popup->setHotCell(m_cell);
}

QStringList AccessibleSwatch::keyBindingsForAction(const QString &) const
{
    return {};
}

bool AccessibleSwatch::isSelected() const
{
    return isHot();
}

QList<QAccessibleInterface *> AccessibleSwatch::columnHeaderCells() const
{
    return {};
}

QList<QAccessibleInterface *> AccessibleSwatch::rowHeaderCells() const
{
    return {};
}

int AccessibleSwatch::columnIndex() const
{
    return m_cell == QPoint(0, 0) ? GridShapes::paletteColumns - 1 : m_cell.x() - 1;
}

int AccessibleSwatch::rowIndex() const
{
    return m_cell == QPoint(0, 0) ? GridShapes::paletteRows : m_cell.y() - 1;
}

int AccessibleSwatch::columnExtent() const
{
    return 1;
}

int AccessibleSwatch::rowExtent() const
{
    return 1;
}

QAccessibleInterface *AccessibleSwatch::table() const
{
    return parent();
}
