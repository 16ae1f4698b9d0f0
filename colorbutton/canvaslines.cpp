#include "colorbutton/canvaslines.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <algorithm>

namespace CanvasLines {

void drawLine(QPainter &painter, const QColor &color, QPoint from, QPoint to)
{
    if (from.y() == to.y() && from.x() != to.x()) {
        const int last = to.x() > from.x() ? to.x() - 1 : to.x() + 1;
        painter.fillRect(QRect(QPoint(std::min(from.x(), last), from.y()),
                               QPoint(std::max(from.x(), last), from.y())),
                         color);
    } else if (from.x() == to.x() && from.y() != to.y()) {
        const int last = to.y() > from.y() ? to.y() - 1 : to.y() + 1;
        painter.fillRect(QRect(QPoint(from.x(), std::min(from.y(), last)),
                               QPoint(from.x(), std::max(from.y(), last))),
                         color);
    }
}

void drawPolyline(QPainter &painter, const QColor &color, std::initializer_list<QPoint> points)
{
    const QPoint *previous = nullptr;
    for (const QPoint &point : points) {
        if (previous)
            drawLine(painter, color, *previous, point);
        previous = &point;
    }
}

void drawRectangle(QPainter &painter, const QColor &pen, const QColor *brush, int left, int top,
                   int right, int bottom)
{
    if (brush && right - left > 2 && bottom - top > 2)
        painter.fillRect(QRect(left + 1, top + 1, right - left - 2, bottom - top - 2), *brush);
    // A rectangle turned inside out draws no line backwards: only the sides that have a length.
    if (right > left) {
        drawLine(painter, pen, {left, top}, {right, top});
        drawLine(painter, pen, {left, bottom - 1}, {right, bottom - 1});
    }
    if (bottom > top) {
        drawLine(painter, pen, {left, top}, {left, bottom});
        drawLine(painter, pen, {right - 1, top}, {right - 1, bottom});
    }
}

} // namespace CanvasLines
