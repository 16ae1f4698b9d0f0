#include "settings/storedformats.h"

#include "settings/storedtext.h"

#include <QStringList>

namespace {

constexpr StoredColor white(0xFFFFFF);

} // namespace

QString StoredFormats::integerText(qint32 value)
{
    return QString::number(value);
}

qint32 StoredFormats::readInteger(QStringView text)
{
    return parseStoredInteger(text).value_or(0);
}

QString StoredFormats::booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> StoredFormats::readBoolean(QStringView text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString StoredFormats::colorText(StoredColor color)
{
    return QString::number(static_cast<qint32>(color.value()));
}

StoredColor StoredFormats::readColor(QStringView text)
{
    return StoredColor(quint32(readInteger(text)));
}

QString StoredFormats::colorListText(const QList<StoredColor> &colors)
{
    QStringList entries;
    for (const StoredColor color : colors)
        entries << QStringLiteral("$%1").arg(color.value(), 8, 16, QLatin1Char('0')).toUpper();
    return entries.join(QLatin1Char(','));
}

void StoredFormats::readColorList(QStringView text, QList<StoredColor> &colors)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return;
    colors.resize(colorListSize);
    // The first entry's length is taken for every entry.
    const qsizetype stride = comma + 1;
    qsizetype pos = 0;
    for (StoredColor &color : colors) {
        const QStringView entry = pos < text.size() ? text.mid(pos, comma) : QStringView();
        const std::optional<qint32> value = parseStoredInteger(entry);
        color = value ? StoredColor(quint32(*value)) : white;
        pos += stride;
    }
}
