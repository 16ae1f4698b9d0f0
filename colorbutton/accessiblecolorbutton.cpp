#include "colorbutton/accessiblecolorbutton.h"

#include "colorbutton/colorbutton.h"
#include "colorbutton/colorpopup.h"
#include "widgets/colordescription.h"

#include <QCoreApplication>

AccessibleColorButton::AccessibleColorButton(ColorButton *button)
    : QAccessibleWidget(button, QAccessible::ButtonDropGrid)
{}

ColorButton *AccessibleColorButton::button() const
{
    return static_cast<ColorButton *>(widget());
}

QString AccessibleColorButton::text(QAccessible::Text t) const
{
    if (t != QAccessible::Value && t != QAccessible::Description)
        return QAccessibleWidget::text(t);
    const QString color = ColorDescription::describe(button()->color());
    if (t == QAccessible::Value)
        return color;
    const QString hint = QAccessibleWidget::text(QAccessible::Description);
    if (hint.isEmpty())
        return color;
    //: A colour button's description: its colour, then its hint.
    return QCoreApplication::translate("AccessibleColorButton", "%1. %2").arg(color, hint);
}

QAccessible::State AccessibleColorButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.hasPopup = true;
    state.pressed = button()->isPushed();
    return state;
}

int AccessibleColorButton::childCount() const
{
    return QAccessibleWidget::childCount() + (button()->popup() ? 1 : 0);
}

QAccessibleInterface *AccessibleColorButton::child(int index) const
{
    if (ColorPopup *popup = button()->popup(); popup && index == QAccessibleWidget::childCount())
        return QAccessible::queryAccessibleInterface(popup);
    return QAccessibleWidget::child(index);
}

int AccessibleColorButton::indexOfChild(const QAccessibleInterface *child) const
{
    if (child && child->object() && child->object() == button()->popup())
        return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
}

QStringList AccessibleColorButton::actionNames() const
{
    return QStringList{pressAction()} << QAccessibleWidget::actionNames();
}

void AccessibleColorButton::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}
