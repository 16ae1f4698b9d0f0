#include "fade/faderules.h"

#include "fade/formatregistry.h"
#include "fade/tagstops.h"
#include "fade/wrappervalue.h"

#include <algorithm>

bool FadeRuling::hasNote(FadeRule rule) const
{
    return std::any_of(notes.begin(), notes.end(),
                       [rule](const FadeFinding &note) { return note.rule == rule; });
}

FadeRuling applyFadeRules(const FadeChoices &choices)
{
    FadeRuling ruling{choices.options, {}, std::nullopt};
    FadeOptions &options = ruling.options;
    const FormatDescriptor &format = formatDescriptor(options.format);
    // A strict choice ends at the first rule it breaks; a lenient one goes on with a note.
    const auto broken = [&](FadeFinding finding) {
        if (choices.strict) {
            ruling.error = finding;
            return true;
        }
        ruling.notes.push_back(finding);
        return false;
    };
    const auto note = [&](FadeRule rule, bool told = false) {
        ruling.notes.emplace_back(rule, Decoration::Bold, QString(), "", told);
    };

    // The format that leaves the colours to its reader has but one way, unless its tag can carry
    // the blend in extra colours.
    const bool carried = tagstops::carries(options.format, options.blend);
    if (!format.ownColors && choices.blendGiven && options.blend != Blend::MiniMessage &&
        !carried && broken({FadeRule::FormatChoosesBlend}))
        return ruling;
    if (choices.phaseGiven) {
        if (choices.blendGiven && options.blend != Blend::MiniMessage) {
            if (broken({FadeRule::PhaseNeedsMiniMessage}))
                return ruling;
            options.phase = 0;
        } else {
            if (!choices.blendGiven)
                note(FadeRule::PhaseChoosesBlend);
            options.blend = Blend::MiniMessage;
        }
    }
    if (!options.via.empty()) {
        const bool placed = std::any_of(options.via.begin(), options.via.end(),
                                        [](const ColorStop &stop) { return stop.position; });
        if (placed && (options.blend == Blend::MiniMessage || !format.stopPositions)) {
            if (choices.positionsGiven && broken({FadeRule::StopsSpreadEvenly}))
                return ruling;
            if (!choices.positionsGiven)
                note(FadeRule::StopsSpreadEvenly);
            for (ColorStop &stop : options.via)
                stop.position.reset();
        }
        if (!choices.blendGiven && !choices.phaseGiven) {
            options.blend = Blend::Linear;
            note(FadeRule::StopsChooseLinear);
        }
    }
    if (!format.ownColors) {
        if (!ruling.hasNote(FadeRule::FormatChoosesBlend) && options.blend != Blend::MiniMessage &&
            !tagstops::carries(options.format, options.blend))
            note(FadeRule::FormatChoosesBlend);
        if (!tagstops::carries(options.format, options.blend))
            options.blend = Blend::MiniMessage;
        if (options.merge || options.plainSpace)
            note(FadeRule::ColorsLeftToReader, true);
    }
    if (choices.hueGiven && options.blend != Blend::Oklch)
        note(FadeRule::HueNeedsOklch);

    if (format.wrapper == FaceWrapper::None && (options.incName || options.incSize))
        note(FadeRule::FaceAndSizeNeedWrapper);
    if (!format.quotes && !options.includeQuote)
        note(FadeRule::QuotesNeedFont);
    if (format.wrapper == FaceWrapper::CssSpan && options.incSize &&
        !cssFontSize(options.sizeText) &&
        broken({FadeRule::SizeNotCss, Decoration::Bold, options.sizeText, "size"}))
        return ruling;
    // The writer leaves out a face or size that would end its attribute, start live markup or
    // split the line.
    for (bool *included : {&options.incName, &options.incSize}) {
        const bool face = included == &options.incName;
        const QString &value = face ? options.faceName : options.sizeText;
        if (*included && wrapperValueFault(options.format, value) != WrapperValueFault::None) {
            if (broken({FadeRule::WrapperValueUnsafe, Decoration::Bold, value,
                        face ? "face" : "size"}))
                return ruling;
            *included = false;
        }
    }
    if (format.wrapper == FaceWrapper::Bbcode) {
        // The writer leaves the brackets out.
        struct Text
        {
            bool included;
            const QString &value;
            const char *subject;
        };
        for (const Text &text : {Text{options.incName, options.faceName, "face"},
                                 Text{options.incSize, options.sizeText, "size"}}) {
            if (text.included && (text.value.contains(u'[') || text.value.contains(u']')) &&
                broken({FadeRule::BracketInBbcode, Decoration::Bold, text.value, text.subject}))
                return ruling;
        }
    }
    for (const Decoration decoration : {Bold, Italic, Underline, Strikethrough, Obfuscated}) {
        if (!(options.decorations & decoration) || (format.decorations & decoration))
            continue;
        if (broken({FadeRule::DecorationMissing, decoration}))
            return ruling;
        options.decorations &= ~Decorations(decoration);
    }
    return ruling;
}
