#pragma once

#include "fade/contrastratio.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace TestSupport {

/// The WCAG 2 contrast ratio of two colours, from 1 (the same) to 21 (black on white).
inline double contrastRatio(const QColor &a, const QColor &b)
{
    return Contrast::ratio(RgbColor::fromRgb(a.rgb() & 0xFFFFFF),
                           RgbColor::fromRgb(b.rgb() & 0xFFFFFF));
}

/// The contrast of what is drawn on area of image: the area's most common colour counts as the
/// background, the colour that stands out most from it as the text (its strokes' cores, not
/// their smoothed edges). 1 for an area of one colour.
inline double textContrast(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    if (counts.isEmpty())
        return 1;
    QRgb background = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > counts.value(background))
            background = it.key();
    }
    double best = 1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        best = std::max(best, contrastRatio(QColor(it.key()), QColor(background)));
    return best;
}

/// A palette of the kind dark desktop schemes use: light text on dark faces, with link colours
/// that read on them.
inline QPalette darkPalette()
{
    QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6));
    dark.setColor(QPalette::Text, QColor(0xE6, 0xE6, 0xE6));
    dark.setColor(QPalette::ButtonText, QColor(0xE6, 0xE6, 0xE6));
    dark.setColor(QPalette::Base, QColor(0x1A, 0x1A, 0x1A));
    dark.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    dark.setColor(QPalette::Highlight, QColor(0x2F, 0x5F, 0xA8));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(0x7A, 0xB8, 0xFF));
    dark.setColor(QPalette::LinkVisited, QColor(0xC8, 0xA2, 0xFF));
    dark.setColor(QPalette::ToolTipBase, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::ToolTipText, QColor(0xE6, 0xE6, 0xE6));
    dark.setColor(QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
    return dark;
}

/// The shown controls of window that carry a text (labels, buttons, check boxes, boxes, lists
/// and links, whatever the class: anything with a non-empty "text" or "caption" property, or a
/// current text), each with its contrast where window's picture has less than least.
inline QStringList lowContrastTexts(QWidget *window, double least = 4.5)
{
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    QStringList problems;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisible() || control->isWindow() || control->objectName().isEmpty() ||
            control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Greyed-out controls are meant to recede, and contrast rules leave them out.
        if (!control->isEnabled())
            continue;
        QString text = control->property("text").toString();
        if (text.isEmpty())
            text = control->property("caption").toString();
        if (text.isEmpty())
            text = control->property("currentText").toString();
        if (text.isEmpty())
            text = control->property("title").toString();
        if (text.isEmpty())
            continue;
        QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
        // A box's frame is no text.
        if (qobject_cast<QLineEdit *>(control))
            area.adjust(3, 3, -3, -3);
        const QRect pixels(area.topLeft() * ratio, area.size() * ratio);
        const double contrast = textContrast(image, pixels);
        if (contrast < least)
            problems << QStringLiteral("%1 (%2): %3")
                            .arg(control->objectName(), text)
                            .arg(contrast, 0, 'f', 2);
    }
    return problems;
}

} // namespace TestSupport
