#include "mainwin/windowmodel.h"

#include "fade/formatregistry.h"
#include "fade/presets.h"
#include "fade/tagstops.h"

#include <utility>

MarkupFormat WindowModel::format(const WindowControls &controls)
{
    return markupFormatFromName(controls.format).value_or(MarkupFormat::Font);
}

namespace {

FadeChoices choicesOf(const WindowControls &controls)
{
    FadeChoices choices;
    FadeOptions &options = choices.options;
    options.startColor = controls.startColor;
    options.endColor = controls.endColor;
    options.via = controls.stops;
    options.format = WindowModel::format(controls);
    options.blend = blendFromName(controls.blend).value_or(Blend::Steps);
    options.incName = controls.incName;
    options.faceName = controls.faceName;
    options.incSize = controls.incSize;
    options.sizeText = controls.sizeText;
    options.includeQuote = controls.includeQuote;
    options.merge = controls.merge;
    options.plainSpace = controls.plainSpace;
    options.decorations = controls.decorations;
    options.characterDecorations = controls.characterDecorations;
    // The strip's positions are its layout: a format that keeps none spreads the stops evenly.
    choices.positionsGiven = false;
    return choices;
}

} // namespace

FadeRuling WindowModel::ruling(const WindowControls &controls)
{
    return applyFadeRules(choicesOf(controls));
}

EnabledControls WindowModel::enabledControls(MarkupFormat format)
{
    // A format that leaves the colours to its reader has its own blend, merging and plain
    // spaces, unless its tag carries the perceptual blends.
    const FormatDescriptor &descriptor = formatDescriptor(format);
    const bool wrapper = descriptor.wrapper != FaceWrapper::None;
    return {wrapper,
            wrapper,
            descriptor.quotes,
            descriptor.ownColors || tagstops::carriesAny(format),
            descriptor.ownColors,
            descriptor.ownColors};
}

StripLook WindowModel::stripLook(const WindowControls &controls)
{
    // A format that leaves the colours to its reader has its blend and places, whatever the
    // blend list and the stops' positions say.
    const FadeOptions options = WindowModel::options(controls);
    return {options.startColor, options.endColor, options.blend, options.hue,
            !formatDescriptor(options.format).stopPositions};
}

const Preset *WindowModel::presetToApply(const QString &name)
{
    const Preset *preset = presetByName(name);
    return preset && preset->colors.size() >= 2 ? preset : nullptr;
}

bool WindowModel::hasPresetColors(const WindowControls &controls, const Preset &preset)
{
    const std::vector<ColorStop> &stops = controls.stops;
    if (preset.colors.size() != stops.size() + 2 || preset.colors.front() != controls.startColor ||
        preset.colors.back() != controls.endColor)
        return false;
    for (size_t k = 0; k < stops.size(); ++k) {
        if (stops[k].color != preset.colors[k + 1])
            return false;
    }
    return true;
}

QString WindowModel::restoredGradient(const WindowControls &controls)
{
    if (const Preset *preset = presetByName(controls.gradient);
        preset && !hasPresetColors(controls, *preset))
        return QString::fromLatin1(customGradient);
    return controls.gradient;
}

QString WindowModel::blendAfterColorsChanged(const WindowControls &controls)
{
    // Stops that appear while the blend is the default Steps fade linearly through them, as on
    // the command line without --blend; Steps chosen with stops stays, through each in integer
    // steps.
    const bool hadStops = std::exchange(m_hadStops, !controls.stops.empty());
    if (hadStops)
        return controls.blend;
    FadeChoices choices = choicesOf(controls);
    choices.blendGiven = choices.options.blend != Blend::Steps;
    const FadeRuling ruling = applyFadeRules(choices);
    if (!ruling.hasNote(FadeRule::StopsChooseLinear))
        return controls.blend;
    return QString::fromLatin1(blendName(ruling.options.blend));
}
