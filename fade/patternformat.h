#pragma once

#include "fade/codepalette.h"
#include "fade/fadeoptions.h"

#include <QString>
#include <optional>

/// The pattern and palette of a format written by a pattern, one character at a time.
struct PatternChoice
{
    QString pattern;
    CodePalette palette;
};

/// What the options' format writes each character with, for the formats written by a pattern
/// (the palette codes and the template); none for the others.
std::optional<PatternChoice> patternChoiceOf(const FadeOptions &options);
