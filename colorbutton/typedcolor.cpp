#include "colorbutton/typedcolor.h"

#include "fade/namedcolors.h"
#include "widgets/colorconvert.h"

#include <QByteArray>
#include <QRegularExpression>

namespace TypedColor {

std::optional<QColor> parse(const QString &text)
{
    const QString typed = text.trimmed();
    static const QRegularExpression hex(
        QStringLiteral("^(#[0-9A-Fa-f]{6}|[0-9A-Fa-f]{6}|#[0-9A-Fa-f]{3})$"));
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_]+$"));
    const QByteArray latin = typed.toLatin1();
    const std::string_view view(latin.constData(), size_t(latin.size()));
    if (hex.match(typed).hasMatch()) {
        if (const auto color = namedcolors::hexColor(view, true))
            return toQColor(*color);
        return std::nullopt;
    }
    if (!name.match(typed).hasMatch())
        return std::nullopt;
    // The page's names first, as the preview's HTML means them; then the game's own.
    if (const auto color = namedcolors::cssColorNamed(view))
        return toQColor(*color);
    if (const auto color = namedcolors::gameColorNamed(view))
        return toQColor(*color);
    if (const QColor svg = QColor::fromString(typed); svg.isValid())
        return svg.toRgb();
    return std::nullopt;
}

} // namespace TypedColor
