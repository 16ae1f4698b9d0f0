#pragma once

#include <QtGlobal>
#include <utility>
#include <vector>

/// Where the characters of a fade's text lie: character k is the units [start(k), start(k + 1)).
///
/// Text in which every UTF-16 unit is a character of its own, the common case, stores no table.
class CharacterBounds
{
public:
    CharacterBounds() = default;

    /// Every one of units is a character.
    static CharacterBounds unitPerCharacter(qsizetype units)
    {
        CharacterBounds bounds;
        bounds.m_count = units;
        return bounds;
    }
    /// starts holds where each character begins, then the end of the text.
    static CharacterBounds fromStarts(std::vector<qsizetype> starts)
    {
        CharacterBounds bounds;
        bounds.m_count = qsizetype(starts.size()) - 1;
        bounds.m_starts = std::move(starts);
        return bounds;
    }

    /// The number of characters.
    qsizetype count() const { return m_count; }
    /// Where character k begins; start(count()) is the end of the text.
    qsizetype start(qsizetype k) const { return m_starts.empty() ? k : m_starts[size_t(k)]; }
    /// How many units character k has.
    qsizetype length(qsizetype k) const { return start(k + 1) - start(k); }

private:
    std::vector<qsizetype> m_starts; // empty: one unit per character
    qsizetype m_count = 0;
};
