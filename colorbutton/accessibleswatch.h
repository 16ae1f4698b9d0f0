#pragma once

#include <QAccessibleInterface>
#include <QPoint>
#include <QPointer>

class ColorPopup;

/// One swatch of a palette window for screen readers: a cell of the palette's grid named by
/// its colour ("#FF0000, red"), selected and focused while it is framed. Pressing it picks its
/// colour as a click does; giving it the focus frames it. The extra swatch is the grid's
/// sixth row, under the right-hand column, where it stands on the screen.
class AccessibleSwatch : public QAccessibleInterface,
                         public QAccessibleActionInterface,
                         public QAccessibleTableCellInterface
{
public:
    AccessibleSwatch(ColorPopup *popup, QPoint cell);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface *table() const override;

private:
    bool isHot() const;

    QPointer<ColorPopup> m_popup;
    QPoint m_cell;
};
