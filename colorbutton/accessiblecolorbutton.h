#pragma once

#include <QAccessibleWidget>

class ColorButton;

/// What a screen reader learns of a colour button: its name (from its label), its colour as
/// its value ("#FF0000, red"), and a description that tells the colour before the button's
/// hint, as the description is all a push button has on AT-SPI besides its name. Pressing it
/// opens the palette, which is then its last child: Qt leaves popups out of the application's
/// windows, as a combo box's list is found under the combo box.
class AccessibleColorButton : public QAccessibleWidget
{
public:
    explicit AccessibleColorButton(ColorButton *button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    ColorButton *button() const;
};
