#pragma once

#include <QPoint>
#include <initializer_list>

class QColor;
class QPainter;

/// Lines and rectangles in the classic canvas's pixel rules, shared by the colour button and its
/// popup so both draw their frames alike. Internal to colorbutton/.
namespace CanvasLines {

/// A horizontal or vertical line from `from` towards `to` that leaves out `to`, in either
/// direction; nothing when the points are equal or not on one row or column.
void drawLine(QPainter &painter, const QColor &color, QPoint from, QPoint to);

/// drawLine() from each point to the next.
void drawPolyline(QPainter &painter, const QColor &color, std::initializer_list<QPoint> points);

/// The outline of the rectangle from (left, top) up to, not including, (right, bottom), and,
/// with a brush, the fill inside it. An empty side draws no line.
void drawRectangle(QPainter &painter, const QColor &pen, const QColor *brush, int left, int top,
                   int right, int bottom);

} // namespace CanvasLines
