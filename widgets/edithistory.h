#pragma once

#include <QString>
#include <vector>

/// The edits made to a text, to take back and make again. Letters typed one after another are
/// one edit, as in any text box.
class EditHistory
{
public:
    struct Edit
    {
        qsizetype at = 0;
        QString removed;
        QString added;
    };

    void record(qsizetype at, const QString &removed, const QString &added);
    void clear();
    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_edits.size(); }
    /// The edit to take back; only when canUndo().
    const Edit &undo() { return m_edits[--m_done]; }
    /// The edit to make again; only when canRedo().
    const Edit &redo() { return m_edits[m_done++]; }

private:
    std::vector<Edit> m_edits;
    size_t m_done = 0;
};
