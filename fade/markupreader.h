#pragma once

#include "fade/markupreading.h"

#include <string_view>

/// Reads coloured markup back: the text, each character's colour and decorations, in any form
/// the writer writes and the common forms of other tools (see ReadForm). What it cannot read it
/// keeps as text, with a note of where. It goes through the markup in linear time, whatever the
/// markup holds, and the text it gives holds no escape that could act on a terminal.
namespace markupreader {

/// Reads one piece of markup in a family, or the family detectForm finds. Bytes that are not
/// UTF-8 stand as U+FFFD, with a note.
MarkupReading read(std::string_view markup, ReadForm form = ReadForm::Auto);
/// Reads markup that is valid UTF-8 already (checked where it came in), without checking again.
MarkupReading readValid(std::string_view markup, ReadForm form = ReadForm::Auto);

/// The family the markup most likely is in, Plain where it shows none.
ReadForm detectForm(std::string_view markup);

} // namespace markupreader
