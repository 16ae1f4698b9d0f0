#include "mainwin/steadycaret.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>

SteadyCaret::SteadyCaret(QLineEdit *edit, qsizetype longestBlinkingText)
    : QObject(edit)
    , m_edit(edit)
    , m_longestBlinkingText(longestBlinkingText)
{
    // The filter sees a focus change before the edit does, so the edit starts its caret with
    // the blink time already set.
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, &SteadyCaret::update);
    m_focused = edit->hasFocus();
    update();
}

SteadyCaret::~SteadyCaret()
{
    release();
}

bool SteadyCaret::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::FocusIn) {
            m_focused = true;
            update();
        } else if (event->type() == QEvent::FocusOut) {
            m_focused = false;
            update();
        }
    }
    return QObject::eventFilter(watched, event);
}

void SteadyCaret::update()
{
    if (m_focused && m_edit && m_edit->text().size() > m_longestBlinkingText)
        hold();
    else
        release();
}

void SteadyCaret::hold()
{
    if (m_savedFlashTime)
        return;
    QStyleHints *hints = QGuiApplication::styleHints();
    m_savedFlashTime = hints->cursorFlashTime();
    // A flash time of 0 stops the blink timer of the focused edit; its caret stays drawn.
    hints->setCursorFlashTime(0);
}

void SteadyCaret::release()
{
    if (!m_savedFlashTime)
        return;
    QGuiApplication::styleHints()->setCursorFlashTime(*m_savedFlashTime);
    m_savedFlashTime.reset();
}
