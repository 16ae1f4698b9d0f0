#pragma once

#include <QLockFile>
#include <QString>
#include <chrono>

/// Keeps the other runs of the program from saving a settings file while one save reads it and
/// replaces it: two windows that end at once (a logout sends every run SIGTERM) then each keep
/// what they changed, instead of the later one writing the file it read before the other's
/// save. The lock is the file "<file>.savelock" beside it, a name apart from the "<file>.lock" that
/// QSettings takes as it writes (sharing it made a QSettings writer of the file disturb the
/// window's saves); one left by a run that died is taken over at once. Where none can be had in
/// time (a folder that cannot be written, a run that hangs in its save) the save goes on without
/// it, as it always did.
class SaveLock
{
public:
    /// How long a save waits for another run's save, which takes milliseconds.
    static constexpr std::chrono::seconds patience{5};

    /// Takes the lock of file, waiting up to patience; it is let go as the object ends.
    explicit SaveLock(const QString &file);

    SaveLock(const SaveLock &) = delete;
    SaveLock &operator=(const SaveLock &) = delete;

    bool isLocked() const { return m_lock.isLocked(); }

private:
    QLockFile m_lock;
};
