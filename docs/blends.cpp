// Renders the same text faded with each blend, one row per blend with the whole ramp as a strip
// beneath, and saves it as a PNG. Usage: fadewright-blends-picture <output.png>
#include "fade/blend.h"
#include "fade/fade.h"
#include "widgets/colorconvert.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }

    const QString text = QStringLiteral("Colour-faded text, three ways");
    const RgbColor start(0xFF, 0x00, 0x00);
    const RgbColor end(0x00, 0x00, 0xFF);
    const qreal margin = 24, labelWidth = 110, rowHeight = 84, stripHeight = 10;
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setPixelSize(34);
    face.setBold(true);
    QFont label(QStringLiteral("DejaVu Sans Mono"));
    label.setPixelSize(16);
    const QFontMetricsF metrics(face);
    const qreal textWidth = metrics.horizontalAdvance(text);

    QImage image(QSize(int(2 * margin + labelWidth + textWidth), int(2 * margin + 3 * rowHeight)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    qreal y = margin;
    for (Blend blend : {Blend::Steps, Blend::Linear, Blend::Oklab}) {
        const qreal baseline = y + metrics.ascent();
        painter.setFont(label);
        painter.setPen(QColor(0x55, 0x55, 0x55));
        painter.drawText(QPointF(margin, baseline), QString::fromLatin1(blendName(blend)));

        FadeOptions options;
        options.startColor = start;
        options.endColor = end;
        options.blend = blend;
        options.format = MarkupFormat::Span;
        const Fade fade = makeFade(text, options);
        painter.setFont(face);
        qreal x = margin + labelWidth;
        for (qsizetype k = 0; k < fade.charBounds.count(); ++k) {
            const QString character =
                fade.text.mid(fade.charBounds.start(k), fade.charBounds.length(k));
            painter.setPen(toQColor(fade.charColors[size_t(k)]));
            painter.drawText(QPointF(x, baseline), character);
            x += metrics.horizontalAdvance(character);
        }

        // The same blend over one position per pixel.
        const ColorRamp ramp(blend, {start, end});
        const qsizetype pixels = qsizetype(textWidth);
        std::vector<RgbColor> colors(static_cast<size_t>(pixels));
        ramp.colorsAt(pixels, 0, pixels, colors.data());
        const qreal stripTop = baseline + metrics.descent() + 8;
        for (qsizetype p = 0; p < pixels; ++p) {
            painter.fillRect(QRectF(margin + labelWidth + p, stripTop, 1, stripHeight),
                             toQColor(colors[size_t(p)]));
        }
        y += rowHeight;
    }
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
