/*
 * Tries once, up to patience, to take the lock; callers check isLocked().
 */
#include "settings/savelock.h"

SaveLock::SaveLock(const QString &file)
    : m_lock(file + QStringLiteral(".savelock"))
{
    m_lock.tryLock(patience);
}
