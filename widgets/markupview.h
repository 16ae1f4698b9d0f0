#pragma once

#include "widgets/edithistory.h"
#include "widgets/wrappedlines.h"

#include <QAbstractScrollArea>
#include <QString>

class QTextLayout;

/// A text box for long generated code: it wraps at its width like a plain text box, but lays out
/// and draws only the lines on screen, so that megabytes of markup show at once.
///
/// The user selects with mouse and keyboard, copies, selects all, and may type into the code;
/// typing is undone and redone as in a plain text box.
class MarkupView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit MarkupView(QWidget *parent = nullptr);

    void setPlainText(const QString &text);
    const QString &toPlainText() const { return m_text; }
    void clear() { setPlainText(QString()); }

    qsizetype cursorPosition() const { return m_position; }
    qsizetype anchor() const { return m_anchor; }
    bool hasSelection() const { return m_anchor != m_position; }
    QString selectedText() const;
    /// Selects from `anchor` to `position` (both clamped to the text) and shows the position.
    void setSelection(qsizetype anchor, qsizetype position);
    void setCursorPosition(qsizetype position) { setSelection(position, position); }
    void selectAll();
    /// Puts the selection on the clipboard; nothing selected, nothing changes.
    void copy() const;
    void undo();
    void redo();

    /// Where the character at `position` is drawn, in the viewport's coordinates.
    QRect characterRect(qsizetype position) const;
    /// The position nearest to `point` in the viewport.
    qsizetype positionAt(const QPoint &point) const;
    /// Scrolls so that the line of `position` shows.
    void ensureVisible(qsizetype position);

    /// A few lines high: the box takes whatever height its window gives it, and asks for little,
    /// so that a window short of height shrinks the box before it scrolls.
    QSize sizeHint() const override;

signals:
    void selectionChanged();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void rewrap();
    void updateScrollRange();
    void layOutLine(QTextLayout &layout, qsizetype line) const;
    qreal lineHeight() const;
    qsizetype visibleLines() const;
    qsizetype lineEnd(qsizetype line) const { return m_lines.end(line, m_text); }
    bool moveCursor(QKeyEvent *event);
    qsizetype verticalStep(qsizetype position, qsizetype lines) const;
    void replaceSelection(const QString &text);
    // Puts `added` in place of `removed` characters at `at`, and the caret after it.
    void replace(qsizetype at, qsizetype removed, const QString &added);
    qsizetype wordStep(qsizetype position, int direction) const;
    void deleteBeside(bool forward);
    void moveTo(qsizetype position, bool keepAnchor);
    void announceSelection();
    // Tells a screen reader what changed from previous.
    void announceReplacement(const QString &previous);

    QString m_text;
    WrappedLines m_lines;
    EditHistory m_history;
    qsizetype m_anchor = 0;
    qsizetype m_position = 0;
    bool m_selecting = false;
};
