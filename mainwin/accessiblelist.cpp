#include "mainwin/accessiblelist.h"

#include <QAbstractItemView>
#include <QComboBox>

AccessibleList::AccessibleList(QComboBox *list)
    : QAccessibleWidget(list, QAccessible::ComboBox)
{}

QComboBox *AccessibleList::list() const
{
    return static_cast<QComboBox *>(widget());
}

QString AccessibleList::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return list()->currentText();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleList::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = list()->view()->isVisible();
    return state;
}

int AccessibleList::childCount() const
{
    return 1;
}

QAccessibleInterface *AccessibleList::child(int index) const
{
    return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
}

int AccessibleList::indexOfChild(const QAccessibleInterface *child) const
{
    return child && child->object() == list()->view() ? 0 : -1;
}

QStringList AccessibleList::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void AccessibleList::doAction(const QString &actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    if (list()->view()->isVisible())
        list()->hidePopup();
    else
        list()->showPopup();
}
