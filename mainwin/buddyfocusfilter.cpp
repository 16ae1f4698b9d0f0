#include "mainwin/buddyfocusfilter.h"

#include <QEvent>
#include <QLabel>

void BuddyFocusFilter::install(QLabel *label)
{
    label->installEventFilter(new BuddyFocusFilter(label));
}

bool BuddyFocusFilter::eventFilter(QObject *watched, QEvent *event)
{
    // The only shortcut a label holds is its own accelerator.
    if (event->type() != QEvent::Shortcut)
        return false;
    auto *label = qobject_cast<QLabel *>(watched);
    QWidget *buddy = label ? label->buddy() : nullptr;
    if (!buddy)
        return false;
    if (buddy->focusPolicy() != Qt::NoFocus)
        buddy->setFocus(Qt::ShortcutFocusReason);
    // Show the focus frame, as a keyboard move does.
    label->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    return true;
}
