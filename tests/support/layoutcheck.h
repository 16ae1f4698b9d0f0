#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdlib>

namespace TestSupport {

/// The rectangle of widget in the coordinates of top, one of its ancestors.
inline QRect rectIn(const QWidget *widget, const QWidget *top)
{
    return QRect(widget->mapTo(top, QPoint(0, 0)), widget->size());
}

/// Empty when every edge of actual lies within tolerance pixels of expected's; otherwise what
/// differs, for QVERIFY2.
inline QByteArray edgesApart(QRect actual, QRect expected, int tolerance)
{
    const bool near = std::abs(actual.left() - expected.left()) <= tolerance &&
                      std::abs(actual.top() - expected.top()) <= tolerance &&
                      std::abs(actual.right() - expected.right()) <= tolerance &&
                      std::abs(actual.bottom() - expected.bottom()) <= tolerance;
    if (near)
        return {};
    const auto text = [](QRect r) {
        return QStringLiteral("(%1, %2, %3 x %4)")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    };
    return (text(actual) + QStringLiteral(" is not within %1 px of ").arg(tolerance) +
            text(expected))
        .toUtf8();
}

} // namespace TestSupport
