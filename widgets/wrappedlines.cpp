#include "widgets/wrappedlines.h"

#include <QFontMetricsF>
#include <algorithm>

qreal WrappedLines::advance(const QString &text, qsizetype at, qsizetype *length)
{
    const char16_t unit = text.at(at).unicode();
    *length = 1;
    if (unit < m_ascii.size())
        return m_ascii[unit];
    char32_t code = unit;
    if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
        code = QChar::surrogateToUcs4(unit, text.at(at + 1).unicode());
        *length = 2;
    }
    auto known = m_others.constFind(code);
    if (known == m_others.cend()) {
        const qreal width = QFontMetricsF(m_font).horizontalAdvance(QString::fromUcs4(&code, 1));
        known = m_others.insert(code, width);
    }
    return *known;
}

void WrappedLines::wrap(const QString &text, const QFont &font, qreal width)
{
    if (!m_measured || font != m_font) {
        m_measured = true;
        m_font = font;
        m_others.clear();
        const QFontMetricsF metrics(font);
        for (char16_t c = 0; c < m_ascii.size(); ++c)
            m_ascii[c] = metrics.horizontalAdvance(QChar(c));
    }
    m_width = width;
    m_starts.assign(1, 0);
    wrapFrom(text, 0, {}, 0);
}

void WrappedLines::edit(const QString &text, qsizetype from, qsizetype removed, qsizetype added)
{
    // A shorter or longer first word may also move the break at the end of the line before.
    const qsizetype first = std::max<qsizetype>(0, lineOf(from) - 1);
    std::vector<qsizetype> later;
    for (qsizetype line = first + 1; line < count(); ++line) {
        if (start(line) > from + removed)
            later.push_back(start(line) - removed + added);
    }
    m_starts.resize(size_t(first + 1));
    wrapFrom(text, first, later, from + added);
}

void WrappedLines::wrapFrom(const QString &text, qsizetype line,
                            const std::vector<qsizetype> &knownStarts, qsizetype settled)
{
    auto known = knownStarts.cbegin();
    // Starts a line; true once the lines from here on are known.
    const auto startLine = [&](qsizetype at) {
        m_starts.push_back(at);
        if (at < settled)
            return false;
        while (known != knownStarts.cend() && *known < at)
            ++known;
        if (known == knownStarts.cend() || *known != at)
            return false;
        m_starts.insert(m_starts.end(), known + 1, knownStarts.cend());
        return true;
    };
    qsizetype lineStart = start(line);
    qsizetype afterSpace = -1; // where the line may break, after its last space
    qreal x = 0;
    qsizetype length = 1;
    for (qsizetype i = lineStart; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            lineStart = ++i;
            if (startLine(lineStart))
                return;
            afterSpace = -1;
            x = 0;
            continue;
        }
        const qreal w = advance(text, i, &length);
        // Spaces hang past the edge, as they do in a text box.
        if (c == QLatin1Char(' ')) {
            x += w;
            i += length;
            afterSpace = i;
            continue;
        }
        if (x + w > m_width && i > lineStart) {
            lineStart = afterSpace > lineStart ? afterSpace : i;
            if (startLine(lineStart))
                return;
            afterSpace = -1;
            x = 0;
            qsizetype step = 1;
            for (qsizetype k = lineStart; k < i; k += step)
                x += advance(text, k, &step);
        }
        x += w;
        i += length;
    }
}

qsizetype WrappedLines::end(qsizetype line, const QString &text) const
{
    if (line + 1 >= count())
        return text.size();
    const qsizetype next = start(line + 1);
    return next > start(line) && text.at(next - 1) == QLatin1Char('\n') ? next - 1 : next;
}

qsizetype WrappedLines::lineOf(qsizetype position) const
{
    const auto after = std::upper_bound(m_starts.cbegin(), m_starts.cend(), position);
    return qsizetype(after - m_starts.cbegin()) - 1;
}
