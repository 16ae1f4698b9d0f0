#pragma once

#include "fade/markupformat.h"

#include <QStringView>

/// What a face name or a size text holds that its format's wrapper cannot carry safely. The
/// font format writes both unescaped into a quoted attribute and bbcode into its tag, where a
/// quotation mark or an angle bracket would end the attribute or start live markup, and a line
/// break would split one line of output into more. Span escapes the face and reads the size
/// (cssFontSize), the formats without a wrapper ignore both, and bbcode's own brackets are
/// handled where it is written.
enum class WrapperValueFault
{
    None,
    QuotationMark,    ///< " in font
    AngleBracket,     ///< < or > in font
    ControlCharacter, ///< a line break, a tab or another control character
};

/// The first fault of a face name or size text for format, None when it can be written.
WrapperValueFault wrapperValueFault(MarkupFormat format, QStringView value);

/// The fault as messages name what a value cannot hold: "quotation marks", ...
const char *wrapperValueFaultName(WrapperValueFault fault);
