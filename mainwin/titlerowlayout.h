#pragma once

#include <QLayout>
#include <QList>

/// The title row above a box: the first item is the title, at the left end; the items after it
/// (controls, or layouts that group a label with its control) stand at the right end, in order,
/// spacing() apart. Where the row is too narrow for all of them, the items that do not fit move
/// onto further lines, still at the right end, so none is cut or hidden; the title takes what is
/// left of its line.
///
/// Items are as wide as their size hints; a title that grows (an expanding size policy) takes all
/// the room its line leaves it. On each line an item sits at the top or the bottom when its
/// alignment says so, else in the middle. The row asks for the height of the
/// lines it needs at the width it was last given; when that changes, the layouts around it follow.
class TitleRowLayout : public QLayout
{
    Q_OBJECT

public:
    explicit TitleRowLayout(QWidget *parent = nullptr);
    ~TitleRowLayout() override;

    /// The gap between two lines (2 by default).
    int lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(int spacing);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;

private:
    /// Lays the items out in rect (margins included) and returns the height used; moves them
    /// only when apply is set.
    int arrange(const QRect &rect, bool apply) const;
    int gap() const;
    int oneLineHeight() const;

    QList<QLayoutItem *> m_items;
    int m_lineSpacing = 2;
    /// The height the lines take at the width last given; 0 until then (one line).
    int m_wrappedHeight = 0;
};
