#pragma once

#include "fade/codepalette.h"
#include "fade/fadeoptions.h"
#include "fade/lengthunit.h"
#include "fade/markupformat.h"

#include <QStringView>
#include <QtGlobal>
#include <span>

/// A place the faded text is pasted into, with its own rules: the format it reads, how it counts
/// length and how much it takes, the colours it shows (the format's palette: a colour outside it
/// is written as the nearest in OKLab) and what goes around each line.
struct DestinationDescriptor
{
    const char *name;        ///< for --for and in the stored settings
    const char *displayName; ///< in the window's list; translatable source, context MainWindow
    const char *summary;     ///< one line for --list-destinations
    MarkupFormat format;
    LengthUnit unit;
    qsizetype maxLength; ///< per line, in unit; 0 when the place sets none
    int lines;           ///< lines the place shows, 0 for any number
    const char *linePrefix;
    const char *lineSuffix;
    bool wrapperCounted; ///< whether prefix and suffix count towards maxLength
    const char *source;  ///< where the rules are documented
};

/// Every destination, in the order the lists show them.
std::span<const DestinationDescriptor> destinationDescriptors();
/// The destination a name stands for, or none.
const DestinationDescriptor *destinationByName(QStringView name);
/// The colours a format allows: its palette, or all.
CodePalette formatColors(const FadeOptions &options);
/// Sets the format and the line's prefix and suffix of a destination.
void applyDestination(const DestinationDescriptor &destination, FadeOptions &options);
/// The limit a line fitter needs for the whole line: the destination's, with the prefix and suffix
/// added when the place does not count them; 0 when there is none.
qsizetype fittingLimit(const DestinationDescriptor &destination, qsizetype maxLength);
