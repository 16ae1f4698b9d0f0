#pragma once

#include "fade/faderules.h"
#include "fade/rgbcolor.h"

#include <QString>
#include <vector>

struct Preset;

/// Stops compare by colour and position, for telling whether the controls changed.
inline bool operator==(const ColorStop &a, const ColorStop &b)
{
    return a.color == b.color && a.position == b.position;
}

/// What the window's fade controls hold, as plain values: the colours, the strip's stops, and
/// the lists' and boxes' choices as the settings store them.
struct WindowControls
{
    /// Every field, the ones added later too.
    friend bool operator==(const WindowControls &, const WindowControls &) = default;

    RgbColor startColor = RgbColor(0xFF, 0x00, 0x00);
    RgbColor endColor = RgbColor(0x00, 0x00, 0x00);
    std::vector<ColorStop> stops;
    QString format;   ///< a format's name ("font", ...)
    QString blend;    ///< a blend's name ("steps", ...)
    QString gradient; ///< a preset's name, or "custom"
    bool incName = false;
    QString faceName;
    bool incSize = false;
    QString sizeText;
    bool includeQuote = true;
    bool merge = false;
    bool plainSpace = false;
    /// The whole text's decorations, and each character's own as the fade counts them.
    Decorations decorations = 0;
    std::vector<Decorations> characterDecorations;
};

/// Which of the format-dependent controls take part for a format.
struct EnabledControls
{
    bool face;
    bool size;
    bool quotes;
    bool blend;
    bool merge;
    bool plainSpace;
};

/// How the gradient strip shows the fade.
struct StripLook
{
    RgbColor startColor;
    RgbColor endColor;
    Blend blend;
    HueWay hue;
    bool evenlySpaced;
};

/// The window's fade without its widgets: from the controls to the options through the fade
/// rules, which controls take part, how the strip shows the fade, and what the window chooses
/// when stops appear, a named gradient is picked or the stored controls come back. Needs QtCore
/// only.
class WindowModel
{
public:
    /// The gradient list's first entry: colours of the user's own.
    static constexpr const char *customGradient = "custom";

    static MarkupFormat format(const WindowControls &controls);
    /// The rules applied to the controls: the window writes the nearest fade with notes.
    static FadeRuling ruling(const WindowControls &controls);
    static FadeOptions options(const WindowControls &controls) { return ruling(controls).options; }
    static EnabledControls enabledControls(MarkupFormat format);
    static StripLook stripLook(const WindowControls &controls);

    /// The colours a named gradient sets: start, stops, end; none for "custom" or no preset.
    static const Preset *presetToApply(const QString &name);
    /// Whether the controls hold exactly the preset's colours.
    static bool hasPresetColors(const WindowControls &controls, const Preset &preset);
    /// The gradient choice the stored controls keep: a named gradient whose colours were
    /// changed by hand is the user's own.
    static QString restoredGradient(const WindowControls &controls);

    /// After the colours changed (or came back): the blend the list turns to, as the rules have
    /// it for stops that appeared while the default Steps was chosen; otherwise the blend stays.
    QString blendAfterColorsChanged(const WindowControls &controls);

private:
    bool m_hadStops = false;
};
