#include "settings/savelock.h"

SaveLock::SaveLock(const QString &file)
    : m_lock(file + QStringLiteral(".lock"))
{
    m_lock.tryLock(patience);
}
