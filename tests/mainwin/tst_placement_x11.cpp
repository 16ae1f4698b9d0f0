// Window placement under real X11 window managers. The window manager frames a window only
// after it is mapped and may tell the window nothing when it does, which no offscreen test
// shows. Run through with-window-manager.sh.
#include "about/aboutdialog.h"
#include "mainwin/mainwindow.h"
#include "tests/support/firstrun.h"
#include "tests/support/framewatching.h"
#include "widgets/framewatch.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

#ifdef FWR_HAVE_XCB
#include <xcb/xcb.h>
#endif

using TestSupport::frameWatched;

namespace {

QRect outerOf(const QWidget *window)
{
    return window->geometry().marginsAdded(FrameWatch::frameOf(window));
}

// Asks the window manager to maximise window, as its title bar's button or a task bar does: the
// window learns of it only from the window manager.
bool maximiseThroughTheWindowManager(const QWidget *window)
{
#ifdef FWR_HAVE_XCB
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return found;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = atom("_NET_WM_STATE");
    event.data.data32[0] = 1; // add
    event.data.data32[1] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    event.data.data32[2] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    event.data.data32[3] = 2; // from a pager or task bar: the user's own request
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
    return true;
#else
    Q_UNUSED(window);
    return false;
#endif
}

bool centred(const QWidget *window)
{
    return (outerOf(window).center() - window->screen()->geometry().center()).manhattanLength() <=
           1;
}

} // namespace

class TestPlacementX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstMoveAndResizeStay();
    void threeLifetimesKeepTheRectangle_data();
    void threeLifetimesKeepTheRectangle();
    void aboutWindowCentredWithItsFrame();
    void maximisedByTheWindowManagerKeepsTheNormalRectangle();
    void maximisedStartAfterARunAtTheMinimumSize();
    void maximisedStartsRestoreToTheStoredSize();

private:
    /// Shows a fresh main window and waits until it is framed and its placement has settled.
    std::unique_ptr<MainWindow> startWindow();
    QString storedNormPos() const;

    std::optional<TestSupport::FirstRun> m_run;
};

void TestPlacementX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Needs an X server with a window manager (run through with-window-manager.sh)");
}

void TestPlacementX11::init()
{
    m_run.emplace();
    QVERIFY(m_run->isValid());
}

void TestPlacementX11::cleanup()
{
    const QStringList errors = m_run->errors;
    m_run.reset();
    QCOMPARE(errors, QStringList());
}

std::unique_ptr<MainWindow> TestPlacementX11::startWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    if (!QTest::qWaitFor([&] { return !FrameWatch::frameOf(window.get()).isNull(); }))
        return nullptr;
    // The store settles once its watch has seen the frame; the window manager carries out its
    // placement on its own time, and tells of it in no event the test could wait for.
    if (!QTest::qWaitFor([&] { return !frameWatched(window.get()); }))
        return nullptr;
    QTest::qWait(200);
    return window;
}

QString TestPlacementX11::storedNormPos() const
{
    const QSettings settings(m_run->folder() + "/Brisklane/Fadewright.conf", QSettings::IniFormat);
    return settings.value("NormPos").toString();
}

void TestPlacementX11::firstMoveAndResizeStay()
{
    const std::unique_ptr<MainWindow> window = startWindow();
    QVERIFY(window);
    QTRY_VERIFY(centred(window.get()));

    const QRect before = window->geometry();
    window->move(100, 80);
    QTRY_VERIFY(window->geometry().topLeft() != before.topLeft());
    const QRect moved = window->geometry();
    QVERIFY((outerOf(window.get()).topLeft() - QPoint(100, 80)).manhattanLength() <= 2);
    // Room for a placement the window manager would carry out late.
    QTest::qWait(300);
    QCOMPARE(window->geometry(), moved);

    window->resize(700, 500);
    QTRY_COMPARE(window->size(), QSize(700, 500));
    QTest::qWait(300);
    QCOMPARE(window->geometry(), QRect(moved.topLeft(), QSize(700, 500)));
}

void TestPlacementX11::threeLifetimesKeepTheRectangle_data()
{
    QTest::addColumn<bool>("resized");
    QTest::addColumn<bool>("maximised");

    QTest::newRow("nothing touched") << false << false;
    QTest::newRow("resized in the first run") << true << false;
    QTest::newRow("maximised start") << true << true;
}

void TestPlacementX11::threeLifetimesKeepTheRectangle()
{
    QFETCH(bool, resized);
    QFETCH(bool, maximised);
    const QSize client = resized ? QSize(700, 500) : QSize(610, 472);
    QStringList normPos;
    QRect firstOuter;
    for (int lifetime = 0; lifetime < 4; ++lifetime) {
        const std::unique_ptr<MainWindow> window = startWindow();
        QVERIFY(window);
        if (lifetime == 0) {
            QTRY_VERIFY(centred(window.get()));
            if (resized) {
                window->resize(client);
                QTRY_COMPARE(window->size(), client);
            }
        } else if (maximised) {
            QTRY_VERIFY(window->isMaximized());
            // Un-maximised only once the window manager has maximised it, as a user would.
            QTRY_VERIFY(window->width() > client.width());
        } else {
            QTRY_VERIFY(centred(window.get()));
            QTRY_COMPARE(window->size(), client);
            if (lifetime == 1)
                firstOuter = outerOf(window.get());
            else
                QCOMPARE(outerOf(window.get()), firstOuter);
        }
        if (lifetime == 3 && maximised) {
            // Un-maximised, it has the normal rectangle it was stored with.
            window->showNormal();
            QTRY_COMPARE(window->size(), client);
            QTRY_VERIFY(centred(window.get()));
        }
        QVERIFY(window->close());
        normPos << storedNormPos();
        if (lifetime == 0 && maximised) {
            QSettings settings(m_run->folder() + "/Brisklane/Fadewright.conf",
                               QSettings::IniFormat);
            settings.setValue("ShowCmd", "3");
        }
    }
    const QStringList words = normPos[0].split(',');
    QCOMPARE(words.size(), 4);
    const QSize outer(words[2].toInt() - words[0].toInt(), words[3].toInt() - words[1].toInt());
    // Framed: a title bar at least; some themes draw no side borders.
    QVERIFY(outer.width() >= client.width() && outer.height() > client.height());
    // Every lifetime stores the same size; those that were only started and closed also the
    // same position, to the pixel.
    for (const QString &text : std::as_const(normPos)) {
        const QStringList edges = text.split(',');
        QCOMPARE(QSize(edges[2].toInt() - edges[0].toInt(), edges[3].toInt() - edges[1].toInt()),
                 outer);
    }
    if (!maximised) {
        QCOMPARE(normPos[2], normPos[1]);
        QCOMPARE(normPos[3], normPos[1]);
    }
}

void TestPlacementX11::aboutWindowCentredWithItsFrame()
{
    for (int opening = 0; opening < 2; ++opening) {
        bool inspected = false;
        QTimer::singleShot(0, this, [&] {
            const QPointer<AboutDialog> about =
                qobject_cast<AboutDialog *>(QApplication::activeModalWidget());
            inspected = about && QTest::qWaitForWindowExposed(about);
            if (!inspected)
                return;
            QTRY_VERIFY(!FrameWatch::frameOf(about).isNull());
            QTRY_VERIFY(centred(about));
            about->move(10, 10); // the next opening is centred again
            QTRY_VERIFY2(!centred(about), "the window manager has moved the window");
            about->reject();
        });
        showAboutDialog(nullptr);
        QVERIFY(inspected);
    }
}

void TestPlacementX11::maximisedByTheWindowManagerKeepsTheNormalRectangle()
{
    const QSize client(700, 500);
    QSize outer;
    {
        const std::unique_ptr<MainWindow> window = startWindow();
        QVERIFY(window);
        window->resize(client);
        QTRY_COMPARE(window->size(), client);
        outer = outerOf(window.get()).size();
        QVERIFY(maximiseThroughTheWindowManager(window.get()));
        QTRY_VERIFY(window->isMaximized());
        QTRY_VERIFY(window->width() > client.width() && window->height() > client.height());
        QVERIFY(window->close());
    }
    const QStringList edges = storedNormPos().split(',');
    QCOMPARE(edges.size(), 4);
    QCOMPARE(QSize(edges[2].toInt() - edges[0].toInt(), edges[3].toInt() - edges[1].toInt()),
             outer);
    // The next start is maximised, and un-maximised it has the normal size back.
    const std::unique_ptr<MainWindow> window = startWindow();
    QVERIFY(window);
    QTRY_VERIFY(window->isMaximized());
    QTRY_VERIFY(window->width() > client.width());
    window->showNormal();
    QTRY_COMPARE(window->size(), client);
    QVERIFY(window->close());
}

void TestPlacementX11::maximisedStartAfterARunAtTheMinimumSize()
{
    // A run at the minimum size, stored as maximised: every start comes up maximised and stays
    // so. The window manager's answers race the settling, so the start is repeated.
    {
        const std::unique_ptr<MainWindow> window = startWindow();
        QVERIFY(window);
        window->resize(window->minimumSize());
        QTRY_COMPARE(window->size(), window->minimumSize());
        QVERIFY(window->close());
    }
    for (int start = 0; start < 8; ++start) {
        {
            QSettings settings(m_run->folder() + "/Brisklane/Fadewright.conf",
                               QSettings::IniFormat);
            settings.setValue("ShowCmd", "3");
        }
        const std::unique_ptr<MainWindow> window = startWindow();
        QVERIFY(window);
        const QSize room = window->screen()->availableGeometry().size();
        QTRY_VERIFY2(window->isMaximized() && window->width() > room.width() / 2 &&
                         window->height() > room.height() / 2,
                     qPrintable(QStringLiteral("start %1: %2 x %3, state %4")
                                    .arg(start)
                                    .arg(window->width())
                                    .arg(window->height())
                                    .arg(int(window->windowState()))));
        QVERIFY(window->close());
    }
}

void TestPlacementX11::maximisedStartsRestoreToTheStoredSize()
{
    // The size asked for before the frame is known may reach the window manager late; were the
    // window maximised before it had the stored size, the window manager would give that first
    // size back when it is restored. The race is seldom lost, more often after a run closed
    // maximised: the start is repeated, every other one restored.
    const QSize client(700, 500);
    {
        const std::unique_ptr<MainWindow> window = startWindow();
        QVERIFY(window);
        window->resize(client);
        QTRY_COMPARE(window->size(), client);
        QVERIFY(window->close());
    }
    for (int start = 0; start < 12; ++start) {
        {
            QSettings settings(m_run->folder() + "/Brisklane/Fadewright.conf",
                               QSettings::IniFormat);
            settings.setValue("ShowCmd", "3");
        }
        const std::unique_ptr<MainWindow> window = startWindow();
        QVERIFY(window);
        QTRY_VERIFY(window->isMaximized());
        QTRY_VERIFY(window->width() > client.width());
        if (start % 2 == 1) {
            window->showNormal();
            QTRY_VERIFY2(window->size() == client, qPrintable(QStringLiteral("start %1: %2 x %3")
                                                                  .arg(start)
                                                                  .arg(window->width())
                                                                  .arg(window->height())));
            QTRY_VERIFY(centred(window.get()));
        }
        QVERIFY(window->close());
    }
}

QTEST_MAIN(TestPlacementX11)
#include "tst_placement_x11.moc"
