#pragma once

#include "fade/markupformat.h"

#include <string_view>

/// What stands between the code of two lines of one text, in format: a line end, the same in
/// every format, so that each line of text is a line of code, exactly as fadewright-cli writes
/// the lines of standard input (with --continuous and without).
std::string_view lineBreak(MarkupFormat format);
