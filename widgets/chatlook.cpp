#include "widgets/chatlook.h"

#include "fade/markupreader.h"

#include <QByteArray>
#include <string_view>

namespace ChatLook {

bool appliesTo(MarkupFormat format)
{
    switch (format) {
    case MarkupFormat::MiniMessage:
    case MarkupFormat::LegacyHex:
    case MarkupFormat::Json:
    case MarkupFormat::LegacySection:
    case MarkupFormat::LegacyAmpersand:
    case MarkupFormat::MiniMessageGradient:
        return true;
    default:
        return false;
    }
}

MarkupReading read(const QString &code, MarkupFormat format)
{
    // The code is read, not the colours the fade meant: a code typed into the text ("&c")
    // colours what follows in the client too.
    const QByteArray utf8 = code.toUtf8();
    return markupreader::read(std::string_view(utf8.constData(), size_t(utf8.size())),
                              readFormOf(format));
}

RgbColor shownColor(const std::optional<RgbColor> &color)
{
    return color.value_or(RgbColor::fromRgb(0xFFFFFF));
}

RgbColor shadowOf(RgbColor color)
{
    return RgbColor::fromRgb((color.rgb() & 0xFCFCFC) >> 2);
}

QColor background()
{
    return QColor(0, 0, 0, 0x80);
}

QColor seenBackdrop(const QColor &behind)
{
    const QColor chat = background();
    const int alpha = chat.alpha();
    // Source over, rounded as a painter rounds it.
    const auto over = [alpha](int top, int under) {
        return (top * alpha + under * (255 - alpha) + 127) / 255;
    };
    return QColor(over(chat.red(), behind.red()), over(chat.green(), behind.green()),
                  over(chat.blue(), behind.blue()));
}

} // namespace ChatLook
