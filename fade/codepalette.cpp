#include "fade/codepalette.h"

#include <QLatin1StringView>
#include <iterator>
#include <vector>

namespace {

// The game's own values for the legacy codes.
#define FWR_LEGACY_COLORS                                                                          \
    {0, '0', 0x000000}, {1, '1', 0x0000AA}, {2, '2', 0x00AA00}, {3, '3', 0x00AAAA},                \
        {4, '4', 0xAA0000}, {5, '5', 0xAA00AA}, {6, '6', 0xFFAA00}, {7, '7', 0xAAAAAA},            \
        {8, '8', 0x555555}, {9, '9', 0x5555FF}, {10, 'a', 0x55FF55}, {11, 'b', 0x55FFFF},          \
        {12, 'c', 0xFF5555}, {13, 'd', 0xFF55FF}, {14, 'e', 0xFFFF55},                             \
    {                                                                                              \
        15, 'f', 0xFFFFFF                                                                          \
    }

constexpr PaletteColor legacyColors[] = {FWR_LEGACY_COLORS};

// Bedrock's material colours follow; m and n are colours there, not strikethrough and underline.
constexpr PaletteColor bedrockColors[] = {
    FWR_LEGACY_COLORS,   {16, 'g', 0xDDD605}, {17, 'h', 0xE3D4D1}, {18, 'i', 0xCECACA},
    {19, 'j', 0x443A3B}, {20, 'm', 0x971607}, {21, 'n', 0xB4684D}, {22, 'p', 0xDEB12D},
    {23, 'q', 0x47A036}, {24, 's', 0x2CBAA8}, {25, 't', 0x21497B}, {26, 'u', 0x9A5CC6},
    {27, 'v', 0xEB7114},
};

#undef FWR_LEGACY_COLORS

// mIRC's defaults, as modern.ircdocs.horse lists them.
constexpr std::uint32_t ircRgb[99] = {
    0xFFFFFF, 0x000000, 0x00007F, 0x009300, 0xFF0000, 0x7F0000, 0x9C009C, 0xFC7F00, 0xFFFF00,
    0x00FC00, 0x009393, 0x00FFFF, 0x0000FC, 0xFF00FF, 0x7F7F7F, 0xD2D2D2, 0x470000, 0x472100,
    0x474700, 0x324700, 0x004700, 0x00472C, 0x004747, 0x002747, 0x000047, 0x2E0047, 0x470047,
    0x47002A, 0x740000, 0x743A00, 0x747400, 0x517400, 0x007400, 0x007449, 0x007474, 0x004074,
    0x000074, 0x4B0074, 0x740074, 0x740045, 0xB50000, 0xB56300, 0xB5B500, 0x7DB500, 0x00B500,
    0x00B571, 0x00B5B5, 0x0063B5, 0x0000B5, 0x7500B5, 0xB500B5, 0xB5006B, 0xFF0000, 0xFF8C00,
    0xFFFF00, 0xB2FF00, 0x00FF00, 0x00FFA0, 0x00FFFF, 0x008CFF, 0x0000FF, 0xA500FF, 0xFF00FF,
    0xFF0098, 0xFF5959, 0xFFB459, 0xFFFF71, 0xCFFF60, 0x6FFF6F, 0x65FFC9, 0x6DFFFF, 0x59B4FF,
    0x5959FF, 0xC459FF, 0xFF66FF, 0xFF59BC, 0xFF9C9C, 0xFFD39C, 0xFFFF9C, 0xE2FF9C, 0x9CFF9C,
    0x9CFFDB, 0x9CFFFF, 0x9CD3FF, 0x9C9CFF, 0xDC9CFF, 0xFF9CFF, 0xFF94D3, 0x000000, 0x131313,
    0x282828, 0x363636, 0x4D4D4D, 0x656565, 0x818181, 0x9F9F9F, 0xBCBCBC, 0xE2E2E2, 0xFFFFFF,
};

constexpr std::array<PaletteColor, 99> ircColors = [] {
    std::array<PaletteColor, 99> colors{};
    for (std::uint8_t i = 0; i < 99; ++i)
        colors[i] = {i, 0, ircRgb[i]};
    return colors;
}();

// Discord's dark theme draws SGR 30-37 in these.
constexpr PaletteColor discordColors[] = {
    {30, 0, 0x4F545C}, {31, 0, 0xDC322F}, {32, 0, 0x859900}, {33, 0, 0xB58900},
    {34, 0, 0x268BD2}, {35, 0, 0xD33682}, {36, 0, 0x2AA198}, {37, 0, 0xFFFFFF},
};

constexpr CodePaletteDescriptor palettes[] = {
    {CodePalette::All, "all", "any 24-bit colour", {}},
    {CodePalette::Legacy, "legacy", "the game's 16 legacy colours, codes 0-9 and a-f",
     legacyColors},
    {CodePalette::Bedrock, "bedrock",
     "the 16 legacy colours and Bedrock's material colours, codes g-j, m, n, p, q, s-v",
     bedrockColors},
    {CodePalette::Irc16, "irc16", "mIRC's 16 colours, numbers 00-15",
     std::span<const PaletteColor>(ircColors.data(), 16)},
    {CodePalette::Irc99, "irc99", "mIRC's 99 colours, numbers 00-98", ircColors},
    {CodePalette::Discord, "discord", "the 8 colours of Discord's ansi blocks, SGR 30-37",
     discordColors},
};

static_assert(std::size(palettes) == size_t(CodePalette::Discord) + 1);

} // namespace

std::span<const CodePaletteDescriptor> codePaletteDescriptors()
{
    return palettes;
}

const CodePaletteDescriptor &codePaletteDescriptor(CodePalette palette)
{
    return palettes[size_t(palette)];
}

std::optional<CodePalette> codePaletteFromName(QStringView name)
{
    for (const CodePaletteDescriptor &descriptor : palettes) {
        if (name == QLatin1StringView(descriptor.name))
            return descriptor.palette;
    }
    return std::nullopt;
}

std::unique_ptr<TerminalPalette> makeTerminalPalette(CodePalette palette)
{
    if (palette == CodePalette::All)
        return nullptr;
    std::vector<TerminalPalette::Entry> entries;
    for (const PaletteColor &color : codePaletteDescriptor(palette).colors)
        entries.push_back({color.number, RgbColor::fromRgb(color.rgb)});
    return std::make_unique<TerminalPalette>(std::move(entries));
}
