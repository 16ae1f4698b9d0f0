/*
 * Waits, by polling every 10 ms until patienceMs has passed, for a window's frame margins to
 * become known, or after awaitSize() for its size to reach the X server. On Wayland start() does
 * not poll: it settles at once if the window is exposed or has no native handle, else after its
 * first exposure, queued behind Qt's own handling of it. Elsewhere the timer drives check(), which
 * emits settled() with whether a frame was found, or sizeCarriedOut(). The frame comes from the
 * window manager's published extents on X11, else from Qt's geometries; the frame source and clock
 * are seams.
 */
#include "widgets/framewatch.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <optional>

#ifdef FWR_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

using namespace std::chrono_literals;

// The window managers tried tell the frame within a few milliseconds of the window's mapping.
constexpr auto checkInterval = 10ms;

#ifdef FWR_HAVE_XCB
/// The X server's connection of a window that has one; none before it is made or off X11.
xcb_connection_t *x11ConnectionOf(const QWidget *window)
{
    // Testing WA_WState_Created first keeps the later winId() calls from creating a native window.
    if (!window->testAttribute(Qt::WA_WState_Created) ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
#endif

/// The frame as the X11 window manager last published it. Qt 6.4 takes the frame in only with
/// the next change of the window's geometry, which a window manager need not send when it
/// frames a window.
std::optional<QMargins> publishedX11Frame(const QWidget *window)
{
#ifdef FWR_HAVE_XCB
    xcb_connection_t *connection = x11ConnectionOf(window);
    if (!connection)
        return std::nullopt;
    // The atom is looked up once, on the first connection seen, and kept; if the lookup fails it
    // stays XCB_ATOM_NONE and no published frame is ever read.
    static const xcb_atom_t extents = [connection] {
        const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    }();
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, xcb_window_t(window->winId()),
                                                extents, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr);
    std::optional<QMargins> frame;
    // Only four 32-bit cardinals (16 bytes) are accepted; any other reply leaves the frame
    // unknown, so the caller falls back to Qt's geometry.
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
        xcb_get_property_value_length(reply) == 16) {
        // QMargins takes left, top, right, bottom, so the second and third values change places.
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
        // Left, right, top, bottom.
        frame = QMargins(int(data[0]), int(data[2]), int(data[1]), int(data[3]));
    }
    free(reply);
    return frame;
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

/// The window's client size as the X server holds it, in device pixels; none where the server
/// is not asked.
std::optional<QSize> serverX11Size(const QWidget *window)
{
#ifdef FWR_HAVE_XCB
    xcb_connection_t *connection = x11ConnectionOf(window);
    if (!connection)
        return std::nullopt;
    xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(
        connection, xcb_get_geometry(connection, xcb_drawable_t(window->winId())), nullptr);
    std::optional<QSize> size;
    if (reply)
        size = QSize(reply->width, reply->height);
    free(reply);
    return size;
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

QMargins reportedFrame(const QWidget *window)
{
    if (const std::optional<QMargins> published = publishedX11Frame(window))
        return *published;
    // These margins are all zero where Qt knows no frame, which frameOf's callers treat as an
    // unknown frame.
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

qint64 steadyMilliseconds()
{
    // The timer starts on the first call, so the values serve only to measure intervals.
    static const QElapsedTimer sinceFirstCall = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return sinceFirstCall.elapsed();
}

} // namespace

FrameWatch::FrameWatch(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    m_timer.setInterval(checkInterval);
    connect(&m_timer, &QTimer::timeout, this, &FrameWatch::check);
}

void FrameWatch::start()
{
    // A new start cancels any size wait, so check() looks for the frame instead.
    m_awaitingSize = false;
    // Where positions are not known, there is no polling: the frame as it stands decides the
    // outcome.
    if (!positionsKnown()) {
        const QWindow *handle = m_window->windowHandle();
        if (handle && handle->isExposed()) {
            settle(!frameOf(m_window).isNull());
        } else if (!handle) {
            settle(!frameOf(m_window).isNull());
        } else if (!m_awaitingExposure) {
            // The filter is installed once, however often start() is called before the exposure
            // arrives.
            m_awaitingExposure = true;
            m_window->windowHandle()->installEventFilter(this);
        }
        return;
    }
    // Checking right away lets a frame that is already known settle without waiting 10 ms.
    m_startedAt = clock()();
    m_timer.start();
    check();
}

void FrameWatch::awaitSize()
{
    m_awaitingSize = true;
    m_startedAt = clock()();
    m_timer.start();
    check();
}

bool FrameWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (m_awaitingExposure && event->type() == QEvent::Expose &&
        watched == m_window->windowHandle() && m_window->windowHandle()->isExposed()) {
        m_awaitingExposure = false;
        watched->removeEventFilter(this);
        // After Qt has seen the exposure itself, which is when it lays out its own frame.
        QMetaObject::invokeMethod(
            this, [this] { settle(!frameOf(m_window).isNull()); }, Qt::QueuedConnection);
    }
    return false;
}

void FrameWatch::check()
{
    // A timeout that arrives after the timer has stopped does nothing.
    if (!m_timer.isActive())
        return;
    if (m_awaitingSize) {
        // After patienceMs, sizeCarriedOut() is emitted even though the server's size still
        // differs.
        if (!sizePlaced(m_window) && clock()() - m_startedAt < patienceMs)
            return;
        m_timer.stop();
        m_awaitingSize = false;
        emit sizeCarriedOut();
        return;
    }
    const bool known = !frameOf(m_window).isNull();
    if (!known && clock()() - m_startedAt < patienceMs)
        return;
    m_timer.stop();
    settle(known);
}

void FrameWatch::settle(bool frameKnown)
{
    emit settled(frameKnown);
}

bool FrameWatch::sizePlaced(const QWidget *window)
{
    const std::optional<QSize> placed = serverX11Size(window);
    // Off X11, or with no reply, the size counts as placed, so a size wait ends at its first
    // check.
    if (!placed)
        return true;
    const qreal ratio = window->devicePixelRatioF();
    const QSize size = window->size();
    // At ratio 1.5, a 301×200 widget expects 452×300 on the server, since qRound(451.5) is 452.
    return *placed == QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
}

bool FrameWatch::positionsKnown()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QMargins FrameWatch::frameOf(const QWidget *window)
{
    return frameSource()(window);
}

Seam<QMargins(const QWidget *window)> &FrameWatch::frameSource()
{
    static Seam<QMargins(const QWidget *)> seam(reportedFrame);
    return seam;
}

Seam<qint64()> &FrameWatch::clock()
{
    static Seam<qint64()> seam(steadyMilliseconds);
    return seam;
}
