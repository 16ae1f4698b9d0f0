#pragma once

#include <QString>

class QObject;

/// What a screen reader hears when a text box's text is replaced as a whole: only the part that
/// changed, between the start and the end the old and the new text share.
namespace ToldChange {

/// The longest change sent as text. Sending more costs the window a pause for each megabyte,
/// and nobody listens to a megabyte read out: a longer change is told by the new length.
inline constexpr qsizetype longest = 4096;

/// Sends box's change from previous to current to a screen reader, nothing when the text stayed
/// the same. False, with nothing sent, for a change longer than longest: the box tells its new
/// length in its own way.
bool tell(QObject *box, const QString &previous, const QString &current);

} // namespace ToldChange
