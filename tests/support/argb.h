#pragma once

#include <QByteArray>
#include <QColor>

namespace TestSupport {

/// A QColor for QCOMPARE: equal when red, green, blue and alpha are (whatever model made the
/// colour), and a failure shows it as "#RRGGBB", or "#AARRGGBB" when not opaque.
///
///     QCOMPARE(Argb(image.pixelColor(6, 5)), Argb(Qt::black));
class Argb
{
public:
    explicit Argb(const QColor &color)
        : m_value(color.rgba())
    {}
    QRgb value() const { return m_value; }

    friend bool operator==(Argb a, Argb b) { return a.m_value == b.m_value; }

    friend char *toString(Argb color)
    {
        const QColor c = QColor::fromRgba(color.m_value);
        const QString name = c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
        return qstrdup(name.toUpper().toLatin1().constData());
    }

private:
    QRgb m_value;
};

} // namespace TestSupport
