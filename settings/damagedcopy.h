#pragma once

#include <QString>

/// Where a settings file that could not be read whole is kept, or why it could not be.
struct DamagedCopy
{
    QString path;  ///< the copy; empty when none could be made
    QString error; ///< the system's reason when no copy could be made
};

/// Keeps the file at path as it is, as a copy beside it, before anything replaces it: as
/// "<name>.bad", or, where that holds something else, "<name>.bad-<yyyyMMdd-HHmmss>", so that
/// an older copy is never overwritten. A copy with the same bytes kept before counts, so a
/// damaged file is copied once however often it is opened. A symbolic link is followed, and
/// the copy goes beside the link.
DamagedCopy keepDamagedCopy(const QString &path);
