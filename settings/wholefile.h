#pragma once

#include <QByteArray>
#include <QString>

/// Replaces file with content whole, or not at all: the new bytes go to a file of their own in
/// the same folder, which is renamed over file only once every byte of it is on disk. Through a
/// symbolic link, its target is replaced and the link stays. Returns the system's reason on
/// failure ("No space left on device"), empty on success; on failure the old file is untouched
/// and nothing is left beside it.
QString replaceWhole(const QString &file, const QByteArray &content);

/// A new, empty file of the program's own beside file (through a symbolic link, beside its
/// target), named "<name>.<random>" and readable as file is; returns its path, or empty with the
/// system's reason in error.
QString newFileBeside(const QString &file, QString &error);

/// The file a write to file lands in: file itself, or the target of the symbolic link it is.
QString writtenFile(const QString &file);

/// Why the file at path, just written, may have come out shorter than it was written: the
/// system's reason where its disk is now full ("No space left on device"), a general one where
/// it is known to lack something (not whole); empty otherwise.
QString cutShortReason(const QString &path, bool whole);
