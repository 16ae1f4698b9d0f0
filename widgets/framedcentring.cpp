/*
 * Centres a window's outer frame on its screen, then pulls it back into the available area so its
 * top-left stays visible.
 */
#include "widgets/framedcentring.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

void centreFramedWindow(QWidget *window, const QMargins &frame)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QRect available = screen->availableGeometry();
    const QSize outer = window->size().grownBy(frame);
    int left = area.left() + std::max(0, (area.width() - outer.width()) / 2);
    int top = area.top() + std::max(0, (area.height() - outer.height()) / 2);
    // The max is applied last, so a window larger than the available area keeps its left and top
    // edges, where the title bar is, inside it.
    left = std::max(available.left(), std::min(left, available.right() + 1 - outer.width()));
    top = std::max(available.top(), std::min(top, available.bottom() + 1 - outer.height()));
    // Offsetting by the frame's left and top gives the client area's corner, which is what
    // setGeometry places.
    window->setGeometry(QRect(QPoint(left + frame.left(), top + frame.top()), window->size()));
}
