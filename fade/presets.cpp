#include "fade/presets.h"

#include <QLatin1StringView>
#include <array>

namespace {

// Colours written as in HTML, 0xRRGGBB.
template<typename... Rgb> constexpr std::array<RgbColor, sizeof...(Rgb)> colors(Rgb... rgb)
{
    return {RgbColor::fromRgb(rgb)...};
}

// The flags' colours as their designers published them. Every colour of the others, and of
// their fades, keeps a contrast ratio of at least 3:1 on white and on black alike
// (tst_presets), so they read on a light and on a dark background.
constexpr auto rainbow = colors(0xFF0000, 0xFF8000, 0xFFFF00, 0x00FF00, 0x0080FF, 0x8000FF);
constexpr auto pride = colors(0xE40303, 0xFF8C00, 0xFFED00, 0x008026, 0x24408E, 0x732982);
constexpr auto trans = colors(0x5BCEFA, 0xF5A9B8, 0xFFFFFF, 0xF5A9B8, 0x5BCEFA);
constexpr auto bi = colors(0xD60270, 0x9B4F96, 0x0038A8);
constexpr auto pan = colors(0xFF218C, 0xFFD800, 0x21B1FF);
constexpr auto lesbian =
    colors(0xD52D00, 0xEF7627, 0xFF9A56, 0xFFFFFF, 0xD162A4, 0xB55690, 0xA30262);
constexpr auto nonbinary = colors(0xFCF434, 0xFFFFFF, 0x9C59D1, 0x2C2C2C);
constexpr auto ace = colors(0x000000, 0xA3A3A3, 0xFFFFFF, 0x800080);
constexpr auto sunset = colors(0xE0445A, 0xD2600A, 0xA87800);
constexpr auto ocean = colors(0x0086C0, 0x0068C8, 0x2E4FE0);
constexpr auto fire = colors(0xD00000, 0xD84A00, 0xB87000);
constexpr auto forest = colors(0x2E7D32, 0x3A8A3E, 0x6A8E23);
constexpr auto aurora = colors(0x008F7A, 0x0080B8, 0x845EC2);
constexpr auto candy = colors(0xD6409F, 0xA75CC0, 0x6868E8);

constexpr std::array<Preset, 14> allPresets = {{
    {"rainbow", "red, orange, yellow, green, blue, violet", rainbow},
    {"pride", "the six-stripe rainbow flag", pride},
    {"trans", "the transgender flag", trans},
    {"bi", "the bisexual flag", bi},
    {"pan", "the pansexual flag", pan},
    {"lesbian", "the seven-stripe lesbian flag", lesbian},
    {"nonbinary", "the non-binary flag", nonbinary},
    {"ace", "the asexual flag", ace},
    {"sunset", "coral, orange, gold", sunset},
    {"ocean", "sky blue to deep blue", ocean},
    {"fire", "red, orange, amber", fire},
    {"forest", "deep green to leaf green", forest},
    {"aurora", "teal, blue, violet", aurora},
    {"candy", "pink, orchid, periwinkle", candy},
}};

} // namespace

std::span<const Preset> presets()
{
    return allPresets;
}

const Preset *presetByName(QStringView name)
{
    for (const Preset &preset : allPresets) {
        if (name.compare(QLatin1StringView(preset.name), Qt::CaseInsensitive) == 0)
            return &preset;
    }
    return nullptr;
}
