#pragma once

#include "fade/styledtext.h"

#include <string_view>

/// One reader per family of markup, each adding what it reads to a StyledText. The markup is
/// valid UTF-8. Each goes through it once, so reading is linear in its length.
namespace markupforms {

void readMiniMessage(std::string_view markup, StyledText &text);
void readLegacy(std::string_view markup, StyledText &text);
void readBbcode(std::string_view markup, StyledText &text);
void readHtml(std::string_view markup, StyledText &text);
/// False, with nothing added, where the markup is no JSON the reader can follow.
bool readJson(std::string_view markup, StyledText &text);
void readAnsi(std::string_view markup, StyledText &text);

/// The forms' tag names as TagStack counts them.
enum TagName
{
    ColorTag,
    GradientTag,
    RainbowTag,
    BoldTag,
    ItalicTag,
    UnderlineTag,
    StrikethroughTag,
    ObfuscatedTag,
    FontTag,
    SpanTag,
    SizeTag,
    OtherTag,
};

} // namespace markupforms
