#pragma once

#include <QAccessibleWidget>

class GradientStrip;

/// The gradient strip as a screen reader reads it: a slider whose value is the selected stop's
/// place in percent, so that moving a stop is announced as it moves; the strip's description
/// tells the stop's number and colour. The value is read-only: stops move by their keys.
class AccessibleGradientStrip : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleGradientStrip(GradientStrip *strip);

    QString text(QAccessible::Text kind) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    GradientStrip *strip() const;
};
