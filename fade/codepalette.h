#pragma once

#include "fade/terminalpalette.h"

#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

/// The colours a place allows, when it allows only some: a colour outside them is written as the
/// one of them nearest it in OKLab.
enum class CodePalette
{
    All,     ///< any 24-bit colour
    Legacy,  ///< the game's 16 legacy colour codes, 0-9 and a-f
    Bedrock, ///< the 16 legacy codes and Bedrock's material colours, g to v
    Irc16,   ///< mIRC's 16 colours, 00-15
    Irc99,   ///< mIRC's 99 colours, 00-98 (99 is "no colour")
    Discord, ///< the 8 foreground colours of Discord's ansi code blocks, SGR 30-37
};

/// One colour of a palette: the number a code writes, its letter where codes are letters, and
/// how it looks by default.
struct PaletteColor
{
    std::uint8_t number;
    char code; ///< the letter after the marker, or 0
    std::uint32_t rgb;
};

/// A palette as the lists show it.
struct CodePaletteDescriptor
{
    CodePalette palette;
    const char *name;    ///< on the command line
    const char *summary; ///< one line for --help
    std::span<const PaletteColor> colors;
};

/// Every palette, in the order of the enum.
std::span<const CodePaletteDescriptor> codePaletteDescriptors();
const CodePaletteDescriptor &codePaletteDescriptor(CodePalette palette);
/// The palette a command-line name stands for, or none.
std::optional<CodePalette> codePaletteFromName(QStringView name);
/// A palette to look colours up in, numbered as its codes are; none for All.
std::unique_ptr<TerminalPalette> makeTerminalPalette(CodePalette palette);
