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

    qsizetype count() const { return qsizetype(m_starts.size()); }
    qsizetype start(qsizetype line) const { return m_starts[size_t(line)]; }
    /// Where `line` ends in `text`, before the line feed that ends it if one does.
    qsizetype end(qsizetype line, const QString &text) const;
    /// The line that shows `position`; a position where a line wraps is shown on the next one.
    qsizetype lineOf(qsizetype position) const;

private:
    qreal advance(const QString &text, qsizetype at, qsizetype *length);

    std::vector<qsizetype> m_starts{0};
    bool m_measured = false;
    QFont m_font;
    std::array<qreal, 128> m_ascii{};
    QHash<char32_t, qreal> m_others;
};
