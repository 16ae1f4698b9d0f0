#include "widgets/accessiblegradientstrip.h"

#include "widgets/gradientstrip.h"

AccessibleGradientStrip::AccessibleGradientStrip(GradientStrip *strip)
    : QAccessibleWidget(strip, QAccessible::Slider)
{}

GradientStrip *AccessibleGradientStrip::strip() const
{
    return static_cast<GradientStrip *>(widget());
}

QString AccessibleGradientStrip::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return strip()->selectedStop() < 0 ? QString()
                                           : QStringLiteral("%1 %").arg(currentValue().toInt());
    return QAccessibleWidget::text(kind);
}

void *AccessibleGradientStrip::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant AccessibleGradientStrip::currentValue() const
{
    return strip()->selectedStopPercent();
}

void AccessibleGradientStrip::setCurrentValue(const QVariant &) {}

QVariant AccessibleGradientStrip::maximumValue() const
{
    return 100;
}

QVariant AccessibleGradientStrip::minimumValue() const
{
    return 0;
}

QVariant AccessibleGradientStrip::minimumStepSize() const
{
    return 1;
}
