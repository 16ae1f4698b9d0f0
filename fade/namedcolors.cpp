#include "fade/namedcolors.h"

#include <array>
#include <cstdint>

namespace {

struct Named
{
    std::string_view name;
    std::uint32_t rgb;
};

constexpr std::array<Named, 16> gameColors = {{
    {"black", 0x000000},
    {"dark_blue", 0x0000AA},
    {"dark_green", 0x00AA00},
    {"dark_aqua", 0x00AAAA},
    {"dark_red", 0xAA0000},
    {"dark_purple", 0xAA00AA},
    {"gold", 0xFFAA00},
    {"gray", 0xAAAAAA},
    {"dark_gray", 0x555555},
    {"blue", 0x5555FF},
    {"green", 0x55FF55},
    {"aqua", 0x55FFFF},
    {"red", 0xFF5555},
    {"light_purple", 0xFF55FF},
    {"yellow", 0xFFFF55},
    {"white", 0xFFFFFF},
}};

constexpr Named cssColors[] = {
    {"black", 0x000000},         {"silver", 0xC0C0C0},       {"gray", 0x808080},
    {"grey", 0x808080},          {"white", 0xFFFFFF},        {"maroon", 0x800000},
    {"red", 0xFF0000},           {"purple", 0x800080},       {"fuchsia", 0xFF00FF},
    {"magenta", 0xFF00FF},       {"green", 0x008000},        {"lime", 0x00FF00},
    {"olive", 0x808000},         {"yellow", 0xFFFF00},       {"navy", 0x000080},
    {"blue", 0x0000FF},          {"teal", 0x008080},         {"aqua", 0x00FFFF},
    {"cyan", 0x00FFFF},          {"orange", 0xFFA500},       {"gold", 0xFFD700},
    {"pink", 0xFFC0CB},          {"hotpink", 0xFF69B4},      {"deeppink", 0xFF1493},
    {"brown", 0xA52A2A},         {"chocolate", 0xD2691E},    {"coral", 0xFF7F50},
    {"crimson", 0xDC143C},       {"darkred", 0x8B0000},      {"darkgreen", 0x006400},
    {"darkblue", 0x00008B},      {"darkorange", 0xFF8C00},   {"darkviolet", 0x9400D3},
    {"indigo", 0x4B0082},        {"violet", 0xEE82EE},       {"orchid", 0xDA70D6},
    {"plum", 0xDDA0DD},          {"salmon", 0xFA8072},       {"tomato", 0xFF6347},
    {"orangered", 0xFF4500},     {"khaki", 0xF0E68C},        {"turquoise", 0x40E0D0},
    {"skyblue", 0x87CEEB},       {"steelblue", 0x4682B4},    {"royalblue", 0x4169E1},
    {"slateblue", 0x6A5ACD},     {"limegreen", 0x32CD32},    {"seagreen", 0x2E8B57},
    {"forestgreen", 0x228B22},   {"lightblue", 0xADD8E6},    {"lightgreen", 0x90EE90},
    {"lightgray", 0xD3D3D3},     {"lightgrey", 0xD3D3D3},    {"darkgray", 0xA9A9A9},
    {"darkgrey", 0xA9A9A9},      {"beige", 0xF5F5DC},        {"ivory", 0xFFFFF0},
    {"lavender", 0xE6E6FA},      {"tan", 0xD2B48C},          {"sienna", 0xA0522D},
    {"goldenrod", 0xDAA520},     {"firebrick", 0xB22222},    {"midnightblue", 0x191970},
    {"rebeccapurple", 0x663399}, {"mediumpurple", 0x9370DB}, {"dodgerblue", 0x1E90FF},
    {"deepskyblue", 0x00BFFF},   {"springgreen", 0x00FF7F},  {"chartreuse", 0x7FFF00},
    {"greenyellow", 0xADFF2F},   {"yellowgreen", 0x9ACD32},  {"aquamarine", 0x7FFFD4},
};

} // namespace

namespace namedcolors {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

RgbColor gameColor(int code)
{
    return RgbColor::fromRgb(gameColors[size_t(code & 0xF)].rgb);
}

std::optional<RgbColor> gameColorNamed(std::string_view name)
{
    if (sameName(name, "grey"))
        name = "gray";
    else if (sameName(name, "dark_grey"))
        name = "dark_gray";
    for (const Named &n : gameColors) {
        if (sameName(name, n.name))
            return RgbColor::fromRgb(n.rgb);
    }
    return std::nullopt;
}

std::optional<RgbColor> cssColorNamed(std::string_view name)
{
    for (const Named &n : cssColors) {
        if (sameName(name, n.name))
            return RgbColor::fromRgb(n.rgb);
    }
    return std::nullopt;
}

std::optional<RgbColor> hexColor(std::string_view text, bool optionalHash)
{
    if (!text.empty() && text[0] == '#')
        text.remove_prefix(1);
    else if (!optionalHash)
        return std::nullopt;
    if (text.size() != 6 && text.size() != 3)
        return std::nullopt;
    std::uint32_t rgb = 0;
    for (const char c : text) {
        const int v = hexValue(c);
        if (v < 0)
            return std::nullopt;
        rgb = rgb << 4 | std::uint32_t(v);
        if (text.size() == 3)
            rgb = rgb << 4 | std::uint32_t(v);
    }
    return RgbColor::fromRgb(rgb);
}

} // namespace namedcolors
