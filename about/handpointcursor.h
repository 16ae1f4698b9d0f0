#pragma once

#include <QCursor>
#include <QString>

/// Where the program keeps its hand-point cursor (a 32 x 32 two-colour image) and its hot spot.
inline constexpr char handPointResource[] = ":/cursors/handpoint.xpm";
inline constexpr int handPointHotX = 12;
inline constexpr int handPointHotY = 5;

/// Installs the program's own hand-point cursor for hyperlink labels. Call it once at start-up,
/// after the QApplication exists and before any window is created; later calls do nothing.
void installHandPointCursor();

/// The cursor hyperlink labels show: the installed hand-point cursor, or the platform's
/// pointing hand while none is installed.
QCursor handPointCursor();

/// Loads a cursor image with the given hot spot; the platform's pointing hand when the image
/// cannot be read.
QCursor loadCursorImage(const QString &path, int hotX, int hotY);
