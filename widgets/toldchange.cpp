#include "widgets/toldchange.h"

#include <QAccessible>
#include <algorithm>

bool ToldChange::tell(QObject *box, const QString &previous, const QString &current)
{
    const qsizetype shorter = std::min(previous.size(), current.size());
    const qsizetype head =
        std::mismatch(previous.cbegin(), previous.cbegin() + shorter, current.cbegin()).first -
        previous.cbegin();
    const qsizetype tail =
        std::mismatch(previous.crbegin(), previous.crbegin() + (shorter - head), current.crbegin())
            .first -
        previous.crbegin();
    const qsizetype removed = previous.size() - head - tail;
    const qsizetype added = current.size() - head - tail;
    if (removed > longest || added > longest)
        return false;
    if (removed > 0 || added > 0) {
        QAccessibleTextUpdateEvent changed(box, int(head), previous.sliced(head, removed),
                                           current.sliced(head, added));
        QAccessible::updateAccessibility(&changed);
    }
    return true;
}
