#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <array>
#include <vector>

/// Where the lines of a long text begin once it is wrapped at a given width: after the last
/// space that fits, or anywhere in a word longer than the line, and after every line feed.
///
/// Widths come from the font's advance of each character, with no shaping: a long line of markup
/// is wrapped in one quick pass, and only the lines on screen are ever laid out for drawing.
class WrappedLines
{
public:
    /// Wraps `text` as `font` draws it at `width` pixels; each line holds at least one character.
    void wrap(const QString &text, const QFont &font, qreal width);
    /// Wraps `text` again after `removed` characters at `from` gave way to `added` ones, in the
    /// font and width of the last wrap: only the lines from the edit on to where the breaks fall
    /// as before.
    void edit(const QString &text, qsizetype from, qsizetype removed, qsizetype added);

    qsizetype count() const { return qsizetype(m_starts.size()); }
    qsizetype start(qsizetype line) const { return m_starts[size_t(line)]; }
    /// Where `line` ends in `text`, before the line feed that ends it if one does.
    qsizetype end(qsizetype line, const QString &text) const;
    /// The line that shows `position`; a position where a line wraps is shown on the next one.
    qsizetype lineOf(qsizetype position) const;

private:
    // Breaks the lines from the start of `line` on; once a line starts at one of `knownStarts`
    // at or past `settled`, the rest of them are the lines that follow.
    void wrapFrom(const QString &text, qsizetype line, const std::vector<qsizetype> &knownStarts,
                  qsizetype settled);
    qreal advance(const QString &text, qsizetype at, qsizetype *length);

    std::vector<qsizetype> m_starts{0};
    bool m_measured = false;
    QFont m_font;
    qreal m_width = 0;
    std::array<qreal, 128> m_ascii{};
    QHash<char32_t, qreal> m_others;
};
