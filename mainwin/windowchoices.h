#pragma once

#include "fade/formatregistry.h"

#include <vector>

// The formats and blends the window's lists offer, from the registry, with the texts that follow
// the chosen format.

/// The formats of the window's list, in the registry's order: all but the terminal's escape
/// sequences, which only the command line writes.
std::vector<const FormatDescriptor *> windowFormats();
/// The code box's texts for a format; a format the window does not offer has the first one's.
const CodeTexts &codeTextsOf(MarkupFormat format);
/// The blends of the window's list, in the registry's order.
std::vector<const BlendDescriptor *> windowBlends();
