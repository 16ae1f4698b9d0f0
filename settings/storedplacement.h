#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <optional>

class SettingsKey;

/// The window's placement as the settings hold it, all as text: "Flags", "ShowCmd", "MinMaxPos",
/// "NormPos" and "Visible".
///
/// "NormPos" is the normal outer (framed) rectangle as left, top, right, bottom. There are no
/// placement flags and no minimised or maximised positions: "Flags" is written as 0 and
/// "MinMaxPos" as four zeros, and both are read only for their type (and "MinMaxPos" for
/// whether it is empty). "Visible" is 1 when the save comes as the window is destroyed, else 0.
namespace StoredPlacement {

/// Show commands as the settings have always held them.
enum ShowCmd
{
    ShowNormal = 1,
    ShowMinimized = 2,
    ShowMaximized = 3,
    ShowMinNoActive = 6,
};

/// Edges of a stored rectangle; 64-bit, so that any two stored 32-bit numbers can be subtracted.
struct Edges
{
    qint64 left = 0;
    qint64 top = 0;
    qint64 right = 0;
    qint64 bottom = 0;
};

/// Reads "Flags", "MinMaxPos" and "NormPos", in that order: the stored normal rectangle, an edge
/// that is missing or no number taken from fallback; nothing when "MinMaxPos" and "NormPos" are
/// both empty. Throws SettingsError at the first value of a foreign type.
std::optional<Edges> readNormalRect(const SettingsKey &key, const QRect &fallback);

/// Reads "ShowCmd" (also "0x" and hex digits); 0 when missing or no number. Throws SettingsError
/// for a value of a foreign type.
int readShowCmd(const SettingsKey &key);

/// The stored corner of "NormPos", fallback's coordinates where it has none; a value of a
/// foreign type counts as none.
QPoint readCorner(const SettingsKey &key, QPoint fallback);

/// Writes the whole placement.
void write(SettingsKey &key, int showCmd, const QRect &normalOuter, bool visible);

} // namespace StoredPlacement
