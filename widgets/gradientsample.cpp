#include "widgets/gradientsample.h"

#include "fade/fadewriter.h"
#include "widgets/colorconvert.h"

#include <QPainter>
#include <QPixmap>

QIcon gradientSample(const FadeOptions &fade, QSize size)
{
    QIcon icon;
    // Drawn for every scale the screens may ask for, so a sample stays sharp at 2x.
    for (const int scale : {1, 2}) {
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        const ColorRamp ramp = fadeRamp(fade);
        const int width = pixmap.width();
        for (int x = 0; x < width; ++x) {
            painter.setPen(toQColor(ramp.colorAt(std::max(2, width), x)));
            const qreal left = qreal(x) / scale;
            painter.drawLine(QLineF(left, 1, left, size.height() - 1));
        }
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
