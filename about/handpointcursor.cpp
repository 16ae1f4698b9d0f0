#include "about/handpointcursor.h"

#include <QCoreApplication>
#include <QPixmap>
#include <optional>

namespace {

std::optional<QCursor> &installed()
{
    static std::optional<QCursor> cursor;
    return cursor;
}

// The cursor holds a pixmap, which must go before the application does.
void releaseHandPointCursor()
{
    installed().reset();
}

} // namespace

QCursor loadCursorImage(const QString &path, int hotX, int hotY)
{
    const QPixmap image(path);
    if (image.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(image, hotX, hotY);
}

void installHandPointCursor()
{
    if (installed())
        return;
    installed() =
        loadCursorImage(QString::fromLatin1(handPointResource), handPointHotX, handPointHotY);
    qAddPostRoutine(releaseHandPointCursor);
}

QCursor handPointCursor()
{
    return installed() ? *installed() : QCursor(Qt::PointingHandCursor);
}
