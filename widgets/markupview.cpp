#include "widgets/markupview.h"

#include "widgets/toldchange.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The space around the text, as a plain text box leaves it.
constexpr qreal margin = 4;

// The box's menu speaks with the words, and in the language, of Qt's own text boxes.
QString menuText(const char *text, QKeySequence::StandardKey key = QKeySequence::UnknownKey)
{
    QString caption = QCoreApplication::translate("QWidgetTextControl", text);
    if (key != QKeySequence::UnknownKey)
        caption += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    return caption;
}

// The longest change a screen reader is sent as text. Sending more costs the window a pause
// for each megabyte, and nobody listens to a megabyte of markup read out; a longer change is
// told by the new length.
constexpr qsizetype longestToldChange = 4096;

} // namespace

MarkupView::MarkupView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
}

void MarkupView::setPlainText(const QString &text)
{
    const QString previous = std::exchange(m_text, text);
    m_history.clear();
    m_anchor = m_position = 0;
    rewrap();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    if (QAccessible::isActive())
        announceReplacement(previous);
    emit selectionChanged();
}

// A long change is told by the new length, which the description ends with
// (AccessibleMarkupView).
void MarkupView::announceReplacement(const QString &previous)
{
    if (ToldChange::tell(this, previous, m_text))
        return;
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

QString MarkupView::selectedText() const
{
    const qsizetype from = std::min(m_anchor, m_position);
    return m_text.sliced(from, std::max(m_anchor, m_position) - from);
}

void MarkupView::setSelection(qsizetype anchor, qsizetype position)
{
    m_anchor = std::clamp<qsizetype>(anchor, 0, m_text.size());
    m_position = std::clamp<qsizetype>(position, 0, m_text.size());
    ensureVisible(m_position);
    viewport()->update();
    announceSelection();
}

void MarkupView::selectAll()
{
    setSelection(0, m_text.size());
}

void MarkupView::copy() const
{
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

qreal MarkupView::lineHeight() const
{
    return std::ceil(QFontMetricsF(font()).height());
}

qsizetype MarkupView::visibleLines() const
{
    return std::max<qsizetype>(1, qsizetype((viewport()->height() - margin) / lineHeight()));
}

void MarkupView::rewrap()
{
    m_lines.wrap(m_text, font(), viewport()->width() - 2 * margin);
    updateScrollRange();
}

void MarkupView::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(int(visibleLines()));
    bar->setRange(0, int(std::max<qsizetype>(0, m_lines.count() - visibleLines())));
}

void MarkupView::layOutLine(QTextLayout &layout, qsizetype line) const
{
    const qsizetype start = m_lines.start(line);
    layout.setText(m_text.sliced(start, lineEnd(line) - start));
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

QRect MarkupView::characterRect(qsizetype position) const
{
    const qsizetype line = m_lines.lineOf(position);
    QTextLayout layout;
    layOutLine(layout, line);
    const int offset = int(position - m_lines.start(line));
    const qreal left = layout.lineAt(0).cursorToX(offset);
    const qreal right = layout.lineAt(0).cursorToX(offset + 1);
    const qreal top = margin + (line - verticalScrollBar()->value()) * lineHeight();
    return QRectF(margin + left, top, std::max<qreal>(1, right - left), lineHeight()).toRect();
}

qsizetype MarkupView::positionAt(const QPoint &point) const
{
    const qsizetype row = qsizetype(std::floor((point.y() - margin) / lineHeight()));
    const qsizetype line =
        std::clamp<qsizetype>(verticalScrollBar()->value() + row, 0, m_lines.count() - 1);
    QTextLayout layout;
    layOutLine(layout, line);
    return m_lines.start(line) + layout.lineAt(0).xToCursor(point.x() - margin);
}

void MarkupView::ensureVisible(qsizetype position)
{
    QScrollBar *bar = verticalScrollBar();
    const qsizetype line = m_lines.lineOf(position);
    if (line < bar->value())
        bar->setValue(int(line));
    else if (line >= bar->value() + visibleLines())
        bar->setValue(int(line - visibleLines() + 1));
}

QSize MarkupView::sizeHint() const
{
    constexpr int lines = 4;
    const int frame = 2 * frameWidth();
    return QSize(QAbstractScrollArea::sizeHint().width(),
                 lines * fontMetrics().lineSpacing() + frame);
}

bool MarkupView::event(QEvent *event)
{
    // Shortcuts the box acts on itself are not the window's to take.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key == QKeySequence::Copy || key == QKeySequence::SelectAll ||
            key == QKeySequence::Cut || key == QKeySequence::Paste || key == QKeySequence::Undo ||
            key == QKeySequence::Redo) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void MarkupView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        rewrap();
        viewport()->update();
    }
}

void MarkupView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The line on top stays on top.
    const qsizetype top = m_lines.start(verticalScrollBar()->value());
    rewrap();
    verticalScrollBar()->setValue(int(m_lines.lineOf(top)));
}

void MarkupView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QPalette::ColorGroup group =
        !isEnabled() ? QPalette::Disabled
                     : (isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    painter.setPen(palette().color(group, QPalette::Text));
    QTextCharFormat selected;
    selected.setBackground(palette().brush(group, QPalette::Highlight));
    selected.setForeground(palette().brush(group, QPalette::HighlightedText));
    const qsizetype from = std::min(m_anchor, m_position);
    const qsizetype to = std::max(m_anchor, m_position);
    const qsizetype caretLine = m_lines.lineOf(m_position);
    qreal y = margin;
    for (qsizetype line = verticalScrollBar()->value();
         line < m_lines.count() && y < viewport()->height(); ++line, y += lineHeight()) {
        QTextLayout layout;
        layOutLine(layout, line);
        const qsizetype start = m_lines.start(line);
        const qsizetype end = lineEnd(line);
        QList<QTextLayout::FormatRange> selections;
        if (from < to && from <= end && to > start) {
            const qsizetype left = std::max(from, start);
            selections.append({int(left - start), int(std::min(to, end) - left), selected});
        }
        const QPointF origin(margin, y);
        layout.draw(&painter, origin, selections);
        if (hasFocus() && line == caretLine)
            layout.drawCursor(&painter, origin, int(m_position - start));
    }
}

void MarkupView::moveTo(qsizetype position, bool keepAnchor)
{
    setSelection(keepAnchor ? m_anchor : position, position);
}

qsizetype MarkupView::wordStep(qsizetype position, int direction) const
{
    // Words of markup lie between spaces and line feeds.
    const auto isGap = [this](qsizetype at) {
        return m_text.at(at) == QLatin1Char(' ') || m_text.at(at) == QLatin1Char('\n');
    };
    qsizetype at = position;
    if (direction > 0) {
        while (at < m_text.size() && !isGap(at))
            ++at;
        while (at < m_text.size() && isGap(at))
            ++at;
    } else {
        while (at > 0 && isGap(at - 1))
            --at;
        while (at > 0 && !isGap(at - 1))
            --at;
    }
    return at;
}

qsizetype MarkupView::verticalStep(qsizetype position, qsizetype lines) const
{
    const qsizetype line = m_lines.lineOf(position);
    const qsizetype target = std::clamp<qsizetype>(line + lines, 0, m_lines.count() - 1);
    if (target == line)
        return lines < 0 ? 0 : m_text.size();
    QTextLayout here;
    layOutLine(here, line);
    QTextLayout there;
    layOutLine(there, target);
    const qreal x = here.lineAt(0).cursorToX(int(position - m_lines.start(line)));
    return m_lines.start(target) + there.lineAt(0).xToCursor(x);
}

bool MarkupView::moveCursor(QKeyEvent *event)
{
    struct Move
    {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
    };
    const qsizetype line = m_lines.lineOf(m_position);
    const qsizetype page = visibleLines();
    const auto nextCharacter = [this](qsizetype at, int step) {
        QTextLayout layout;
        layOutLine(layout, m_lines.lineOf(at));
        const qsizetype start = m_lines.start(m_lines.lineOf(at));
        if (at == start && step < 0)
            return at - 1;
        if (at >= start + layout.text().size() && step > 0)
            return at + 1;
        return start + (step > 0 ? layout.nextCursorPosition(int(at - start))
                                 : layout.previousCursorPosition(int(at - start)));
    };
    const std::pair<Move, qsizetype> moves[] = {
        {{QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar},
         nextCharacter(m_position, 1)},
        {{QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar},
         nextCharacter(m_position, -1)},
        {{QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord}, wordStep(m_position, 1)},
        {{QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord},
         wordStep(m_position, -1)},
        {{QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine}, verticalStep(m_position, 1)},
        {{QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine},
         verticalStep(m_position, -1)},
        {{QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage},
         verticalStep(m_position, page)},
        {{QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage},
         verticalStep(m_position, -page)},
        {{QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine}, m_lines.start(line)},
        {{QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine}, lineEnd(line)},
        {{QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument}, 0},
        {{QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument}, m_text.size()},
    };
    for (const auto &[keys, target] : moves) {
        if (event->matches(keys.move) || event->matches(keys.select)) {
            moveTo(target, event->matches(keys.select));
            return true;
        }
    }
    return false;
}

void MarkupView::replaceSelection(const QString &text)
{
    const qsizetype from = std::min(m_anchor, m_position);
    const qsizetype removed = std::max(m_anchor, m_position) - from;
    if (removed == 0 && text.isEmpty())
        return;
    m_history.record(from, m_text.sliced(from, removed), text);
    replace(from, removed, text);
}

void MarkupView::replace(qsizetype at, qsizetype removed, const QString &added)
{
    const QString removedText = QAccessible::isActive() ? m_text.sliced(at, removed) : QString();
    m_text.replace(at, removed, added);
    m_lines.edit(m_text, at, removed, added.size());
    updateScrollRange();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent changed(this, int(at), removedText, added);
        QAccessible::updateAccessibility(&changed);
    }
    setCursorPosition(at + added.size());
}

void MarkupView::undo()
{
    if (!m_history.canUndo())
        return;
    const EditHistory::Edit &edit = m_history.undo();
    replace(edit.at, edit.added.size(), edit.removed);
}

void MarkupView::redo()
{
    if (!m_history.canRedo())
        return;
    const EditHistory::Edit &edit = m_history.redo();
    replace(edit.at, edit.removed.size(), edit.added);
}

void MarkupView::deleteBeside(bool forward)
{
    if (!hasSelection()) {
        if (forward && m_position < m_text.size())
            ++m_position;
        else if (!forward && m_position > 0)
            --m_position;
        // A character beyond the basic plane goes as a whole.
        if (m_position > 0 && m_position < m_text.size() &&
            m_text.at(m_position - 1).isHighSurrogate() && m_text.at(m_position).isLowSurrogate())
            m_position += forward ? 1 : -1;
    }
    replaceSelection(QString());
}

void MarkupView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Undo) {
        undo();
    } else if (event == QKeySequence::Redo) {
        redo();
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::Cut) {
        copy();
        replaceSelection(QString());
    } else if (event == QKeySequence::Paste) {
        replaceSelection(QGuiApplication::clipboard()->text());
    } else if (moveCursor(event)) {
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        deleteBeside(false);
    } else if (event == QKeySequence::Delete) {
        deleteBeside(true);
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        replaceSelection(QStringLiteral("\n"));
    } else if (const QString text = event->text();
               !text.isEmpty() && text.front().isPrint() &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        replaceSelection(text);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void MarkupView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    m_selecting = true;
    moveTo(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void MarkupView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_selecting || !(event->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(event);
    moveTo(positionAt(event->position().toPoint()), true);
}

void MarkupView::mouseReleaseEvent(QMouseEvent *event)
{
    m_selecting = false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
    event->accept();
}

void MarkupView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseDoubleClickEvent(event);
    // A word of markup reaches from one space or line feed to the next.
    const qsizetype at = positionAt(event->position().toPoint());
    const auto isGap = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\n'); };
    qsizetype from = at;
    while (from > 0 && !isGap(m_text.at(from - 1)))
        --from;
    qsizetype to = at;
    while (to < m_text.size() && !isGap(m_text.at(to)))
        ++to;
    setSelection(from, to);
}

void MarkupView::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool selection = hasSelection();
    menu->addAction(menuText("&Undo", QKeySequence::Undo), this, &MarkupView::undo)
        ->setEnabled(m_history.canUndo());
    menu->addAction(menuText("&Redo", QKeySequence::Redo), this, &MarkupView::redo)
        ->setEnabled(m_history.canRedo());
    menu->addSeparator();
    menu->addAction(menuText("Cu&t", QKeySequence::Cut), this,
                    [this] {
                        copy();
                        replaceSelection(QString());
                    })
        ->setEnabled(selection);
    menu->addAction(menuText("&Copy", QKeySequence::Copy), this, &MarkupView::copy)
        ->setEnabled(selection);
    menu->addAction(menuText("&Paste", QKeySequence::Paste), this,
                    [this] { replaceSelection(QGuiApplication::clipboard()->text()); })
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu->addAction(menuText("Delete"), this, [this] { replaceSelection(QString()); })
        ->setEnabled(selection);
    menu->addSeparator();
    menu->addAction(menuText("Select All", QKeySequence::SelectAll), this, &MarkupView::selectAll)
        ->setEnabled(!m_text.isEmpty());
    menu->popup(event->globalPos());
}

void MarkupView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void MarkupView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void MarkupView::announceSelection()
{
    emit selectionChanged();
    if (!QAccessible::isActive())
        return;
    QAccessibleTextCursorEvent moved(this, int(m_position));
    QAccessible::updateAccessibility(&moved);
    QAccessibleTextSelectionEvent selected(this, int(std::min(m_anchor, m_position)),
                                           int(std::max(m_anchor, m_position)));
    QAccessible::updateAccessibility(&selected);
}
