#pragma once

#include <QObject>
#include <QPointer>
#include <optional>

class QLineEdit;

/// Keeps the caret of a line edit from blinking while the edit has the focus and holds a text
/// longer than a given length; shorter texts blink as usual. A line edit lays out and draws its
/// whole text on every paint, so each blink of a caret in a long text costs time in proportion
/// to the text, and a window idling with a long input would keep a processor busy.
///
/// Caret blinking is one setting of the whole application, so the steady caret holds only while
/// the edit has the focus; the application's blink time comes back when the focus leaves, the
/// text gets short again or the keeper is destroyed.
class SteadyCaret : public QObject
{
    Q_OBJECT

public:
    /// Watches edit and belongs to it.
    SteadyCaret(QLineEdit *edit, qsizetype longestBlinkingText);
    ~SteadyCaret() override;

    /// Whether the caret is held steady now.
    bool isHolding() const { return m_savedFlashTime.has_value(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();
    void hold();
    void release();

    QPointer<QLineEdit> m_edit;
    qsizetype m_longestBlinkingText;
    bool m_focused = false;
    std::optional<int> m_savedFlashTime;
};
