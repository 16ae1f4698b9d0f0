#pragma once

#include "fade/markupformat.h"
#include "fade/markupreading.h"
#include "mainwin/windowmodel.h"

#include <QString>
#include <string_view>

struct FadeFit;

/// What the window takes from coloured markup that was pasted or read: the format it is in and
/// the controls that give its fade. Needs QtCore only.
namespace pastedmarkup {

/// The longest markup, in UTF-16 units, the window reads; longer pastes go in as text (the
/// command line reads any length). Reading stays within some 70 ms below it.
constexpr qsizetype longestReadMarkup = 1000000;

/// The window's format that writes markup of the form read, as the markup itself shows it
/// (`&#` or `§x`, span or FONT, ...); none where the window offers no such format.
std::optional<MarkupFormat> formatOf(ReadForm form, std::string_view markup);

/// controls with the colours, stops and blend of fit, the given format and each character's
/// decorations; a blend the window does not offer becomes Linear, and the gradient list turns
/// to the user's own colours.
WindowControls withFit(WindowControls controls, const FadeFit &fit,
                       std::optional<MarkupFormat> format,
                       const std::vector<Decorations> &decorations = {});

/// Whether the reading found colours worth offering: at least one character has one.
bool hasColors(const MarkupReading &reading);

} // namespace pastedmarkup
