#pragma once

#include "fade/markupformat.h"

#include <QString>
#include <QStringView>
#include <vector>

/// The decorations the user gave the input's text: those of the whole text, and those of single
/// characters, kept one per UTF-16 unit so that they stay with their characters as the text is
/// edited. Needs QtCore only.
class CharacterDecorations
{
public:
    /// What the whole text carries, a character typed later included.
    Decorations whole() const { return m_whole; }
    /// What the unit at carries, the whole text's included.
    Decorations at(qsizetype unit) const;
    /// Whether the units [from, to) all carry decoration; with from == to, whether every unit of
    /// a text of length units does (the whole text's, for an empty one).
    bool carries(Decoration decoration, qsizetype from, qsizetype to, qsizetype length) const;
    /// Gives or takes decoration: the units [from, to), or with from == to the whole text of
    /// length units. Taking it from some units of a decorated whole leaves it on the others.
    void set(Decoration decoration, bool on, qsizetype from, qsizetype to, qsizetype length);
    /// Follows an edit that turned before into after: the units that stay keep theirs, and
    /// inserted ones take those of the unit before them (at the start, of the one after them).
    void followEdit(QStringView before, QStringView after);
    /// The single characters' own decorations, one per character as the fade counts them in
    /// text (FadeOptions::characterDecorations); empty when none has any.
    std::vector<Decorations> perCharacter(const QString &text) const;

    /// As stored: the whole text's letters ("b", "i", "u", "s", "o"), then for single units
    /// ";start+count=letters" runs, comma-separated: "b;2+3=i,7+1=us".
    QString toText() const;
    /// Reads what toText wrote for a text of length units; what cannot be read is passed by,
    /// runs past the text are cut at its end.
    static CharacterDecorations fromText(QStringView text, qsizetype length);
    /// The decorations perCharacter gave for text, with whole as the whole text's.
    static CharacterDecorations
    fromPerCharacter(Decorations whole, const std::vector<Decorations> &each, const QString &text);

    friend bool operator==(const CharacterDecorations &, const CharacterDecorations &) = default;

private:
    void dropEmptyUnits();

    Decorations m_whole = 0;
    std::vector<Decorations> m_units; // each unit's own; empty where none has any
};
