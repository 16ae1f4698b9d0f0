#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <array>

class ColorPopup;

/// A palette window for screen readers: a grid named "Palette" whose cells are the swatches
/// (AccessibleSwatch), the extra swatch as a sixth row under the right-hand column, and then
/// the "Other" button. Moving the frame moves the focus among the swatches.
class AccessiblePalette : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit AccessiblePalette(ColorPopup *popup);

    /// The swatches come first: the grid row by row, then the extra swatch.
    static constexpr int swatchCount = 21;
    static int indexOfCell(QPoint cell);
    static QPoint cellOfIndex(int index);
    /// Tells screen readers that popup framed another swatch: it is selected, and focused
    /// while the window has the focus.
    static void announceHotCell(ColorPopup *popup);

    /// The owner that opened it: Qt lists no popup among the application's windows.
    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

protected:
    ~AccessiblePalette() override;

private:
    ColorPopup *popup() const;
    QAccessibleInterface *swatch(int index) const;

    // The swatches' interfaces are made when first asked for and live as long as this one.
    mutable std::array<QAccessible::Id, swatchCount> m_swatchIds{};
};
