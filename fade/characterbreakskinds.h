#pragma once

#include <cstdint>
#include <string>

/// The classes of code points that the character rules tell apart (see CharacterBreaks): each
/// code point's kind is looked up in a table made from ICU's properties when Fadewright is built.
namespace characterbreakskinds {

enum Kind : std::uint8_t
{
    Other,
    Cr,
    Lf,
    Control,
    Extend,        ///< Grapheme_Cluster_Break=Extend with combining class 0
    LinkingExtend, ///< Extend with another combining class: it may stand inside a conjunct
    Virama,        ///< of the scripts whose conjuncts join
    Zwj,
    SpacingMark,
    Prepend,
    HangulL,
    HangulV,
    HangulT,
    HangulLV,
    HangulLVT,
    RegionalIndicator,
    Pictographic,     ///< Extended_Pictographic
    LinkingConsonant, ///< of the scripts whose conjuncts join
    KindCount,
};

/// Every code point's kind from ICU's properties, as an ICU code point trie (fast type, 8-bit
/// values) in its serialized form; empty where ICU cannot give them.
std::string serializedTable();

} // namespace characterbreakskinds
