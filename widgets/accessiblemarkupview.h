#pragma once

#include <QAccessibleWidget>

class MarkupView;

/// The code box as a screen reader reads it: a multi-line text whose characters, caret and
/// selection it can ask for, though the box lays out only the lines on screen. Its description
/// ends with the code's length.
class AccessibleMarkupView : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleMarkupView(MarkupView *view);

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    MarkupView *view() const;
};
