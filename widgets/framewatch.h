#pragma once

#include "fade/seam.h"

#include <QMargins>
#include <QObject>
#include <QTimer>

class QWidget;

/// Tells once when the window system has made the frame of a shown top-level window known.
///
/// Many window systems report the frame only after the window is on screen, and some (an X11
/// window manager that puts its frame around the window without moving it) send the window no
/// event at all when they do. The frame is therefore looked at in short steps, for a limited
/// time, and never in answer to what the user does with the window.
///
/// A window system that tells no window positions (Wayland) tells no frame either: there the
/// only frame is the one Qt draws itself, known once the window is first exposed, and the watch
/// settles then instead of waiting for news that cannot come.
class FrameWatch : public QObject
{
    Q_OBJECT

public:
    /// How long a frame is waited for; a window system that draws none never tells one, and a
    /// busy machine may take a while.
    static constexpr qint64 patienceMs = 2000;

    explicit FrameWatch(QWidget *window);

    /// Starts watching (again); settled() follows once, at once when the frame is known now.
    void start();
    /// Watches (again) until the window system has carried out the window's present client
    /// size; sizePlaced() follows once, at once when it has. A window manager asked for a new
    /// state meanwhile may still be at an older size, and keeps that one as the normal size.
    void awaitSize();
    bool isWatching() const { return m_timer.isActive(); }

    /// The frame around window's client area as the window system reports it; empty while
    /// unknown (and where the window system draws none).
    static QMargins frameOf(const QWidget *window);

    /// Whether the window system has carried out window's present client size: true where it
    /// tells none (what Qt reports there is only what it was last asked for).
    static bool sizePlaced(const QWidget *window);

    /// Whether the window system tells where windows are; Wayland does not, and what Qt reports
    /// there is only what it was last asked for.
    static bool positionsKnown();

    /// Where frameOf asks: the window system. Tests replace it to frame a window when they
    /// choose.
    static Seam<QMargins(const QWidget *window)> &frameSource();

    /// Milliseconds on a steady clock, on which the patience is counted. Tests replace it, so
    /// that the patience runs out without their waiting for it.
    static Seam<qint64()> &clock();

signals:
    /// The frame is known (frameKnown), or none came within the time allowed.
    void settled(bool frameKnown);
    /// The window system has carried out the size awaited, or did not within the time allowed.
    void sizeCarriedOut();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void check();
    void settle(bool frameKnown);

    QWidget *m_window;
    QTimer m_timer;
    qint64 m_startedAt = 0;
    bool m_awaitingSize = false;
    bool m_awaitingExposure = false;
};
