#include "colorbutton/accessiblecolorbutton.h"

#include "colorbutton/colorbutton.h"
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
