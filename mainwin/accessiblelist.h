#pragma once

#include <QAccessibleWidget>

class QComboBox;

/// What a screen reader learns of one of the window's drop-down lists: its name says what it
/// chooses (its accessible name, else its label), its value is the entry shown, its one child
/// is the list of entries. Qt's own interface names a list by its entry on Linux, so a reader
/// would announce "HTML FONT" where the user needs "Format".
class AccessibleList : public QAccessibleWidget
{
public:
    explicit AccessibleList(QComboBox *list);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QComboBox *list() const;
};
