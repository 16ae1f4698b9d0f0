#include "settings/storedplacement.h"

#include "settings/settingserror.h"
#include "settings/settingskey.h"
#include "settings/storedtext.h"

#include <QStringList>

namespace {

const QString flagsName = QStringLiteral("Flags");
const QString showCmdName = QStringLiteral("ShowCmd");
const QString minMaxPosName = QStringLiteral("MinMaxPos");
const QString normPosName = QStringLiteral("NormPos");
const QString visibleName = QStringLiteral("Visible");

QString fourNumbers(qint64 a, qint64 b, qint64 c, qint64 d)
{
    return QStringLiteral("%1,%2,%3,%4").arg(a).arg(b).arg(c).arg(d);
}

qint64 wordOr(const QStringList &words, int index, qint64 fallback)
{
    if (index >= words.size())
        return fallback;
    const std::optional<qint32> number = parseStoredInteger(words.at(index));
    return number ? *number : fallback;
}

} // namespace

std::optional<StoredPlacement::Edges> StoredPlacement::readNormalRect(const SettingsKey &key,
                                                                      const QRect &fallback)
{
    // Placement flags have no counterpart here: read for their type, never used.
    key.readString(flagsName);
    const QString minMaxPos = key.readString(minMaxPosName).value_or(QString());
    const QString normPos = key.readString(normPosName).value_or(QString());
    if (minMaxPos.isEmpty() && normPos.isEmpty())
        return std::nullopt;
    const QStringList words = splitStoredWords(normPos);
    return Edges{wordOr(words, 0, fallback.left()), wordOr(words, 1, fallback.top()),
                 wordOr(words, 2, fallback.left() + qint64(fallback.width())),
                 wordOr(words, 3, fallback.top() + qint64(fallback.height()))};
}

int StoredPlacement::readShowCmd(const SettingsKey &key)
{
    return parseStoredInteger(key.readString(showCmdName).value_or(QString()),
                              StoredIntegerSyntax::AllowZeroXHex)
        .value_or(0);
}

QPoint StoredPlacement::readCorner(const SettingsKey &key, QPoint fallback)
{
    // A value of a foreign type is written over with good values, as at any save.
    QString normPos;
    try {
        normPos = key.readString(normPosName).value_or(QString());
    } catch (const SettingsError &) {
    }
    const QStringList words = splitStoredWords(normPos);
    return QPoint(int(wordOr(words, 0, fallback.x())), int(wordOr(words, 1, fallback.y())));
}

void StoredPlacement::write(SettingsKey &key, int showCmd, const QRect &normalOuter, bool visible)
{
    key.writeString(flagsName, QStringLiteral("0"));
    key.writeString(showCmdName, QString::number(showCmd));
    key.writeString(minMaxPosName, fourNumbers(0, 0, 0, 0));
    key.writeString(normPosName, fourNumbers(normalOuter.left(), normalOuter.top(),
                                             normalOuter.left() + qint64(normalOuter.width()),
                                             normalOuter.top() + qint64(normalOuter.height())));
    key.writeString(visibleName, visible ? QStringLiteral("1") : QStringLiteral("0"));
}
