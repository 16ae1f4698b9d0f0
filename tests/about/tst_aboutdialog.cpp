/*
 * Drives the about window through its own modal loop and checks what it shows and how it behaves:
 * title, labels and their places, fixed size, links, the ways it closes, focus, centring and icon.
 * whileOpen queues a zero-delay timer before calling showAboutDialog, so each test's inspection
 * runs while the window is open, and the window is closed afterwards if still visible. The shell
 * opener is replaced once for the whole run, so clicked links only land in m_opened. init empties
 * m_opened and builds a fresh owner window for each test, and initTestCase sets the red
 * application icon that showsTheApplicationIcon looks for.
 */
#include "about/aboutdialog.h"
#include "about/linklabel.h"
#include "about/shellopen.h"
#include "fade/seamguard.h"
#include "tests/support/argb.h"
#include "tests/support/contrast.h"
#include "tests/support/findchild.h"
#include "tests/support/layoutcheck.h"
#include "widgets/framewatch.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <functional>
#include <memory>
#include <optional>

// Needed so LinkLabel::LinkType can serve as a QTest data column in links_data.
Q_DECLARE_METATYPE(LinkLabel::LinkType)

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void showsVersionAndDateModally();
    void controls_data();
    void controls();
    void wholeAtAnyTextSize_data();
    void wholeAtAnyTextSize();
    void readableOnADarkPalette();
    void links_data();
    void links();
    void everyOpeningStartsUnvisited();
    void closing_data();
    void closing();
    void noControlTakesFocus();
    void centredOnTheScreen();
    void framedWindowCentred_data();
    void framedWindowCentred();
    void showsTheApplicationIcon();

private:
    /// Runs the about command on the owner window and calls inspect with the about window once
    /// it is up; closes the window afterwards if inspect left it open, so nothing blocks.
    void whileOpen(const std::function<void(AboutDialog *)> &inspect);

    // The parent window showAboutDialog receives; rebuilt in init and destroyed in cleanup, so
    // each test starts from a fresh, shown owner.
    std::unique_ptr<QWidget> m_owner;
    // Targets the replaced shell opener received, in order; cleared in init so a test sees only
    // its own clicks.
    QStringList m_opened;
    // Records every target for the whole run, so that no test reaches the real desktop.
    std::optional<SeamGuard<bool(const QString &)>> m_opener;
};

void TestAboutDialog::initTestCase()
{
    // Installed once here rather than in init, and ended by the reset in cleanupTestCase;
    // answering true reports every opening as accepted.
    m_opener.emplace(shellOpener(), [this](const QString &target) {
        m_opened << target;
        return true;
    });
    // A plain red 32×32 icon lets showsTheApplicationIcon tell by colour that the window shows the
    // application's icon.
    QPixmap icon(32, 32);
    icon.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(icon));
}

void TestAboutDialog::cleanupTestCase()
{
    m_opener.reset();
}

void TestAboutDialog::init()
{
    m_opened.clear();
    m_owner = std::make_unique<QWidget>();
    m_owner->setWindowTitle(QStringLiteral("Fadewright"));
    // Small and in a corner, so that "centred on the owner" and "centred on the screen" differ.
    m_owner->setGeometry(0, 0, 200, 120);
    m_owner->show();
    // The about window is placed against a shown owner; if this wait fails in init, QtTest skips
    // the test function.
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
}

void TestAboutDialog::cleanup()
{
    // Destroying the owner also destroys any child widget it still holds.
    m_owner.reset();
}

void TestAboutDialog::whileOpen(const std::function<void(AboutDialog *)> &inspect)
{
    // Shows that the queued inspection actually ran; without it, a window that never became modal
    // would let a test pass without checking anything.
    bool inspected = false;
    // A zero-delay timer only fires once an event loop runs; the test relies on that being the
    // about window's modal loop while showAboutDialog waits, so the lambda sees the open window
    // and its captures by reference are still alive.
    QTimer::singleShot(0, this, [&] {
        // QPointer turns null if something inspect does deletes the window, so the closing step
        // below never touches a freed object.
        const QPointer<AboutDialog> about =
            qobject_cast<AboutDialog *>(QApplication::activeModalWidget());
        inspected = true;
        if (!about) {
            // QFAIL ends only this lambda; inspected is already set, so the failure recorded here
            // is the one that gets reported.
            QFAIL("the about window is not the active modal window");
            return;
        }
        // inspect runs only on an exposed window; a window that never exposes is still closed
        // below, which lets showAboutDialog return.
        if (QTest::qWaitForWindowExposed(about))
            inspect(about);
        // Rejecting here ends the modal loop; tests that already closed the window leave nothing
        // to do.
        if (about && about->isVisible())
            about->reject();
    });
    showAboutDialog(m_owner.get());
    QVERIFY(inspected);
}

void TestAboutDialog::showsVersionAndDateModally()
{
    QPointer<AboutDialog> shown;
    whileOpen([&](AboutDialog *about) {
        shown = about;
        QCOMPARE(about->parentWidget(), m_owner.get());
        QVERIFY(about->isModal());
        QCOMPARE(about->windowTitle(), QStringLiteral("About..."));
        FWR_FIND_CHILD(QLabel, programName, about, "lblProgramName");
        QCOMPARE(programName->text(), QStringLiteral("Fadewright 1.52"));
        FWR_FIND_CHILD(QLabel, releaseDate, about, "lblReleaseDate");
        QCOMPARE(releaseDate->text(), QStringLiteral("December 10, 1997"));
        // A fixed-size tool window with a close box only.
        QCOMPARE(about->size(), QSize(292, 279));
        QCOMPARE(about->minimumSize(), about->maximumSize());
        const Qt::WindowFlags flags = about->windowFlags();
        // Masking with WindowType_Mask separates the window type from the hint bits, so extra
        // hints cannot hide a wrong type.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowContextHelpButtonHint)));
        // The owner cannot be used meanwhile.
        QVERIFY(!m_owner->isActiveWindow() || QApplication::activeModalWidget() == about);
    });
    // Freed once closed.
    QVERIFY(!shown);
    // No window of this type stays under the owner, so repeated openings do not pile up hidden
    // windows.
    QVERIFY(m_owner->findChildren<AboutDialog *>().isEmpty());
}

void TestAboutDialog::controls_data()
{
    // Each row gives a control's object name, its parent's object name, the place it must take and
    // its text; a zero size with sizeFollowsText set fixes only the position.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("sizeFollowsText");
    QTest::addColumn<QString>("text");

    auto row = [](const char *name, const char *parent, QRect geometry, bool followsText,
                  const QString &text) {
        QTest::newRow(name) << name << parent << geometry << followsText << text;
    };
    // Image1 and the panel and bevels carry no text, so controls() checks only their places.
    row("Image1", "frmAbout", {10, 10, 32, 32}, false, {});
    row("spClose", "frmAbout", {211, 245, 71, 25}, false, "&Close");
    row("pnlAbout", "frmAbout", {52, 10, 230, 226}, false, {});
    row("lblProgramName", "pnlAbout", {10, 10, 0, 0}, true, "Fadewright 1.52");
    row("lblReleaseDate", "pnlAbout", {10, 29, 0, 0}, true, "December 10, 1997");
    row("lblProgramInfo", "pnlAbout", {10, 49, 0, 0}, true, "Colour-faded HTML from plain text");
    row("lblAuthor", "pnlAbout", {10, 68, 0, 0}, true, "Author: Brisklane, Tamsel");
    row("Bevel2", "pnlAbout", {10, 89, 210, 6}, false, {});
    row("lblWebPage", "pnlAbout", {10, 95, 0, 0}, true, "Homepage:");
    row("lblEmail", "pnlAbout", {10, 134, 0, 0}, true, "Email:");
    row("Bevel1", "pnlAbout", {10, 174, 210, 6}, false, {});
    row("lblThanks", "pnlAbout", {10, 180, 0, 0}, true, "Special thanks to:");
    row("lblName1", "pnlAbout", {20, 199, 0, 0}, true, "Korvin.");
    // The link labels carry no expected text here; links checks their texts.
    row("hrlHomepage", "pnlAbout", {15, 114, 0, 0}, true, {});
    row("hrlMail", "pnlAbout", {15, 153, 0, 0}, true, {});
}

void TestAboutDialog::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(bool, sizeFollowsText);
    QFETCH(QString, text);

    whileOpen([&](AboutDialog *about) {
        FWR_FIND_CHILD(QWidget, control, about, name);
        QCOMPARE(control->parentWidget()->objectName(), parentName);
        QRect expected = geometry;
        // e.g. lblProgramName expects (10, 10, 0, 0); a control of 95×13 turns it into (10, 10,
        // 95, 13), so only its left and top edges can differ.
        if (sizeFollowsText)
            expected.setSize(control->size());
        // An empty result passes; otherwise its bytes are the failure message.
        const QByteArray apart = TestSupport::edgesApart(control->geometry(), expected, 2);
        QVERIFY2(apart.isEmpty(), apart.constData());
        // Nothing runs over the panel's frame or out of the window.
        const QWidget *parent = control->parentWidget();
        // Direct children of the window may use its whole rect, while children of the panel must
        // stay inside the panel's contents rect, which leaves out its frame.
        const QRect room = parent == about ? about->rect() : parent->contentsRect();
        QVERIFY2(room.contains(control->geometry()),
                 qPrintable(
                     QStringLiteral("%1 ends at x %2").arg(name).arg(control->geometry().right())));
        // Rows with empty text, such as Image1, skip the caption checks.
        if (auto *label = qobject_cast<QLabel *>(control); label && !text.isEmpty()) {
            QCOMPARE(label->text(), text);
            // Labels follow their captions, so every text is seen whole.
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
        }
        // For spClose the expected text keeps the & that marks its accelerator.
        if (auto *button = qobject_cast<QToolButton *>(control))
            QCOMPARE(button->text(), text);
    });
}

void TestAboutDialog::wholeAtAnyTextSize_data()
{
    QTest::addColumn<qreal>("fontScale");
    QTest::newRow("the form's text") << 1.0;
    QTest::newRow("text 1.5 times as large") << 1.5;
}

void TestAboutDialog::wholeAtAnyTextSize()
{
    QFETCH(qreal, fontScale);

    whileOpen([&](AboutDialog *about) {
        // The window's font is passed on to its children, so scaling it here enlarges every
        // caption at once.
        QFont font = about->font();
        font.setPointSizeF(font.pointSizeF() * fontScale);
        about->setFont(font);
        // Never smaller than the form, and as large as its texts need.
        QTRY_VERIFY(about->width() >= 292 && about->height() >= 279);
        // The window stays fixed-size after growing: minimum still equals maximum.
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QStringList problems;
        // QTRY retries until the layout has caught up with the font change; problems keeps the
        // last list for the failure message.
        QTRY_VERIFY2((problems = TestSupport::layoutProblems(about)).isEmpty(),
                     qPrintable(problems.join(QStringLiteral("; "))));
    });
}

void TestAboutDialog::readableOnADarkPalette()
{
    // The palette is application-wide, so the guard puts it back even when a check fails, or later
    // tests would run on the dark one.
    const QPalette previous = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(previous); });
    QApplication::setPalette(TestSupport::darkPalette());
    whileOpen([&](AboutDialog *about) {
        // First pass: the links are still in their unvisited colours.
        QStringList problems = TestSupport::lowContrastTexts(about);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        // Visited links too.
        for (const char *name : {"hrlHomepage", "hrlMail"}) {
            FWR_FIND_CHILD(LinkLabel, link, about, name);
            // Clicks only reach m_opened, so marking both links visited opens nothing on the
            // desktop.
            QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
            QVERIFY(link->isVisited());
        }
        problems = TestSupport::lowContrastTexts(about);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    });
}

void TestAboutDialog::links_data()
{
    // caption is what the target is built from, text what the link shows, hint its tool tip, and
    // target what opening and copying use; the mail caption keeps its query in the target but not
    // in the shown text.
    QTest::addColumn<QString>("name");
    QTest::addColumn<LinkLabel::LinkType>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("target");

    QTest::newRow("homepage") << "hrlHomepage" << LinkLabel::LinkType::Http
                              << "brisklane.example/tamsel/fwr.htm"
                              << "http://brisklane.example/tamsel/fwr.htm"
                              << "Visit the Fadewright homepage."
                              << "http://brisklane.example/tamsel/fwr.htm";
    QTest::newRow("mail") << "hrlMail" << LinkLabel::LinkType::Email
                          << "tamsel@brisklane.example?subject=[FWR]: "
                          << "tamsel@brisklane.example"
                          << "Send me an email (please do :)"
                          << "mailto:tamsel@brisklane.example?subject=[FWR]: ";
}

void TestAboutDialog::links()
{
    QFETCH(QString, name);
    QFETCH(LinkLabel::LinkType, kind);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(QString, target);

    whileOpen([&](AboutDialog *about) {
        FWR_FIND_CHILD(LinkLabel, link, about, name);
        QCOMPARE(link->linkType(), kind);
        QCOMPARE(link->caption(), caption);
        QCOMPARE(link->text(), text);
        // The link paints its own background.
        QVERIFY(link->autoFillBackground());

        // A screen reader reads the shown text as the name and the hint as the description.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(link);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), text);
        QCOMPARE(reader->text(QAccessible::Description), hint);
        // Not focusable, matching noControlTakesFocus.
        QVERIFY(!reader->state().focusable);

        // Resting the mouse on the link shows its own hint: the link fits its text.
        const QPoint middle = link->rect().center();
        // A tool tip event at the link's middle with its global position, as a resting mouse would
        // send; QTRY waits since the tip may only show after events are processed.
        QHelpEvent rest(QEvent::ToolTip, middle, link->mapToGlobal(middle));
        QApplication::sendEvent(link, &rest);
        QTRY_COMPARE(QToolTip::text(), hint);
        QToolTip::hideText();

        QTest::mouseClick(link, Qt::LeftButton, {}, middle);
        // Exactly one opening, with the full target, shows that one click opens once.
        QCOMPARE(m_opened, QStringList{target});
        QVERIFY(link->isVisited());

        // Cleared first so the comparison can only pass through the menu's copy.
        QApplication::clipboard()->clear();
        // The press alone, without a release, is expected to open the menu.
        QTest::mousePress(link, Qt::RightButton, {}, middle);
        QMenu *menu = link->popupMenu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), 1);
        // Clicking the centre of the single action copies the target.
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().constFirst()).center());
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(QApplication::clipboard()->text(), target);
    });
}

void TestAboutDialog::everyOpeningStartsUnvisited()
{
    // Closed windows are freed and each opening builds a new one, so visited marks must not
    // outlive an opening.
    whileOpen([&](AboutDialog *about) {
        FWR_FIND_CHILD(LinkLabel, link, about, "hrlHomepage");
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QVERIFY(link->isVisited());
    });
    // The first opening's click reached the opener exactly once.
    QCOMPARE(m_opened.size(), 1);
    whileOpen([&](AboutDialog *about) {
        FWR_FIND_CHILD(LinkLabel, homepage, about, "hrlHomepage");
        FWR_FIND_CHILD(LinkLabel, mail, about, "hrlMail");
        QVERIFY(!homepage->isVisited());
        QVERIFY(!mail->isVisited());
    });
}

void TestAboutDialog::closing_data()
{
    // how picks the closing route; closes says whether the window must go.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Close button") << "button" << true;
    QTest::newRow("accelerator Alt+C") << "accelerator" << true;
    QTest::newRow("title bar's close box") << "close box" << true;
    QTest::newRow("Escape does not close") << "escape" << false;
    QTest::newRow("Enter does not close") << "enter" << false;
}

void TestAboutDialog::closing()
{
    QFETCH(QString, how);
    QFETCH(bool, closes);

    whileOpen([&](AboutDialog *about) {
        // Key clicks go to the active window, so it is activated and waited for before any key is
        // sent.
        about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(about));
        if (how == "button") {
            FWR_FIND_CHILD(QToolButton, close, about, "spClose");
            QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        } else if (how == "accelerator") {
            // Alt+C matches the & in the close button's "&Close".
            QTest::keyClick(about, Qt::Key_C, Qt::AltModifier);
        } else if (how == "close box") {
            // close() is what the title bar's close box asks of a window.
            about->close();
        } else if (how == "escape") {
            QTest::keyClick(about, Qt::Key_Escape);
        } else {
            QTest::keyClick(about, Qt::Key_Return);
        }
        // A button's accelerator presses it visibly first, so give the click its time.
        if (closes) {
            QTRY_VERIFY(!about->isVisible());
            // Every closing route ends in rejection.
            QCOMPARE(about->result(), int(QDialog::Rejected));
        } else {
            QVERIFY(about->isVisible());
            FWR_FIND_CHILD(QToolButton, close, about, "spClose");
            // If Enter had started a visible press, the button could still close the window after
            // this check; isDown being false rules that out.
            QVERIFY2(!close->isDown(), "no visible press of the close button is under way");
        }
    });
}

void TestAboutDialog::noControlTakesFocus()
{
    whileOpen([&](AboutDialog *about) {
        about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(about));
        // Focus counts as taken only when it sits on a widget inside the window, not on the window
        // itself.
        auto takesFocus = [about] {
            QWidget *focus = QApplication::focusWidget();
            return focus && focus != about && about->isAncestorOf(focus);
        };
        // Three presses of Tab give any focusable control a chance to receive focus.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(about, Qt::Key_Tab);
            QVERIFY(!takesFocus());
        }
        // No link can be reached from the keyboard, so no key opens one.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(about, key);
        QVERIFY(m_opened.isEmpty());
        FWR_FIND_CHILD(LinkLabel, link, about, "hrlMail");
        // A mouse click on a link must not give it focus either.
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QVERIFY(!takesFocus());
        FWR_FIND_CHILD(QToolButton, close, about, "spClose");
        // Pressing the close button must not move focus to it.
        QTest::mousePress(close, Qt::LeftButton, {}, close->rect().center());
        QVERIFY(!takesFocus());
        // Releasing at (-5, -5), outside the button, abandons the click, so the window stays open.
        QTest::mouseRelease(close, Qt::LeftButton, {}, QPoint(-5, -5));
        QVERIFY(about->isVisible());
    });
}

void TestAboutDialog::centredOnTheScreen()
{
    // Two openings: the second shows that moving the first window is not carried over.
    for (int opening = 0; opening < 2; ++opening) {
        whileOpen([&](AboutDialog *about) {
            // e.g. a 1920×1080 screen at the origin has its centre at (959, 539); the frame's
            // centre must lie within 2 pixels of it, x and y distances added.
            const QPoint centre = about->screen()->geometry().center();
            const QPoint offset = about->frameGeometry().center() - centre;
            QVERIFY2(offset.manhattanLength() <= 2,
                     qPrintable(QStringLiteral("off by %1, %2").arg(offset.x()).arg(offset.y())));
            // Moved away: the next opening is centred again.
            about->move(10, 10);
        });
    }
}

void TestAboutDialog::framedWindowCentred_data()
{
    // The frame the window system puts around the window, and whether it tells it only after
    // the window is on screen.
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<bool>("late");

    // Margins are left, top, right and bottom: a 20-pixel title bar over a 1-pixel frame with a
    // 5-pixel bottom edge.
    QTest::newRow("title bar known at once") << QMargins(1, 20, 1, 5) << false;
    QTest::newRow("title bar known late") << QMargins(1, 20, 1, 5) << true;
    QTest::newRow("thick frame known late") << QMargins(10, 40, 10, 10) << true;
}

void TestAboutDialog::framedWindowCentred()
{
    QFETCH(QMargins, frame);
    QFETCH(bool, late);
    // When late, the frame source reports no margins until inspect runs, like a window system that
    // tells the frame only after showing.
    QMargins reported = late ? QMargins() : frame;
    // While source lives, the frame source answers with reported for any widget, so the test sets
    // the frame the window is centred for.
    const SeamGuard source(FrameWatch::frameSource(),
                           [&reported](const QWidget *) { return reported; });
    whileOpen([&](AboutDialog *about) {
        // Now the frame is known; the window must move so that frame and client together are
        // centred.
        reported = frame;
        const QPoint centre = about->screen()->geometry().center();
        // Worked example: margins (1, 20, 1, 5) turn the 292×279 client into a 294×304 frame; on a
        // 1920×1080 screen centred at (959, 539) the frame's top-left is (813, 388) and the
        // client's (814, 408). QTRY waits for the move after a late report.
        QTRY_VERIFY2((about->geometry().marginsAdded(frame).center() - centre).manhattanLength() <=
                         1,
                     qPrintable(QStringLiteral("client at %1, %2")
                                    .arg(about->geometry().x())
                                    .arg(about->geometry().y())));
    });
}

void TestAboutDialog::showsTheApplicationIcon()
{
    whileOpen([&](AboutDialog *about) {
        FWR_FIND_CHILD(QLabel, image, about, "Image1");
        // grab renders the label as shown; its centre pixel (16, 16) must carry the red set in
        // initTestCase.
        const QImage shown = image->grab().toImage();
        QCOMPARE(shown.size(), QSize(32, 32));
        QCOMPARE(TestSupport::Argb(shown.pixelColor(16, 16)), TestSupport::Argb(Qt::red));
    });
}

QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
