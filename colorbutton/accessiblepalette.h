#pragma once

#include <QAccessibleWidget>
#include <array>

class ColorPopup;

/// A palette window for screen readers: a grid named "Palette" whose cells are the swatches,
/// each named by its colour ("#FF0000, red"), selected and focused while it is framed, picked
/// by its press action and framed by its focus action. The extra swatch is a sixth row under
/// the right-hand column, where it stands on the screen; the "Other" button comes after the
/// swatches. Nothing is selected but the framed swatch, and only by the palette itself.
class AccessiblePalette : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit AccessiblePalette(ColorPopup *popup);

    /// The swatches come first: the grid row by row, then the extra swatch.
    static constexpr int swatchCount = 21;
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

    QAccessibleInterface *cellAt(int row, int column) const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    int selectedCellCount() const override { return int(selectedCells().size()); }
    int columnCount() const override;
    int rowCount() const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

protected:
    ~AccessiblePalette() override;

private:
    ColorPopup *popup() const;
    QAccessibleInterface *swatch(int index) const;

    // The swatches' interfaces are made when first asked for and live as long as this one.
    mutable std::array<QAccessible::Id, swatchCount> m_swatchIds{};
};
