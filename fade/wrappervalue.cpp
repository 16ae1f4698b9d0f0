#include "fade/wrappervalue.h"

WrapperValueFault wrapperValueFault(MarkupFormat format, QStringView value)
{
    if (format != MarkupFormat::Font && format != MarkupFormat::Bbcode)
        return WrapperValueFault::None;
    for (const QChar c : value) {
        // C0, DEL and C1 controls, and the line and paragraph separators.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return WrapperValueFault::ControlCharacter;
        if (format == MarkupFormat::Font && c == u'"')
            return WrapperValueFault::QuotationMark;
        if (format == MarkupFormat::Font && (c == u'<' || c == u'>'))
            return WrapperValueFault::AngleBracket;
    }
    return WrapperValueFault::None;
}

const char *wrapperValueFaultName(WrapperValueFault fault)
{
    switch (fault) {
    case WrapperValueFault::None:
        break;
    case WrapperValueFault::QuotationMark:
        return "quotation marks";
    case WrapperValueFault::AngleBracket:
        return "< or >";
    case WrapperValueFault::ControlCharacter:
        return "line breaks or other control characters";
    }
    return "";
}
