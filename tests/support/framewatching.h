#pragma once

#include "widgets/framewatch.h"

#include <QList>
#include <QWidget>
#include <algorithm>

namespace TestSupport {

/// Whether a frame watch of window still looks for its frame: until it settles, the window's
/// placement may still change without anything the test did.
inline bool frameWatched(const QWidget *window)
{
    const QList<FrameWatch *> watches = window->findChildren<FrameWatch *>();
    return std::any_of(watches.begin(), watches.end(),
                       [](const FrameWatch *watch) { return watch->isWatching(); });
}

} // namespace TestSupport
