/*
 * Keeps the edits in order with m_done marking how many are in effect; record() drops any undone
 * edits and merges unbroken typing into the last edit.
 */
#include "widgets/edithistory.h"

void EditHistory::record(qsizetype at, const QString &removed, const QString &added)
{
    m_edits.resize(m_done);
    if (canUndo()) {
        Edit &last = m_edits.back();
        const bool typing = removed.isEmpty() && !added.contains(QLatin1Char('\n'));
        // Typing merges only when it adds text with no newline right where the last pure,
        // newline-free insertion ended, so "ab" typed at 5 then "c" at 7 becomes one edit.
        if (typing && last.removed.isEmpty() && !last.added.isEmpty() &&
            !last.added.contains(QLatin1Char('\n')) && at == last.at + last.added.size()) {
            last.added += added;
            return;
        }
    }
    m_edits.push_back({at, removed, added});
    ++m_done;
}

void EditHistory::clear()
{
    m_edits.clear();
    m_done = 0;
}
