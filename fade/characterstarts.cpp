#include "characterstarts.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <iterator>

namespace {

// CR LF is two characters, as it always was for 8-bit text.
void addStart(std::vector<qsizetype> &starts, QStringView text, qsizetype pos)
{
    const qsizetype from = starts.back();
    if (pos - from == 2 && text[from] == u'\r' && text[from + 1] == u'\n')
        starts.push_back(from + 1);
    starts.push_back(pos);
}

bool splitsPair(QStringView text, qsizetype pos)
{
    return pos > 0 && pos < text.size() && text[pos - 1].isHighSurrogate() &&
           text[pos].isLowSurrogate();
}

// Adds the grapheme boundaries of text[from, to) to starts, up to and including to, never one
// inside a surrogate pair. Returns whether Qt's finder put one there.
bool addGraphemeStarts(std::vector<qsizetype> &starts, QStringView text, qsizetype from,
                       qsizetype to)
{
    bool pairSplit = false;
    const QStringView piece = text.sliced(from, to - from);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, piece.data(), piece.size());
    for (qsizetype pos = finder.toNextBoundary(); pos > 0 && pos <= piece.size();
         pos = finder.toNextBoundary()) {
        if (splitsPair(text, from + pos))
            pairSplit = true;
        else
            addStart(starts, text, from + pos);
    }
    if (starts.back() != to)
        starts.push_back(to);
    return pairSplit;
}

char32_t nextCodePoint(QStringView text, qsizetype &pos)
{
    const char16_t unit = text[pos++].unicode();
    if (QChar::isHighSurrogate(unit) && pos < text.size() && text[pos].isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text[pos++].unicode());
    return unit;
}

// Symbols, emoji, joiners and marks of no script of their own: Qt counts them to the script run
// they stand in.
bool takesNeighboursScript(char32_t c)
{
    return QChar::script(c) <= QChar::Script_Common;
}

// Qt's finder applies rules of its own to runs of some scripts (the Indic ones, Thai, Tibetan,
// Myanmar, Khmer...), and those rules go by UTF-16 unit: emoji, flags and other characters
// beyond U+FFFF in such a run come apart, even into the halves of a surrogate pair. Where that
// happened, every stretch of characters that belong to no script is segmented again on its own,
// so that the general rules, which keep such sequences whole, apply to it.
std::vector<qsizetype> rejoinSharedStretches(QStringView text, const std::vector<qsizetype> &starts)
{
    std::vector<qsizetype> rejoined;
    rejoined.reserve(starts.size());
    auto kept = starts.begin(); // the next start not yet copied
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype from = pos;
        if (!takesNeighboursScript(nextCodePoint(text, pos)))
            continue;
        qsizetype to = pos;
        while (to < text.size() && takesNeighboursScript(nextCodePoint(text, pos)))
            to = pos;
        pos = to;
        // Only whole characters as Qt's rules made them are segmented again: a joiner that
        // those rules bound to the letter before it stays with that letter.
        const auto first = std::lower_bound(kept, starts.end(), from);
        if (*first >= to)
            continue;
        const auto last = std::prev(std::upper_bound(first, starts.end(), to));
        if (*last - *first < 2)
            continue;
        rejoined.insert(rejoined.end(), kept, std::next(first));
        addGraphemeStarts(rejoined, text, *first, *last);
        kept = std::next(last);
    }
    rejoined.insert(rejoined.end(), kept, starts.end());
    return rejoined;
}

} // namespace

std::vector<qsizetype> characterStarts(QStringView text)
{
    std::vector<qsizetype> starts;
    starts.reserve(text.size() + 1);
    starts.push_back(0);
    if (text.isEmpty())
        return starts;
    const bool pairSplit = addGraphemeStarts(starts, text, 0, text.size());
    return pairSplit ? rejoinSharedStretches(text, starts) : starts;
}
