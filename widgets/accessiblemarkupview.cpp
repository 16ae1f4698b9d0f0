#include "widgets/accessiblemarkupview.h"

#include "widgets/markupview.h"

#include <QLocale>
#include <algorithm>

AccessibleMarkupView::AccessibleMarkupView(MarkupView *view)
    : QAccessibleWidget(view, QAccessible::EditableText)
{}

MarkupView *AccessibleMarkupView::view() const
{
    return static_cast<MarkupView *>(widget());
}

QAccessible::State AccessibleMarkupView::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.editable = true;
    state.selectableText = true;
    return state;
}

QString AccessibleMarkupView::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return view()->toPlainText();
    // The length comes after the box's own hint: a long change is told by it alone.
    if (kind == QAccessible::Description) {
        const QString length = MarkupView::tr("%1 characters of code")
                                   .arg(QLocale().toString(view()->toPlainText().size()));
        const QString hint = QAccessibleWidget::text(kind);
        return hint.isEmpty() ? length : hint + QLatin1Char(' ') + length;
    }
    return QAccessibleWidget::text(kind);
}

void *AccessibleMarkupView::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleMarkupView::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !view()->hasSelection())
        return;
    *startOffset = int(std::min(view()->anchor(), view()->cursorPosition()));
    *endOffset = int(std::max(view()->anchor(), view()->cursorPosition()));
}

int AccessibleMarkupView::selectionCount() const
{
    return view()->hasSelection() ? 1 : 0;
}

void AccessibleMarkupView::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleMarkupView::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        view()->setCursorPosition(view()->cursorPosition());
}

void AccessibleMarkupView::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        view()->setSelection(startOffset, endOffset);
}

int AccessibleMarkupView::cursorPosition() const
{
    return int(view()->cursorPosition());
}

void AccessibleMarkupView::setCursorPosition(int position)
{
    view()->setCursorPosition(position);
}

QString AccessibleMarkupView::text(int startOffset, int endOffset) const
{
    const QString &text = view()->toPlainText();
    const qsizetype from = std::clamp<qsizetype>(startOffset, 0, text.size());
    const qsizetype to = std::clamp<qsizetype>(endOffset, from, text.size());
    return text.sliced(from, to - from);
}

int AccessibleMarkupView::characterCount() const
{
    return int(view()->toPlainText().size());
}

QRect AccessibleMarkupView::characterRect(int offset) const
{
    const QRect rect = view()->characterRect(offset);
    return rect.translated(view()->viewport()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleMarkupView::offsetAtPoint(const QPoint &point) const
{
    return int(view()->positionAt(view()->viewport()->mapFromGlobal(point)));
}

void AccessibleMarkupView::scrollToSubstring(int startIndex, int endIndex)
{
    Q_UNUSED(endIndex);
    view()->ensureVisible(startIndex);
}

QString AccessibleMarkupView::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One look throughout: no attributes.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}
