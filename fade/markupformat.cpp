#include "fade/markupformat.h"

#include <QLatin1StringView>
#include <QStringList>
#include <array>

namespace {

constexpr std::array<const char *, 12> formatNames = {
    "font", "span",           "bbcode",           "ansi",    "minimessage", "legacy-hex",
    "json", "legacy-section", "legacy-ampersand", "ansi256", "ansi16",      "minimessage-gradient",
};

// FONT SIZE 1 to 7 as browsers render it.
constexpr std::array<const char *, 7> keywordSizes = {
    "x-small", "small", "medium", "large", "x-large", "xx-large", "xxx-large",
};

constexpr std::array<const char *, 16> cssUnits = {
    "px",  "pt", "pc", "in", "cm", "mm",   "q",    "em",
    "rem", "ex", "ch", "vw", "vh", "vmin", "vmax", "%",
};

} // namespace

std::optional<MarkupFormat> markupFormatFromName(QStringView name)
{
    for (size_t i = 0; i < formatNames.size(); ++i) {
        if (name == QLatin1StringView(formatNames[i]))
            return MarkupFormat(i);
    }
    return std::nullopt;
}

const char *markupFormatName(MarkupFormat format)
{
    return formatNames[size_t(format)];
}

QString markupFormatNames()
{
    QStringList names;
    for (const char *name : formatNames)
        names << QLatin1StringView(name);
    return names.join(QStringLiteral(", "));
}

bool formatHasDecoration(MarkupFormat format, Decoration decoration)
{
    if (decoration != Decoration::Obfuscated)
        return true;
    switch (format) {
    case MarkupFormat::Font:
    case MarkupFormat::Span:
    case MarkupFormat::Bbcode:
    case MarkupFormat::Ansi:
    case MarkupFormat::Ansi256:
    case MarkupFormat::Ansi16:
        return false;
    case MarkupFormat::MiniMessage:
    case MarkupFormat::LegacyHex:
    case MarkupFormat::Json:
    case MarkupFormat::LegacySection:
    case MarkupFormat::LegacyAmpersand:
    case MarkupFormat::MiniMessageGradient:
        return true;
    }
    return false;
}

const char *decorationName(Decoration decoration)
{
    switch (decoration) {
    case Decoration::Bold:
        return "bold";
    case Decoration::Italic:
        return "italic";
    case Decoration::Underline:
        return "underline";
    case Decoration::Strikethrough:
        return "strikethrough";
    case Decoration::Obfuscated:
        return "obfuscated";
    }
    return "";
}

bool isTerminalFormat(MarkupFormat format)
{
    return format == MarkupFormat::Ansi || format == MarkupFormat::Ansi256 ||
           format == MarkupFormat::Ansi16;
}

bool formatHasWrapper(MarkupFormat format)
{
    return format == MarkupFormat::Font || format == MarkupFormat::Span ||
           format == MarkupFormat::Bbcode;
}

std::optional<QString> cssFontSize(QStringView sizeText)
{
    if (sizeText.size() == 1 && sizeText[0] >= u'1' && sizeText[0] <= u'7')
        return QString::fromLatin1(keywordSizes[sizeText[0].unicode() - u'1']);

    // A plain decimal number, then a unit: nothing that could end the declaration or the
    // attribute it stands in.
    qsizetype i = 0;
    qsizetype digits = 0;
    while (i < sizeText.size() && sizeText[i] >= u'0' && sizeText[i] <= u'9') {
        ++i;
        ++digits;
    }
    if (i < sizeText.size() && sizeText[i] == u'.') {
        ++i;
        qsizetype fraction = 0;
        while (i < sizeText.size() && sizeText[i] >= u'0' && sizeText[i] <= u'9') {
            ++i;
            ++fraction;
        }
        if (fraction == 0)
            return std::nullopt;
        digits += fraction;
    }
    if (digits == 0)
        return std::nullopt;
    const QStringView unit = sizeText.sliced(i);
    for (const char *known : cssUnits) {
        if (unit.compare(QLatin1StringView(known), Qt::CaseInsensitive) == 0)
            return sizeText.toString();
    }
    return std::nullopt;
}
