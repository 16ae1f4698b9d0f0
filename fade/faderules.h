#pragma once

#include "fade/fadeoptions.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

/// What the user chose for a fade, before the rules that tie the options together.
struct FadeChoices
{
    /// The options as chosen. A blend not given is Steps here until the rules choose one.
    FadeOptions options;
    /// Whether the user chose the blend; without, the stops and the phase choose one.
    bool blendGiven = true;
    bool phaseGiven = false;
    bool hueGiven = false;
    /// Whether the stops' positions were placed for this fade, not kept from an earlier layout.
    bool positionsGiven = false;
    /// Refuse what cannot be written as asked (the command line), instead of writing the nearest
    /// with a note (the window).
    bool strict = false;
};

/// A rule between options that a fade's choices ran into.
enum class FadeRule
{
    FormatChoosesBlend,     ///< the format leaves the colours to its reader, with its own blend
    StopsSpreadEvenly,      ///< the blend or format spreads its colours evenly: no positions
    StopsChooseLinear,      ///< stops without a given blend fade linearly through them
    PhaseChoosesBlend,      ///< a phase without a given blend chooses MiniMessage's
    PhaseNeedsMiniMessage,  ///< only MiniMessage's blend has a phase
    HueNeedsOklch,          ///< only the OKLCh blend goes round the hue
    DecorationMissing,      ///< the format has no such decoration
    BracketInBbcode,        ///< BBCode's face and size cannot hold [ or ]
    WrapperValueUnsafe,     ///< a face or size that would make live markup or another line
    SizeNotCss,             ///< span takes 1 to 7 or a CSS length
    FaceAndSizeNeedWrapper, ///< the format has no face or size
    QuotesNeedFont,         ///< only FONT colours may go without quotation marks
    ColorsLeftToReader,     ///< merging and plain spaces have no say where the reader colours
};

/// One rule as it applied: which, and the decoration or the value it is about.
struct FadeFinding
{
    FadeFinding(FadeRule r, Decoration d = Decoration::Bold, QString v = {}, const char *s = "",
                bool t = false)
        : rule(r)
        , decoration(d)
        , value(std::move(v))
        , subject(s)
        , told(t)
    {}

    FadeRule rule;
    Decoration decoration = Decoration::Bold;
    /// The text it is about, and which text that is ("face", "size").
    QString value;
    const char *subject = "";
    /// Worth a line on the command line's standard error: a given option that had no say.
    bool told = false;
};

/// The options to use, with what the rules changed or let go (notes), or why they cannot be.
struct FadeRuling
{
    FadeOptions options;
    std::vector<FadeFinding> notes;
    std::optional<FadeFinding> error;

    bool hasNote(FadeRule rule) const;
};

/// Applies every rule between the options, in one place for the window and the command line.
/// Strict choices end at the first rule they break; the others get the nearest fade that can be
/// written, each change noted. The options to use give every output as it always was.
FadeRuling applyFadeRules(const FadeChoices &choices);
