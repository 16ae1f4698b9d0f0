#include "mainwin/livecolorize.h"

LiveColorize::LiveColorize(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LiveColorize::colorizeDue);
}

void LiveColorize::textEdited(qsizetype length)
{
    // A restarted timer puts the colorize after this key, and after the keys still queued.
    m_timer.start(length > longestBetweenKeys ? pause : std::chrono::milliseconds(0));
}
