#include "mainwin/characterdecorations.h"

#include "fade/characters.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr char letters[] = "biuso"; // in the order of the enum's bits
constexpr Decorations allDecorations = 0x1F;

QString lettersOf(Decorations d)
{
    QString text;
    for (int bit = 0; bit < 5; ++bit) {
        if (d & (1u << bit))
            text += QLatin1Char(letters[bit]);
    }
    return text;
}

Decorations decorationsOf(QStringView text)
{
    Decorations d = 0;
    for (const QChar c : text) {
        if (const char *at = std::strchr(letters, c.toLatin1()); at && c.toLatin1())
            d |= 1u << (at - letters);
    }
    return d;
}

} // namespace

Decorations CharacterDecorations::at(qsizetype unit) const
{
    const Decorations own = unit >= 0 && size_t(unit) < m_units.size() ? m_units[size_t(unit)] : 0;
    return m_whole | own;
}

bool CharacterDecorations::carries(Decoration decoration, qsizetype from, qsizetype to,
                                   qsizetype length) const
{
    if (m_whole & decoration)
        return true;
    if (from == to) {
        from = 0;
        to = length;
        if (length == 0)
            return false;
    }
    for (qsizetype k = from; k < to; ++k) {
        if (!(at(k) & decoration))
            return false;
    }
    return true;
}

void CharacterDecorations::set(Decoration decoration, bool on, qsizetype from, qsizetype to,
                               qsizetype length)
{
    from = std::clamp<qsizetype>(from, 0, length);
    to = std::clamp<qsizetype>(to, from, length);
    if (from == to) {
        m_whole = on ? m_whole | decoration : m_whole & ~Decorations(decoration);
        if (!on) {
            for (Decorations &d : m_units)
                d &= ~Decorations(decoration);
        }
        dropEmptyUnits();
        return;
    }
    m_units.resize(size_t(length), 0);
    if (!on && (m_whole & decoration)) {
        // The rest of the text keeps it as its own.
        m_whole &= ~Decorations(decoration);
        for (Decorations &d : m_units)
            d |= decoration;
    }
    for (qsizetype k = from; k < to; ++k)
        m_units[size_t(k)] =
            on ? m_units[size_t(k)] | decoration : m_units[size_t(k)] & ~Decorations(decoration);
    dropEmptyUnits();
}

void CharacterDecorations::followEdit(QStringView before, QStringView after)
{
    if (m_units.empty())
        return;
    m_units.resize(size_t(before.size()), 0);
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // Half a surrogate pair is no character: the edit takes the whole pair.
    if (prefix > 0 && before[prefix - 1].isHighSurrogate())
        --prefix;
    if (suffix > 0 && before[before.size() - suffix].isLowSurrogate())
        --suffix;
    const qsizetype removedEnd = before.size() - suffix;
    const qsizetype inserted = after.size() - suffix - prefix;
    const Decorations taken = prefix > 0                   ? m_units[size_t(prefix - 1)]
                              : removedEnd < before.size() ? m_units[size_t(removedEnd)]
                                                           : 0;
    std::vector<Decorations> units;
    units.reserve(size_t(after.size()));
    units.insert(units.end(), m_units.begin(), m_units.begin() + prefix);
    units.insert(units.end(), size_t(inserted), taken);
    units.insert(units.end(), m_units.begin() + removedEnd, m_units.end());
    m_units = std::move(units);
    dropEmptyUnits();
}

std::vector<Decorations> CharacterDecorations::perCharacter(const QString &text) const
{
    std::vector<Decorations> each;
    if (m_units.empty())
        return each;
    const QByteArray utf8 = text.toUtf8();
    const std::string_view line(utf8.constData(), size_t(utf8.size()));
    qsizetype unit = 0;
    // A character takes the decorations of its first unit; four UTF-8 bytes are two units.
    characters::forEach(line, characters::scanOf(line), [&](const char *s, size_t length) {
        each.push_back(size_t(unit) < m_units.size() ? m_units[size_t(unit)] : 0);
        for (size_t i = 0; i < length;) {
            const auto lead = static_cast<unsigned char>(s[i]);
            unit += lead >= 0xF0 ? 2 : 1;
            i += characters::sequenceLength(lead);
        }
    });
    return each;
}

CharacterDecorations CharacterDecorations::fromPerCharacter(Decorations whole,
                                                            const std::vector<Decorations> &each,
                                                            const QString &text)
{
    CharacterDecorations decorations;
    decorations.m_whole = whole;
    if (each.empty())
        return decorations;
    const QByteArray utf8 = text.toUtf8();
    const std::string_view line(utf8.constData(), size_t(utf8.size()));
    size_t character = 0;
    // Every unit of a character carries what the character carries.
    characters::forEach(line, characters::scanOf(line), [&](const char *s, size_t length) {
        const Decorations own = character < each.size() ? each[character] : 0;
        ++character;
        for (size_t i = 0; i < length;) {
            const auto lead = static_cast<unsigned char>(s[i]);
            decorations.m_units.insert(decorations.m_units.end(), lead >= 0xF0 ? 2 : 1, own);
            i += characters::sequenceLength(lead);
        }
    });
    decorations.dropEmptyUnits();
    return decorations;
}

QString CharacterDecorations::toText() const
{
    QString text = lettersOf(m_whole);
    QStringList runs;
    for (size_t k = 0; k < m_units.size();) {
        size_t end = k + 1;
        while (end < m_units.size() && m_units[end] == m_units[k])
            ++end;
        if (m_units[k])
            runs << QStringLiteral("%1+%2=%3").arg(k).arg(end - k).arg(lettersOf(m_units[k]));
        k = end;
    }
    if (!runs.isEmpty())
        text += u';' + runs.join(u',');
    return text;
}

CharacterDecorations CharacterDecorations::fromText(QStringView text, qsizetype length)
{
    CharacterDecorations read;
    const qsizetype semicolon = text.indexOf(u';');
    read.m_whole = decorationsOf(semicolon < 0 ? text : text.first(semicolon)) & allDecorations;
    if (semicolon < 0 || length <= 0)
        return read;
    read.m_units.assign(size_t(length), 0);
    for (const QStringView run : text.sliced(semicolon + 1).split(u',')) {
        const qsizetype plus = run.indexOf(u'+'), equals = run.indexOf(u'=');
        if (plus < 0 || equals < plus)
            continue;
        bool startRead = false, countRead = false;
        const qsizetype start = run.first(plus).toLongLong(&startRead);
        const qsizetype count = run.sliced(plus + 1, equals - plus - 1).toLongLong(&countRead);
        if (!startRead || !countRead || start < 0 || count <= 0 || start >= length)
            continue;
        const Decorations d = decorationsOf(run.sliced(equals + 1));
        for (qsizetype k = start; k < std::min(length, start + std::min(count, length)); ++k)
            read.m_units[size_t(k)] |= d;
    }
    read.dropEmptyUnits();
    return read;
}

void CharacterDecorations::dropEmptyUnits()
{
    if (std::all_of(m_units.begin(), m_units.end(), [](Decorations d) { return d == 0; }))
        m_units.clear();
}
