#pragma once

#include "fade/fade.h"
#include "fade/linefitter.h"
#include "fade/markupformat.h"

#include <QString>
#include <QtGlobal>
#include <string>
#include <string_view>

/// HTML that a screen reader reads as words: the line's markup, one tag a letter, goes inside
///
///     <span role="img" aria-label="TEXT"><span aria-hidden="true">markup</span></span>
///
/// so the reader says the label once instead of spelling the letters. role="img" gives the
/// label a role that may carry one (a bare span's label is ignored by readers and by ARIA's own
/// rules); aria-hidden keeps the letters out of the reading order.
namespace readaswords {

/// Whether format is HTML, where the wrapper means something.
bool applies(MarkupFormat format);

/// What goes before one line's markup, its UTF-8 text in the label with &, <, >, " and '
/// escaped as character references.
std::string prefix(std::string_view utf8);
/// What goes after it.
std::string_view suffix();
/// The code points the wrapper adds to a line of this text.
qsizetype addedLength(std::string_view utf8);

/// markup wrapped for text.
QString wrapped(const QString &markup, const QString &text);

/// The fade of text as ::makeFade makes it, its markup wrapped where the format is HTML; the
/// wrapper counts in maxLength and in fit's length.
Fade makeFade(const QString &text, const FadeOptions &options, qsizetype maxLength,
              LineFitter::Fit *fit);

} // namespace readaswords
