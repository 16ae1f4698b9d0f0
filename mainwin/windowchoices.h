#pragma once

#include "fade/blend.h"
#include "fade/markupformat.h"

#include <span>

// The formats and blends the window's lists offer, with the texts that follow the chosen format.
// The texts are untranslated sources in the window's translation context.

/// What the code box holds, told in its title, in the status text after a copy and in the hints
/// of the controls that make or take the code. The HTML texts are the classic ones.
struct CodeTexts
{
    const char *title; ///< its & marks the code box's accelerator
    const char *copied;
    const char *boxHint;
    const char *copyHint;
    const char *generateHint;
    const char *autoColorizeHint;
    const char *incNameHint;
    const char *incSizeHint;
};

struct FormatChoice
{
    MarkupFormat format;
    const char *caption; ///< in the list
    const CodeTexts &texts;
};

/// The formats in the order of the window's list: all of the core's but the terminal's escape
/// sequences, which only the command line writes.
std::span<const FormatChoice> formatChoices();
/// A format's entry; a format the window does not offer has the first one's.
const FormatChoice &choiceOf(MarkupFormat format);

struct BlendChoice
{
    Blend blend;
    const char *caption; ///< in the list
};

/// The blends in the order of the window's list.
std::span<const BlendChoice> blendChoices();
