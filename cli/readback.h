#pragma once

#include "fade/fadeoptions.h"
#include "fade/markupreading.h"
#include "fade/refit.h"

#include <QByteArray>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What --from asks for: the family of markup each line is read in, and which parts of the fade
/// the user gave, which win over the colours read.
struct ReadBackChoices
{
    ReadForm form = ReadForm::Auto;
    bool startGiven = false;
    bool endGiven = false;
    bool viaGiven = false;
    bool blendGiven = false; ///< the blend, the hue way or the phase
    bool printStops = false; ///< print the fade found as options instead of writing it
};

/// Reads a line of coloured markup back for the command line: its text, and the options that
/// write it again, the colours re-fitted into a start, stops, an end and a blend.
class ReadBack
{
public:
    /// given: the options the command line chose, its rules applied.
    ReadBack(const FadeOptions &given, const ReadBackChoices &choices);

    struct Line
    {
        std::string text;           ///< the text read, UTF-8, no markup in it
        FadeOptions options;        ///< the fade that writes it again
        std::optional<FadeFit> fit; ///< none when no character had a colour
        std::vector<ReadNote> notes;
        size_t notesLeftOut = 0;
    };
    /// Reads one line of markup, valid UTF-8 (the command line checks its input first).
    Line read(std::string_view markup) const;

    const ReadBackChoices &choices() const { return m_choices; }

private:
    FadeOptions m_given;
    ReadBackChoices m_choices;
};

/// The options that give a line's fade when passed back to the command line: --start, each --via
/// (with its place where it has one), --end, --blend and, where they are not the default, --hue
/// and --phase.
QByteArray stopsArguments(const FadeOptions &options);

/// The names --from takes, comma-separated: the families, then every format's.
QString readFormNames();

/// The notes of a line on standard error's terms: "line N, byte B: what".
std::vector<QByteArray> noteLines(const ReadBack::Line &line, long long number);
