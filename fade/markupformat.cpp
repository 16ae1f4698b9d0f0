#include "fade/markupformat.h"

#include "fade/formatregistry.h"

#include <QLatin1StringView>
#include <QStringList>
#include <array>

namespace {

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
    if (const FormatDescriptor *descriptor = formatDescriptorByName(name))
        return descriptor->format;
    return std::nullopt;
}

const char *markupFormatName(MarkupFormat format)
{
    return formatDescriptor(format).name;
}

QString markupFormatNames()
{
    QStringList names;
    for (const FormatDescriptor &descriptor : formatDescriptors())
        names << QLatin1StringView(descriptor.name);
    return names.join(QStringLiteral(", "));
}

bool formatHasDecoration(MarkupFormat format, Decoration decoration)
{
    return (formatDescriptor(format).decorations & decoration) != 0;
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
    return formatDescriptor(format).terminal;
}

bool formatHasWrapper(MarkupFormat format)
{
    return formatDescriptor(format).wrapper != FaceWrapper::None;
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
