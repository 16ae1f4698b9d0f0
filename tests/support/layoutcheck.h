#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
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

namespace Internal {

inline QString describe(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Widgets that only hold others; any other widget counts as one control, whatever it is made of.
inline bool isContainer(const QWidget *widget)
{
    const QMetaObject *meta = widget->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject ||
           meta == &QGroupBox::staticMetaObject;
}

inline QString textOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget))
        return QStringLiteral("x");
    return {};
}

inline void checkControl(const QWidget *control, QStringList &problems)
{
    const QString name = describe(control);
    const bool hasText = !textOf(control).isEmpty();
    const bool labelOrButton =
        qobject_cast<const QLabel *>(control) || qobject_cast<const QAbstractButton *>(control);
    // A text that does not fit is cut; other controls may shrink to their minimum. A push button
    // needs room for its text only, not the breadth the style prefers for buttons.
    QSize least = hasText && labelOrButton ? control->sizeHint() : control->minimumSizeHint();
    if (const auto *button = qobject_cast<const QPushButton *>(control); button && hasText) {
        QString shown = button->text();
        shown.remove(QLatin1Char('&'));
        least.setWidth(
            std::min(least.width(), control->fontMetrics().horizontalAdvance(shown) + 6 +
                                        button->iconSize().width() * !button->icon().isNull()));
    }
    if (least.isValid() && control->width() < least.width())
        problems << QStringLiteral("%1 is %2 wide, needs %3")
                        .arg(name)
                        .arg(control->width())
                        .arg(least.width());
    if (hasText && control->height() < control->fontMetrics().height())
        problems << QStringLiteral("%1 is %2 high, its text %3")
                        .arg(name)
                        .arg(control->height())
                        .arg(control->fontMetrics().height());
}

inline void checkChildren(const QWidget *parent, QStringList &problems)
{
    QList<const QWidget *> shown;
    for (const QObject *object : parent->children()) {
        const auto *child = qobject_cast<const QWidget *>(object);
        if (!child || child->isWindow() || child->isHidden() ||
            child->objectName().startsWith(QLatin1String("qt_")))
            continue;
        shown << child;
    }
    const auto *frame = qobject_cast<const QFrame *>(parent);
    const QRect room = frame && frame->frameWidth() > 0 ? parent->contentsRect() : parent->rect();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QWidget *child = shown[i];
        if (!child->isVisible())
            problems << QStringLiteral("%1 is hidden").arg(describe(child));
        if (!room.contains(child->geometry()))
            problems
                << QStringLiteral("%1 reaches out of %2").arg(describe(child), describe(parent));
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            if (child->geometry().intersects(shown[j]->geometry()))
                problems
                    << QStringLiteral("%1 overlaps %2").arg(describe(child), describe(shown[j]));
        }
        checkControl(child, problems);
        if (const auto *scroll = qobject_cast<const QScrollArea *>(child)) {
            // The scrolled widget may reach past the view: that is what the scroll bars are for.
            if (const QWidget *content = scroll->widget()) {
                checkControl(content, problems);
                checkChildren(content, problems);
            }
        } else if (isContainer(child)) {
            checkChildren(child, problems);
        }
    }
}

} // namespace Internal

/// What keeps a control of window from being seen and used whole, one line each: a shown control
/// that is hidden, reaches out of its parent (inside the parent's frame) or overlaps a sibling,
/// one narrower than its minimum size hint (than its size hint when it is a label or a button
/// with a text, which would be cut), or a text lower than its font's lines. Compound controls
/// (text boxes, lists) count as one; the widget in a scroll area may reach past the view.
inline QStringList layoutProblems(const QWidget *window)
{
    QStringList problems;
    Internal::checkChildren(window, problems);
    return problems;
}

} // namespace TestSupport
