#include "mainwin/statustiptracker.h"

#include <QApplication>
#include <QEvent>

StatusTipTracker::StatusTipTracker(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

QString StatusTipTracker::hintOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!w->statusTip().isEmpty())
            return w->statusTip();
    }
    return {};
}

bool StatusTipTracker::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::Leave)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;

    // Enter reaches the outer widgets first, Leave the inner ones first; only the widget that
    // ends up under the mouse counts, so the hint is settled once the events have passed.
    if (type == QEvent::Enter)
        m_underMouse = widget;
    else
        m_underMouse = widget->isWindow() ? nullptr : widget->parentWidget();
    if (!m_pending) {
        m_pending = true;
        QMetaObject::invokeMethod(this, &StatusTipTracker::settle, Qt::QueuedConnection);
    }
    return false;
}

void StatusTipTracker::refresh()
{
    settle();
}

void StatusTipTracker::settle()
{
    m_pending = false;
    const QString hint = m_underMouse ? hintOf(m_underMouse) : QString();
    if (hint == m_hint)
        return;
    m_hint = hint;
    emit statusTipChanged();
}
