/*
 * Drives the colour palette popup through QTest: each slot builds a window, usually through
 * OpenPalette, sends it mouse, key or accessibility input, and checks its hot cell, its
 * colorPicked and closed signals and the pixels it paints. Positions are given in grid coordinates
 * and turned into window coordinates through cellRect({1, 1}), so the same numbers hold whether or
 * not the window is wider than its 72-pixel grid. DialogAnswer answers the "Other" dialog through
 * the popup's dialog runner and records what the window handed it. HeardFocus records the
 * accessibility focus events sent for one watched window. init resets the program's shared custom
 * colours and waits until popups of earlier slots are gone, so each slot starts from the same
 * state.
 */
#include "colorbutton/colorpopup.h"
#include "colorbutton/customcolors.h"
#include "colorbutton/gridshapes.h"
#include "colorbutton/typedcolor.h"
#include "fade/seamguard.h"
#include "tests/support/argb.h"
#include "tests/support/contrast.h"
#include "tests/support/findchild.h"
#include "tests/support/layoutcheck.h"
#include "tests/support/rgb.h"
#include "widgets/colorconvert.h"

#include <QAccessible>
#include <QApplication>
#include <QColorDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using TestSupport::Argb;

namespace {

// Points of the grid are counted from its top left corner, as client coordinates of a window
// no wider than its grid (72 pixels); a wider window has the grid in the middle.

// Top-left corner of a grid cell, in grid coordinates.
QPoint cellCorner(int col, int row)
{
    // Cells follow an 18-pixel pitch, a 16-pixel swatch plus a gap, with the first swatch 2 pixels
    // in. For example, cellCorner(3, 4) = (2 + 36, 2 + 54) = (38, 56). The last cell, (4, 5),
    // starts at (56, 74) and ends at (71, 89), the grid's last pixel.
    return {2 + 18 * (col - 1), 2 + 18 * (row - 1)};
}

// The extra swatch stands under the last column, one pitch in from the 72-pixel grid's right edge
// (72 - 18 = 54). Its top, at 97, lies below the separator rows 93 and 94.
const QPoint otherSwatchCorner{72 - 18, 97};

// An open palette window as the button shows it: placed, told the colour, shown and active.
// An invalid colour leaves it never told one, with nothing framed.
struct OpenPalette
{
    // Parent of the popup and never shown. It is declared before window, so it is destroyed after
    // the destructor body has deleted the window.
    QWidget owner;
    // A guarded pointer: it turns null once the popup is destroyed after closing, which several
    // slots wait for with QTRY_VERIFY(window.isNull()).
    QPointer<ColorPopup> window;

    // Sizes the window to its own hint at (100, 100) rather than calling popUp, so placement
    // depends only on sizeHint. selectColor runs before show, so the first paint already frames
    // the colour.
    explicit OpenPalette(const QColor &selected = Qt::black)
    {
        window = new ColorPopup(&owner);
        window->setGeometry(QRect(QPoint(100, 100), window->sizeHint()));
        // An invalid colour skips selectColor entirely, leaving hotCell at (-1, -1), as
        // framesStayWhole expects for a window never told a colour.
        if (selected.isValid())
            window->selectColor(selected);
        window->show();
        // Activation is only requested here. Slots that send keys wait for it with
        // qWaitForWindowActive.
        window->activateWindow();
    }
    // Once the window has closed and gone, data() is null, so this delete does nothing.
    ~OpenPalette() { delete window.data(); }

    // A point of the client area as widget coordinates of the window.
    static QPoint client(QPoint p) { return p + QPoint(3, 3); }
    // A point of the grid as widget coordinates of the window: the first swatch is 2 pixels in.
    QPoint grid(QPoint p) const { return p + window->cellRect({1, 1}).topLeft() - QPoint(2, 2); }
    // Screen position of a grid point, the form cellAtCursor takes.
    QPoint global(QPoint gridPos) const { return window->mapToGlobal(grid(gridPos)); }

    // Only moves the mouse, which moves the hot frame as hotTracking checks; nothing is pressed.
    void moveTo(QPoint gridPos) { QTest::mouseMove(window, grid(gridPos)); }
    // The pointer is moved to the point first and then clicked at the same widget position, as a
    // real pointer would arrive before pressing.
    void clickAt(QPoint gridPos)
    {
        QTest::mouseMove(window, grid(gridPos));
        QTest::mouseClick(window, Qt::LeftButton, {}, grid(gridPos));
    }
    // Grabs the whole window, frame included, so positions from grid() index the image directly.
    QImage image() const { return window->grab().toImage(); }
};

// A style whose small icons, and so the palette's swatches, have another size.
class IconSizeStyle : public QProxyStyle
{
public:
    // Takes the swatch edge in pixels, for example 24 for the 1.5-times case of
    // gridFollowsTheStyle.
    explicit IconSizeStyle(int size)
        : m_size(size)
    {}
    // Only PM_SmallIconSize is replaced; every other metric comes from the base style unchanged.
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_SmallIconSize)
            return m_size;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    // Size returned for small icons, fixed for the style's lifetime.
    int m_size;
};

// Answers the "Other" colour dialog for one test.
struct DialogAnswer
{
    // Value the runner returns: true confirms the dialog, false (the default) cancels it.
    bool confirm = false;
    // Colour written back into the runner's colour argument, that is, the colour the dialog
    // answers with.
    QColor color;
    // Custom colours written back, index 0 being A and index 15 being P.
    std::array<QColor, 16> customColors;
    // How often the window opened the dialog; slots compare it with 0 or 1.
    int calls = 0;
    // Whether the window reported isInOtherDialog while the dialog ran.
    bool inDialogDuringCall = false;
    // Whether the window was hidden while the dialog ran.
    bool hiddenDuringCall = false;
    // Colour the window passed to the dialog, copied on entry before the runner overwrites the
    // argument.
    QColor shownColor;
    // Custom colours the window passed to the dialog, copied on entry before the runner overwrites
    // them.
    std::array<QColor, 16> shownCustomColors;
    // Dialog parent, if it is a ColorPopup. Being guarded, it turns null when that window is gone,
    // so slots can read the window's state after the dialog through it.
    QPointer<ColorPopup> window;
    // Last, so the runner goes before the fields it writes.
    const SeamGuard<bool(QWidget *, QColor &, std::array<QColor, 16> &)> runner{
        ColorPopup::colorDialogRunner(),
        [this](QWidget *parent, QColor &c, std::array<QColor, 16> &custom) {
            // Every record is taken before c and custom are overwritten, so the shown* fields hold
            // what the window sent in.
            ++calls;
            shownColor = c;
            shownCustomColors = custom;
            // qobject_cast gives null for a parent that is not a popup. Both flags below then stay
            // false and the close attempt is skipped.
            window = qobject_cast<ColorPopup *>(parent);
            inDialogDuringCall = window && window->isInOtherDialog();
            hiddenDuringCall = window && !window->isVisible();
            // While the dialog is up, nothing may close the window.
            if (window) {
                // A close request and an application deactivation arrive while the dialog is up.
                // On the cancelled path, otherDialog then checks that the window is still visible
                // and emitted no closed signal.
                window->close();
                emit qApp->applicationStateChanged(Qt::ApplicationInactive);
            }
            // The answer goes back through the reference arguments; the return value says whether
            // it was confirmed.
            c = color;
            custom = customColors;
            return confirm;
        }};
};

// The focus a screen reader is told of while this lives: for each focus event on the watched
// window, the child it names (-1: the window itself).
struct HeardFocus
{
    // Only focus events whose object is this one are recorded. Being a QPointer, it stops matching
    // once the window is destroyed.
    QPointer<QObject> watched;
    // Child index of each recorded focus event, in arrival order.
    QList<int> children;

    HeardFocus()
    {
        // The static pointer lets the plain function record reach this instance, so it only ever
        // reaches the most recently constructed HeardFocus.
        heard = this;
        // Events go out only while a reader listens, which the platform tells.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        // Keeps the handler it replaces, so the destructor can put it back.
        m_previous = QAccessible::installUpdateHandler(&HeardFocus::record);
    }
    ~HeardFocus()
    {
        // Undoes the constructor in reverse order: the earlier handler first, then the platform's
        // active flag, then the pointer that record uses.
        QAccessible::installUpdateHandler(m_previous);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        heard = nullptr;
    }
    // A copy's destructor would restore the handler and clear heard a second time, so copying is
    // disabled.
    HeardFocus(const HeardFocus &) = delete;
    HeardFocus &operator=(const HeardFocus &) = delete;

    // The child of the latest focus event; -2 before any.
    int last() const { return children.isEmpty() ? -2 : children.last(); }

    // Called for every accessibility update while installed. It keeps only Focus events on the
    // watched object, and appends the event's child index.
    static void record(QAccessibleEvent *event)
    {
        if (event->type() == QAccessible::Focus && heard->watched &&
            event->object() == heard->watched)
            heard->children << event->child();
    }

private:
    // Shared by all instances; record reads it and must not run while it is null.
    static inline HeardFocus *heard = nullptr;
    // Handler that was in place before construction; it may be null.
    QAccessible::UpdateHandler m_previous = nullptr;
};

// Custom colours whose red is the column and green the row, so each cell tells where it came
// from.
void numberCustomColors(ColorGrid &custom)
{
    // Fills all 16 cells, 8 columns by 2 rows. For example, cell (3, 2) stores (2 << 8) | 3 =
    // 0x0203, which is red 3 and green 2 and comes back as QColor(3, 2, 0).
    for (int col = 1; col <= 8; ++col)
        for (int row = 1; row <= 2; ++row)
            custom.setCell(col, row, StoredColor(uint(row) << 8 | uint(col)));
}

} // namespace

// QTest runs these private slots in declaration order, calling init before each one. A _data slot
// fills the rows, and the slot of the same name then runs once per row.
class TestColorPopup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void typedColorParse_data();
    void typedColorParse();
    void typedColorPicks_data();
    void typedColorPicks();
    void selectColor_data();
    void selectColor();
    void cellAtCursor_data();
    void cellAtCursor();
    void hotTracking();
    void clicks_data();
    void clicks();
    void escapeCloses();
    void arrowsMoveTheFrame_data();
    void arrowsMoveTheFrame();
    void keysPickTheFramedSwatch_data();
    void keysPickTheFramedSwatch();
    void otherKeysDoNothing_data();
    void otherKeysDoNothing();
    void letterOfOtherOpensTheColorDialog_data();
    void letterOfOtherOpensTheColorDialog();
    void screenReaderSeesANamedGrid();
    void screenReaderFocusFollowsTheFrame();
    void screenReaderHearsTheFramedSwatchOnOpening_data();
    void screenReaderHearsTheFramedSwatchOnOpening();
    void screenReaderPressPicks();
    void activationOfAnotherWindowCloses();
    void applicationDeactivationCloses();
    void otherDialog_data();
    void otherDialog();
    void dialogKeepsStoredCustomColors_data();
    void dialogKeepsStoredCustomColors();
    void realDialogGetsCustomColoursInItsGrid();
    void paintsCellsAndHotFrame_data();
    void paintsCellsAndHotFrame();
    void paintsSeparator();
    void framesStayWhole_data();
    void framesStayWhole();
    void otherButtonKeepsItsPlace();
    void gridFollowsTheStyle_data();
    void gridFollowsTheStyle();
    void readableOnADarkPalette();
    void typedFieldShowsTheWidestCode_data();
    void typedFieldShowsTheWidestCode();
};

// QTRY_VERIFY polls, which gives popups that closed in an earlier slot time to be destroyed before
// this one starts.
void TestColorPopup::init()
{
    // The custom colours are the program's one list: each case starts from white ones.
    CustomColors::shared().setCustomColors({});
    // No window of an earlier test may still be around.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().cbegin(),
                             QApplication::topLevelWidgets().cend(),
                             [](QWidget *w) { return qobject_cast<ColorPopup *>(w) != nullptr; }));
}

// Each row gives a colour, the cell it should frame and, for a colour outside the grid, the extra
// swatch's colour. The HSV row checks that matching goes by colour value, not by spec: fromHsv(0,
// 255, 255) is pure red, cell (1, 2).
void TestColorPopup::selectColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QPoint>("hotCell");
    QTest::addColumn<QColor>("otherColor"); // none: still the desktop's button face

    QTest::newRow("red is cell (1, 2)") << QColor(0xFF, 0x00, 0x00) << QPoint(1, 2) << QColor();
    QTest::newRow("white is the first cell")
        << QColor(0xFF, 0xFF, 0xFF) << QPoint(1, 1) << QColor();
    QTest::newRow("last cell") << QColor(0x9F, 0x9F, 0x9F) << QPoint(4, 5) << QColor();
    QTest::newRow("another model of a grid colour")
        << QColor::fromHsv(0, 255, 255) << QPoint(1, 2) << QColor();
    QTest::newRow("not in the grid: the extra swatch shows it, framed")
        << QColor(0x56, 0x34, 0x12) << QPoint(0, 0) << QColor(0x56, 0x34, 0x12);
}

// Uses a window that is never shown: selectColor alone must set the selected colour, the hot cell
// and the extra swatch.
void TestColorPopup::selectColor()
{
    QFETCH(QColor, color);
    QFETCH(QPoint, hotCell);
    QFETCH(QColor, otherColor);

    QWidget owner;
    ColorPopup window(&owner);
    window.selectColor(color);
    QCOMPARE(Argb(window.selectedColor()), Argb(color));
    QCOMPARE(window.hotCell(), hotCell);
    // A grid colour leaves the extra swatch at the palette's active button colour.
    if (!otherColor.isValid())
        otherColor = window.palette().color(QPalette::Active, QPalette::Button);
    QCOMPARE(Argb(window.otherColor()), Argb(otherColor));
}

// The rows probe the edges of the hit areas. Column 1 answers for x from 0 to 17, and x = 18
// already starts column 2. Points up to 17 pixels left of or above the grid still count as cell
// (1, 1), while 18 pixels out is no cell. The extra swatch answers (0, 0) from (53, 96) to (71,
// 113), one pixel before its corner at (54, 97).
void TestColorPopup::cellAtCursor_data()
{
    QTest::addColumn<QPoint>("gridPos");
    QTest::addColumn<QPoint>("cell");

    QTest::newRow("first swatch") << QPoint(2, 2) << QPoint(1, 1);
    QTest::newRow("grid origin counts as the first cell") << QPoint(0, 0) << QPoint(1, 1);
    QTest::newRow("gap before the second column") << QPoint(18, 5) << QPoint(2, 1);
    QTest::newRow("end of the first column") << QPoint(17, 5) << QPoint(1, 1);
    QTest::newRow("gap above the second row") << QPoint(5, 19) << QPoint(1, 2);
    QTest::newRow("17 pixels left of the grid") << QPoint(-17, 5) << QPoint(1, 1);
    QTest::newRow("17 pixels above the grid") << QPoint(5, -17) << QPoint(1, 1);
    QTest::newRow("18 pixels left is no cell") << QPoint(-18, 5) << QPoint(-1, -1);
    QTest::newRow("last grid cell") << QPoint(71, 89) << QPoint(4, 5);
    QTest::newRow("separator is no cell") << QPoint(30, 93) << QPoint(-1, -1);
    QTest::newRow("extra swatch, left top") << QPoint(53, 96) << QPoint(0, 0);
    QTest::newRow("extra swatch, right bottom") << QPoint(71, 113) << QPoint(0, 0);
    QTest::newRow("just left of the extra swatch") << QPoint(52, 100) << QPoint(-1, -1);
    QTest::newRow("above the extra swatch") << QPoint(60, 95) << QPoint(-1, -1);
    QTest::newRow("below the extra swatch") << QPoint(60, 114) << QPoint(-1, -1);
    QTest::newRow("right of the grid") << QPoint(72, 5) << QPoint(-1, -1);
}

// The same geometry is probed for every row, in a window opened for black.
void TestColorPopup::cellAtCursor()
{
    QFETCH(QPoint, gridPos);
    QFETCH(QPoint, cell);

    OpenPalette palette;
    // cellAtCursor takes a global position, so the grid point goes through mapToGlobal first.
    QCOMPARE(palette.window->cellAtCursor(palette.global(gridPos)), cell);
}

// Red opens framed at (1, 2). Each move over a swatch then moves the frame to that swatch.
void TestColorPopup::hotTracking()
{
    OpenPalette palette(QColor(0xFF, 0x00, 0x00));
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    QCOMPARE(palette.window->hotCell(), QPoint(1, 2));

    // An offset of (5, 5) into a cell is well inside its 16-pixel swatch, away from the hit-area
    // edges.
    palette.moveTo(cellCorner(3, 4) + QPoint(5, 5));
    QCOMPARE(palette.window->hotCell(), QPoint(3, 4));
    palette.moveTo(otherSwatchCorner + QPoint(5, 5));
    QCOMPARE(palette.window->hotCell(), QPoint(0, 0));
    palette.moveTo(cellCorner(2, 2) + QPoint(5, 5));
    QCOMPARE(palette.window->hotCell(), QPoint(2, 2));

    // Leaving the grid for the separator or the "Other" button keeps the frame.
    palette.moveTo(QPoint(30, 93));
    // The separator at y 93 is no cell, yet the frame stays on (2, 2).
    QCOMPARE(palette.window->hotCell(), QPoint(2, 2));
    // other is the window's child button named btnOther.
    FWR_FIND_CHILD(QPushButton, other, palette.window, "btnOther");
    QTest::mouseMove(other, QPoint(10, 5));
    // A point inside the "Other" button also leaves the frame where it was.
    QCOMPARE(palette.window->hotCell(), QPoint(2, 2));
}

// The window opens for #563412, so the extra swatch shows that colour. The point (18, 2) lies in
// the gap before column 2, and cell (2, 1) is black. Rows with reported set to false click where
// there is no cell.
void TestColorPopup::clicks_data()
{
    QTest::addColumn<QPoint>("gridPos");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QColor>("color");

    QTest::newRow("grid swatch") << cellCorner(1, 2) + QPoint(8, 8) << true
                                 << QColor(0xFF, 0x00, 0x00);
    QTest::newRow("gap counts as the next cell") << QPoint(18, 2) << true << QColor(0, 0, 0);
    QTest::newRow("extra swatch") << otherSwatchCorner + QPoint(8, 8) << true
                                  << QColor(0x56, 0x34, 0x12);
    QTest::newRow("separator") << QPoint(30, 93) << false << QColor();
    QTest::newRow("empty space left of the extra swatch") << QPoint(52, 96) << false << QColor();
}

// Every click closes the window, whether or not it picked: closed is emitted exactly once in every
// row, and colorPicked only when a cell was hit.
void TestColorPopup::clicks()
{
    QFETCH(QPoint, gridPos);
    QFETCH(bool, reported);
    QFETCH(QColor, color);

    OpenPalette palette(QColor(0x56, 0x34, 0x12));
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    QSignalSpy selected(palette.window.data(), &ColorPopup::colorPicked);
    QSignalSpy closing(palette.window.data(), &ColorPopup::closed);

    palette.clickAt(gridPos);

    QCOMPARE(selected.size(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(Argb(selected.first().first().value<QColor>()), Argb(color));
    QCOMPARE(closing.size(), 1);
    // The window goes away after closing. The check polls, since that need not happen within the
    // click itself.
    QTRY_VERIFY(palette.window.isNull());
}

// Escape closes the window without picking anything.
void TestColorPopup::escapeCloses()
{
    OpenPalette palette;
    // Keys go to the active window, so the slot waits for activation rather than just exposure.
    QVERIFY(QTest::qWaitForWindowActive(palette.window));
    QSignalSpy selected(palette.window.data(), &ColorPopup::colorPicked);
    QSignalSpy closing(palette.window.data(), &ColorPopup::closed);
    QTest::keyClick(palette.window, Qt::Key_Escape);
    QCOMPARE(selected.size(), 0);
    QCOMPARE(closing.size(), 1);
    QTRY_VERIFY(palette.window.isNull());
}

// Black starts at (2, 1), where Right gives (3, 1). Five Downs pass rows 2 to 5 and then reach the
// extra swatch, which any further Down keeps. From the extra swatch, Up returns to (4, 5), the
// column above it, and Left or Right change nothing.
void TestColorPopup::arrowsMoveTheFrame_data()
{
    QTest::addColumn<QColor>("selected"); // the button's colour: white (1, 1), black (2, 1); none
                                          // for a window never told one
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QPoint>("hotCell");

    const QColor black = Qt::black;
    // 0x123456 is not in the grid, so a window opened for it starts framed on the extra swatch.
    const QColor outside(0x123456);
    using Keys = QList<int>;
    QTest::newRow("right") << black << Keys{Qt::Key_Right} << QPoint(3, 1);
    QTest::newRow("left") << black << Keys{Qt::Key_Left} << QPoint(1, 1);
    QTest::newRow("down twice") << black << Keys{Qt::Key_Down, Qt::Key_Down} << QPoint(2, 3);
    QTest::newRow("down, then up") << black << Keys{Qt::Key_Down, Qt::Key_Up} << QPoint(2, 1);
    QTest::newRow("left stops at the edge")
        << black << Keys{Qt::Key_Left, Qt::Key_Left, Qt::Key_Left} << QPoint(1, 1);
    QTest::newRow("up stops at the edge") << black << Keys{Qt::Key_Up} << QPoint(2, 1);
    QTest::newRow("right stops at the edge")
        << black << Keys{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << QPoint(4, 1);
    // Keys(5, Qt::Key_Down) is a list of five Down keys.
    QTest::newRow("down from the last row reaches the extra swatch")
        << black << Keys(5, Qt::Key_Down) << QPoint(0, 0);
    QTest::newRow("the extra swatch is the end of every way down")
        << black << Keys(9, Qt::Key_Down) << QPoint(0, 0);
    QTest::newRow("up from the extra swatch reaches the column above it")
        << black << Keys{Qt::Key_End, Qt::Key_Up} << QPoint(4, 5);
    QTest::newRow("sideways from the extra swatch stays")
        << black << Keys{Qt::Key_End, Qt::Key_Left, Qt::Key_Right} << QPoint(0, 0);
    QTest::newRow("home") << black << Keys{Qt::Key_Down, Qt::Key_Home} << QPoint(1, 1);
    QTest::newRow("end") << black << Keys{Qt::Key_End} << QPoint(0, 0);
    // A colour outside the grid is framed in the extra swatch, and the arrows start there.
    QTest::newRow("outside the grid: up reaches the column above the extra swatch")
        << outside << Keys{Qt::Key_Up} << QPoint(4, 5);
    QTest::newRow("outside the grid: down stays on the extra swatch")
        << outside << Keys{Qt::Key_Down} << QPoint(0, 0);
    QTest::newRow("outside the grid: home") << outside << Keys{Qt::Key_Home} << QPoint(1, 1);
    // With nothing framed, the first arrow only frames (1, 1) rather than moving on from it. End
    // still goes to the extra swatch.
    const QColor untold; // a window never told a colour frames nothing
    QTest::newRow("nothing framed: an arrow starts at the first swatch")
        << untold << Keys{Qt::Key_Down} << QPoint(1, 1);
    QTest::newRow("nothing framed: end") << untold << Keys{Qt::Key_End} << QPoint(0, 0);
}

// Arrow, Home and End keys never pick or close: the window stays visible and colorPicked stays
// silent whatever the keys.
void TestColorPopup::arrowsMoveTheFrame()
{
    QFETCH(QColor, selected);
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, hotCell);

    OpenPalette palette(selected);
    QVERIFY(QTest::qWaitForWindowActive(palette.window));
    QSignalSpy selectedSpy(palette.window.data(), &ColorPopup::colorPicked);
    for (const int key : keys)
        QTest::keyClick(palette.window, Qt::Key(key));
    // The hot cell is checked after the whole key sequence, not after each key.
    QCOMPARE(palette.window->hotCell(), hotCell);
    QVERIFY(palette.window->isVisible());
    QCOMPARE(selectedSpy.size(), 0);

    // The frame is drawn where the keys left it.
    const QRect swatch = palette.window->cellRect(hotCell);
    // The hot frame puts the text colour one pixel outside the swatch and one pixel inside its
    // edge, as paintsCellsAndHotFrame checks in detail. Both corners of the framed swatch must
    // therefore show ink.
    const QImage image = palette.window->grab().toImage();
    const QColor ink = palette.window->palette().color(QPalette::WindowText);
    QCOMPARE(Argb(image.pixelColor(swatch.topLeft() + QPoint(1, 1))), Argb(ink));
    QCOMPARE(Argb(image.pixelColor(swatch.topLeft() - QPoint(1, 1))), Argb(ink));
}

// Every row ends on Return, keypad Enter or Space. Down from black at (2, 1) reaches (2, 2), which
// is #7F0000. Up from the extra swatch reaches (4, 5), which is #9F9F9F.
void TestColorPopup::keysPickTheFramedSwatch_data()
{
    QTest::addColumn<QColor>("selected"); // the button's colour
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QColor>("color");

    using Keys = QList<int>;
    const QColor black = Qt::black;
    const QColor outside(0x123456);
    QTest::newRow("Enter on the button's colour")
        << black << Keys{Qt::Key_Return} << 0 << QColor(Qt::black);
    QTest::newRow("keypad Enter") << black << Keys{Qt::Key_Enter} << int(Qt::KeypadModifier)
                                  << QColor(Qt::black);
    QTest::newRow("Space") << black << Keys{Qt::Key_Space} << 0 << QColor(Qt::black);
    QTest::newRow("moved, then Enter")
        << black << Keys{Qt::Key_Down, Qt::Key_Return} << 0 << QColor(0x7F0000);
    QTest::newRow("the extra swatch") << black << Keys{Qt::Key_End, Qt::Key_Space} << 0 << outside;
    QTest::newRow("Enter on a button's colour outside the grid")
        << outside << Keys{Qt::Key_Return} << 0 << outside;
    QTest::newRow("outside the grid, up and Enter")
        << outside << Keys{Qt::Key_Up, Qt::Key_Return} << 0 << QColor(0x9F9F9F);
}

void TestColorPopup::keysPickTheFramedSwatch()
{
    QFETCH(QColor, selected);
    QFETCH(QList<int>, keys);
    QFETCH(int, modifiers);
    QFETCH(QColor, color);

    // The extra swatch shows #123456 whatever the button's colour.
    OpenPalette palette(QColor(0x123456));
    // Selecting another colour after opening for #123456 keeps #123456 in the extra swatch, so the
    // End rows pick it even when black is the framed colour.
    palette.window->selectColor(selected);
    QVERIFY(QTest::qWaitForWindowActive(palette.window));
    QSignalSpy picked(palette.window.data(), &ColorPopup::colorPicked);
    QSignalSpy closing(palette.window.data(), &ColorPopup::closed);
    for (const int key : keys)
        QTest::keyClick(palette.window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Picking closes the window: exactly one colorPicked and one closed.
    QCOMPARE(picked.size(), 1);
    QCOMPARE(Argb(picked.first().first().value<QColor>()), Argb(color));
    QCOMPARE(closing.size(), 1);
    QTRY_VERIFY(palette.window.isNull());
}

// Keys that neither move nor pick: the letter A, Return with Ctrl held, Tab, and Return or Space
// when no cell is framed.
void TestColorPopup::otherKeysDoNothing_data()
{
    QTest::addColumn<QColor>("selected");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("a letter") << QColor(Qt::black) << int(Qt::Key_A) << 0;
    QTest::newRow("Ctrl+Enter") << QColor(Qt::black) << int(Qt::Key_Return)
                                << int(Qt::ControlModifier);
    QTest::newRow("Tab") << QColor(Qt::black) << int(Qt::Key_Tab) << 0;
    // A window never told a colour frames nothing.
    QTest::newRow("Enter with nothing framed") << QColor() << int(Qt::Key_Return) << 0;
    QTest::newRow("Space with nothing framed") << QColor() << int(Qt::Key_Space) << 0;
}

void TestColorPopup::otherKeysDoNothing()
{
    QFETCH(QColor, selected);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    // Set up before the window opens, so any opening of the "Other" dialog by the key would be
    // counted; calls must stay 0.
    DialogAnswer answer;
    OpenPalette palette(selected);
    QVERIFY(QTest::qWaitForWindowActive(palette.window));
    // The hot cell before the key, (-1, -1) for a window never told a colour, must be unchanged
    // after it.
    const QPoint hot = palette.window->hotCell();
    QSignalSpy picked(palette.window.data(), &ColorPopup::colorPicked);
    QTest::keyClick(palette.window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // palette.window is tested first, because a key that closed the window would leave it null.
    QVERIFY(palette.window && palette.window->isVisible());
    QCOMPARE(picked.size(), 0);
    QCOMPARE(palette.window->hotCell(), hot);
    QCOMPARE(answer.calls, 0);
}

// O opens the dialog with no modifier, with Shift or with Alt. Any row holding Ctrl does not open
// it.
void TestColorPopup::letterOfOtherOpensTheColorDialog_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");

    QTest::newRow("Alt+O") << int(Qt::AltModifier) << true;
    QTest::newRow("O alone") << 0 << true;
    QTest::newRow("Shift+O") << int(Qt::ShiftModifier) << true;
    QTest::newRow("Ctrl+O") << int(Qt::ControlModifier) << false;
    QTest::newRow("Ctrl+Alt+O") << int(Qt::ControlModifier | Qt::AltModifier) << false;
}

void TestColorPopup::letterOfOtherOpensTheColorDialog()
{
    QFETCH(int, modifiers);
    QFETCH(bool, opens);

    // confirm stays false, so the dialog is cancelled and the window must stay open.
    DialogAnswer answer;
    OpenPalette palette;
    QVERIFY(QTest::qWaitForWindowActive(palette.window));
    QTest::keyClick(palette.window, Qt::Key_O, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(answer.calls, opens ? 1 : 0);
    // Cancelled: the window stays open.
    QVERIFY(palette.window && palette.window->isVisible());
}

// The window is exposed as a table named "Palette" with 6 rows and 4 columns: five rows of grid
// swatches plus a sixth row whose column 3 holds the extra swatch.
void TestColorPopup::screenReaderSeesANamedGrid()
{
    OpenPalette palette(0x123456);
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(palette.window.data());
    QVERIFY(grid);
    QCOMPARE(grid->role(), QAccessible::Table);
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Palette"));
    QAccessibleTableInterface *table = grid->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->columnCount(), 4);

    // Each swatch by its colour, where it stands on the screen, and found there by a point.
    const struct
    {
        int row, column;
        QString name;
        QPoint cell;
    } swatches[] = {
        {0, 0, QStringLiteral("#FFFFFF, white"), {1, 1}},
        {1, 0, QStringLiteral("#FF0000, red"), {1, 2}},
        {3, 0, QStringLiteral("#0000FF, blue"), {1, 4}},
        {4, 3, QStringLiteral("#9F9F9F, darkgray"), {4, 5}},
        {5, 3, QStringLiteral("#123456, midnightblue"), {0, 0}},
    };
    // Each cell must have the Cell role and its name, have the grid as parent, be found again
    // through its index, sit at its swatch's screen position with the default 16 x 16 size, and be
    // the child found at its own centre.
    for (const auto &swatch : swatches) {
        QAccessibleInterface *cell = table->cellAt(swatch.row, swatch.column);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), swatch.name);
        QCOMPARE(cell->parent(), grid);
        QCOMPARE(grid->child(grid->indexOfChild(cell)), cell);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), swatch.row);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), swatch.column);
        const QRect onScreen = cell->rect();
        QCOMPARE(onScreen.size(), QSize(16, 16));
        QCOMPARE(onScreen.topLeft(),
                 palette.window->mapToGlobal(palette.window->cellRect(swatch.cell).topLeft()));
        QCOMPARE(grid->childAt(onScreen.center().x(), onScreen.center().y()), cell);
    }
    // Beside the extra swatch stands the "Other" button, no cell.
    QVERIFY(!table->cellAt(5, 0));
    QVERIFY(!table->cellAt(6, 3));
    // Below them, the field for a typed colour.
    QCOMPARE(grid->childCount(), 23);
    QCOMPARE(grid->child(21)->text(QAccessible::Name), QStringLiteral("Other"));
    QCOMPARE(grid->child(22)->text(QAccessible::Name), QStringLiteral("Typed color"));
}

// Black is cell (2, 1), which is table cell (0, 1). Down moves the frame to (2, 2), table cell (1,
// 1), and accessibility focus and selection follow it, leaving only that one cell selected.
void TestColorPopup::screenReaderFocusFollowsTheFrame()
{
    OpenPalette palette(Qt::black);
    QVERIFY(QTest::qWaitForWindowActive(palette.window));
    // The window takes keyboard focus before focusChild is asked.
    palette.window->setFocus();
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(palette.window.data());
    QAccessibleTableInterface *table = grid->tableInterface();
    QCOMPARE(grid->focusChild(), table->cellAt(0, 1));

    QTest::keyClick(palette.window, Qt::Key_Down);
    QAccessibleInterface *framed = table->cellAt(1, 1);
    QCOMPARE(grid->focusChild(), framed);
    QVERIFY(framed->state().focused);
    QVERIFY(framed->state().selected);
    QVERIFY(!table->cellAt(0, 1)->state().selected);
    QCOMPARE(table->selectedCells(), QList<QAccessibleInterface *>{framed});

    // A screen reader's focus action moves the frame as the keys do.
    QAccessibleInterface *extra = table->cellAt(5, 3);
    // The focus action on the extra swatch's cell frames it, so hotCell becomes (0, 0) and the
    // focus child follows.
    extra->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(palette.window->hotCell(), QPoint(0, 0));
    QCOMPARE(grid->focusChild(), extra);
}

// Child indices count row by row, four per row. Red at (1, 2) is (2 - 1) * 4 + (1 - 1) = 4, and
// the extra swatch follows the 20 grid swatches as child 20.
void TestColorPopup::screenReaderHearsTheFramedSwatchOnOpening_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("swatch"); // its child: the grid row by row, then the extra swatch

    QTest::newRow("a grid colour") << QColor(0xFF0000) << 4;
    QTest::newRow("a colour outside the grid") << QColor(0x123456) << 20;
}

void TestColorPopup::screenReaderHearsTheFramedSwatchOnOpening()
{
    QFETCH(QColor, color);
    QFETCH(int, swatch);

    // Created before the window, so the events sent while it opens are heard.
    HeardFocus heard;
    QWidget owner;
    // Unlike OpenPalette's owner, this owner is shown and active, so popUp opens from a real
    // window.
    owner.setGeometry(100, 100, 120, 60);
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    QPointer<ColorPopup> window = new ColorPopup(&owner);
    // Deletes the window when the slot ends, and does nothing if it has already gone.
    const auto close = qScopeGuard([&] { delete window.data(); });
    // Set before popUp, since record ignores events for any other object.
    heard.watched = window;
    // Opens through popUp, which takes a rectangle and the colour in one call.
    window->popUp(QRect(10, 10, 40, 20), color);

    // Told last, after the window itself, so the swatch is what the reader says.
    QTRY_COMPARE(heard.last(), swatch);
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(window.data());
    QCOMPARE(grid->focusChild(), grid->child(swatch));
    QVERIFY(grid->child(swatch)->state().focused);
}

// The press action on red's cell picks as a click would: one colorPicked with red, and then the
// window goes.
void TestColorPopup::screenReaderPressPicks()
{
    OpenPalette palette(Qt::black);
    QVERIFY(QTest::qWaitForWindowActive(palette.window));
    QSignalSpy selected(palette.window.data(), &ColorPopup::colorPicked);
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(palette.window.data());
    QAccessibleInterface *red = grid->tableInterface()->cellAt(1, 0);
    // The id is kept because the interface pointer cannot be used once the window is gone; looking
    // the id up afterwards must find nothing.
    const QAccessible::Id redId = QAccessible::uniqueId(red);
    red->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(selected.size(), 1);
    QCOMPARE(Argb(selected.first().first().value<QColor>()), Argb(QColor(Qt::red)));
    QTRY_VERIFY(palette.window.isNull());
    // The swatches went with their window.
    QVERIFY(!QAccessible::accessibleInterface(redId));
}

// Activating any other top-level window closes the popup, with exactly one closed signal.
void TestColorPopup::activationOfAnotherWindowCloses()
{
    OpenPalette palette;
    QVERIFY(QTest::qWaitForWindowActive(palette.window));
    QSignalSpy closing(palette.window.data(), &ColorPopup::closed);

    QWidget other;
    other.setGeometry(300, 300, 100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(palette.window.isNull());
    QCOMPARE(closing.size(), 1);
}

// Application deactivation on its own closes the window.
void TestColorPopup::applicationDeactivationCloses()
{
    OpenPalette palette;
    QVERIFY(QTest::qWaitForWindowActive(palette.window));
    QSignalSpy closing(palette.window.data(), &ColorPopup::closed);
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    QTRY_VERIFY(palette.window.isNull());
    QCOMPARE(closing.size(), 1);
    // The window's hook went with it.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    // Both later signals are emitted with no popup left, and they must reach nothing of the
    // destroyed window.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
}

// stored is the raw value of custom colour A, cell (1, 1). When the dialog hands back the same
// colour it showed, A keeps that raw value, including the palette-relative and system-colour
// forms. Only a changed colour is replaced by a plain value: QColor(1, 2, 3) stores as 0x030201,
// with red in the lowest byte as numberCustomColors packs it.
void TestColorPopup::dialogKeepsStoredCustomColors_data()
{
    QTest::addColumn<uint>("stored");   // custom colour A
    QTest::addColumn<QColor>("answer"); // none: as the dialog showed it
    QTest::addColumn<uint>("kept");

    QTest::newRow("plain") << 0x563412u << QColor() << 0x563412u;
    QTest::newRow("palette-relative") << 0x02563412u << QColor() << 0x02563412u;
    QTest::newRow("system colour") << 0x8000000Fu << QColor() << 0x8000000Fu;
    QTest::newRow("changed in the dialog") << 0x02563412u << QColor(1, 2, 3) << 0x030201u;
}

void TestColorPopup::dialogKeepsStoredCustomColors()
{
    QFETCH(uint, stored);
    QFETCH(QColor, answer);
    QFETCH(uint, kept);

    OpenPalette palette;
    // Every cell keeps its number except A, which gets the row's stored value.
    ColorGrid custom(8, 2);
    numberCustomColors(custom);
    custom.setCell(1, 1, StoredColor(stored));
    palette.window->setCustomColors(custom);
    DialogAnswer dialog;
    dialog.confirm = true;
    dialog.color = QColor(Qt::black);
    // The answer repeats what the window would show: each letter's stored colour resolved against
    // the window's palette, placed in the letter order that customCellOfLetter gives.
    for (int letter = 0; letter < GridShapes::customCount; ++letter) {
        const QPoint cell = GridShapes::customCellOfLetter(letter);
        dialog.customColors[letter] =
            toQColor(custom.cell(cell.x(), cell.y()), palette.window->palette());
    }
    // Only the "changed in the dialog" row alters A.
    if (answer.isValid())
        dialog.customColors[0] = answer;

    FWR_FIND_CHILD(QPushButton, other, palette.window, "btnOther");
    QTest::mouseClick(other, Qt::LeftButton);

    // The runner must have seen the window as its parent for the stored result to be read through
    // it.
    QVERIFY(dialog.window);
    QCOMPARE(dialog.window->customColors().cell(1, 1), StoredColor(kept));
    // B, at (2, 1), must come back exactly as it was stored.
    QCOMPARE(dialog.window->customColors().cell(2, 1), custom.cell(2, 1));
}

void TestColorPopup::otherDialog_data()
{
    // confirm sets the dialog's answer; current is also what the dialog must start from.
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QColor>("current"); // the colour the palette opens for
    QTest::newRow("confirmed") << true << QColor(Qt::black);
    QTest::newRow("cancelled") << false << QColor(Qt::black);
    QTest::newRow("outside the grid, cancelled") << false << QColor(0x65, 0x43, 0x21);
}

void TestColorPopup::otherDialog()
{
    QFETCH(bool, confirm);
    QFETCH(QColor, current);

    DialogAnswer answer;
    answer.confirm = confirm;
    answer.color = QColor(0x12, 0x34, 0x56);
    for (int i = 0; i < 16; ++i)
        answer.customColors[i] = QColor(i, 2 * i, 3 * i);

    OpenPalette palette(current);
    ColorGrid custom(8, 2);
    numberCustomColors(custom);
    palette.window->setCustomColors(custom);
    QVERIFY(QTest::qWaitForWindowActive(palette.window));
    QSignalSpy selected(palette.window.data(), &ColorPopup::colorPicked);
    QSignalSpy closing(palette.window.data(), &ColorPopup::closed);

    FWR_FIND_CHILD(QPushButton, other, palette.window, "btnOther");
    QTest::mouseClick(other, Qt::LeftButton);

    // The button opens the dialog once, with the window in its dialog state.
    QCOMPARE(answer.calls, 1);
    QVERIFY(answer.inDialogDuringCall);
    // An open popup would take the dialog's clicks and keys.
    QVERIFY(answer.hiddenDuringCall);
    // The dialog starts from the current colour, a swatch's or not, and gets the custom
    // colours A ... P: row 1 of the array is A ... H, row 2 is I ... P.
    QCOMPARE(Argb(answer.shownColor), Argb(current));
    QCOMPARE(Argb(answer.shownCustomColors[0]), Argb(QColor(1, 1, 0)));  // A = (1, 1)
    QCOMPARE(Argb(answer.shownCustomColors[1]), Argb(QColor(2, 1, 0)));  // B = (2, 1)
    QCOMPARE(Argb(answer.shownCustomColors[7]), Argb(QColor(8, 1, 0)));  // H = (8, 1)
    QCOMPARE(Argb(answer.shownCustomColors[8]), Argb(QColor(1, 2, 0)));  // I = (1, 2)
    QCOMPARE(Argb(answer.shownCustomColors[15]), Argb(QColor(8, 2, 0))); // P = (8, 2)

    // Cancelled: nothing is picked or closed, the window is visible and out of its dialog state,
    // and the custom colours are untouched.
    if (!confirm) {
        QVERIFY(palette.window && palette.window->isVisible());
        QCOMPARE(selected.size(), 0);
        QCOMPARE(closing.size(), 0);
        QVERIFY(!palette.window->isInOtherDialog());
        // Black is in the grid: the extra swatch keeps the button face.
        const QColor extra =
            current == Qt::black ? toQColor(clBtnFace, palette.window->palette()) : current;
        QCOMPARE(Argb(palette.window->otherColor()), Argb(extra));
        QVERIFY(palette.window->customColors() == custom);
        // Still open as before: Esc closes it.
        QTest::keyClick(palette.window, Qt::Key_Escape);
        QTRY_VERIFY(palette.window.isNull());
        return;
    }
    QCOMPARE(selected.size(), 1);
    QCOMPARE(Argb(selected.first().first().value<QColor>()), Argb(QColor(0x12, 0x34, 0x56)));
    QCOMPARE(closing.size(), 1);
    // The runner's saved pointer is checked because the window is closing after the pick.
    QVERIFY(answer.window);
    // The confirmed colour also becomes the extra swatch's colour.
    QCOMPARE(Argb(answer.window->otherColor()), Argb(QColor(0x12, 0x34, 0x56)));
    // B's answer (1, 2, 3) is stored as 0x030201 and I's answer (8, 16, 24) as 0x181008, with red
    // in the lowest byte.
    QCOMPARE(answer.window->customColors().cell(2, 1), StoredColor(0x030201)); // B
    QCOMPARE(answer.window->customColors().cell(1, 2), StoredColor(0x181008)); // I
    QTRY_VERIFY(palette.window.isNull());
}

// Runs the real QColorDialog, since no DialogAnswer is in place.
void TestColorPopup::realDialogGetsCustomColoursInItsGrid()
{
    OpenPalette palette;
    ColorGrid custom(8, 2);
    numberCustomColors(custom);
    palette.window->setCustomColors(custom);
    QVERIFY(QTest::qWaitForWindowActive(palette.window));

    // The dialog's well runs down its two rows first: its index 1 is the cell below A.
    QList<Argb> seen;
    bool dialogFound = false;
    FWR_FIND_CHILD(QPushButton, other, palette.window, "btnOther");
    // The zero-delay timer fires inside the dialog's modal loop. It reads the first four custom
    // colours and rejects the dialog, so the click returns.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        dialogFound = dialog != nullptr;
        for (int i = 0; i < 4; ++i)
            seen << Argb(QColorDialog::customColor(i));
        if (dialog)
            dialog->reject();
    });
    QTest::mouseClick(other, Qt::LeftButton);

    QVERIFY(dialogFound);
    // The expected order is A at (1, 1), then (1, 2) below it, then (2, 1) and (2, 2): the
    // dialog's index walks two rows per column.
    QCOMPARE(seen, (QList<Argb>{Argb(QColor(1, 1, 0)), Argb(QColor(1, 2, 0)), Argb(QColor(2, 1, 0)),
                                Argb(QColor(2, 2, 0))}));
    // The dialog was rejected, so the window stays open.
    QVERIFY(palette.window && palette.window->isVisible());
}

// The window opens for #563412. Hot rows frame the checked cell and look for the frame rings;
// plain rows look for the sunken well.
void TestColorPopup::paintsCellsAndHotFrame_data()
{
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<QColor>("fill");

    QTest::newRow("plain red swatch") << QPoint(1, 2) << false << QColor(255, 0, 0);
    QTest::newRow("plain last swatch") << QPoint(4, 5) << false << QColor(159, 159, 159);
    QTest::newRow("hot grey swatch") << QPoint(3, 1) << true << QColor(191, 191, 191);
    QTest::newRow("hot extra swatch") << QPoint(0, 0) << true << QColor(0x56, 0x34, 0x12);
    QTest::newRow("plain extra swatch") << QPoint(0, 0) << false << QColor(0x56, 0x34, 0x12);
}

void TestColorPopup::paintsCellsAndHotFrame()
{
    QFETCH(QPoint, cell);
    QFETCH(bool, hot);
    QFETCH(QColor, fill);

    OpenPalette palette(QColor(0x56, 0x34, 0x12));
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    // Top-left corner of the checked swatch in grid coordinates; the offsets below count from it,
    // 0 to 15 covering the swatch's 16 pixels.
    const QPoint lt = cell == QPoint(0, 0) ? otherSwatchCorner : cellCorner(cell.x(), cell.y());
    // A plain swatch: the frame is moved to one that does not touch it.
    palette.moveTo(hot ? lt + QPoint(8, 8) : cellCorner(3, 3) + QPoint(8, 8));
    const QImage image = palette.image();
    // Pixel at an offset from the swatch, mapped from grid to window coordinates and read from the
    // grabbed image.
    auto at = [&](int dx, int dy) {
        return Argb(image.pixelColor(palette.grid(lt + QPoint(dx, dy))));
    };
    const Argb fillColor(fill);
    // In a window no wider than the grid, the right-hand column's outer ring reaches past the
    // client area, where the frame stays (framesStayWhole covers that).
    const auto inClient = [&](QPoint p) {
        // For (4, 5), the outer ring at offset 16 lands at grid x 72, outside a 72-pixel-wide
        // client area, so those points are skipped.
        return palette.window->contentsRect().contains(palette.grid(lt + p));
    };
    const QPalette &pal = palette.window->palette();
    // The face ring is compared with clBtnFace resolved against the window's palette.
    const Argb face(toQColor(clBtnFace, pal));
    const Argb ink(pal.color(QPalette::WindowText)), light(pal.color(QPalette::Light)),
        dark(pal.color(QPalette::Dark)), shadow(pal.color(QPalette::Shadow)),
        midlight(pal.color(QPalette::Midlight));

    // The 12 x 12 fill.
    for (const QPoint p : {QPoint(2, 2), QPoint(13, 2), QPoint(2, 13), QPoint(13, 13)})
        QCOMPARE(at(p.x(), p.y()), fillColor);
    // Offset 14 lies past the fill, which spans offsets 2 to 13.
    QVERIFY(at(14, 14) != fillColor);

    if (hot) {
        // A ring in the text colour outside, a light one on the swatch's edge, text colour
        // inside it.
        for (const QPoint p : {QPoint(-1, -1), QPoint(16, -1), QPoint(16, 16), QPoint(-1, 16),
                               QPoint(7, -1), QPoint(-1, 7)})
            if (inClient(p))
                QCOMPARE(at(p.x(), p.y()), ink);
        for (const QPoint p : {QPoint(0, 0), QPoint(15, 0), QPoint(15, 15), QPoint(0, 15)})
            QCOMPARE(at(p.x(), p.y()), light);
        for (const QPoint p : {QPoint(1, 1), QPoint(14, 1), QPoint(14, 14), QPoint(1, 14)})
            QCOMPARE(at(p.x(), p.y()), ink);
        return;
    }
    // The sunken well, in the palette's 3D colours, inside a face-coloured ring.
    for (const QPoint p : {QPoint(-1, -1), QPoint(16, 16), QPoint(7, -1)})
        if (inClient(p))
            QCOMPARE(at(p.x(), p.y()), face);
    // The left column (x 0) is dark and the right column (x 15) is light, with shadow and midlight
    // one pixel inside them.
    QCOMPARE(at(0, 0), dark);
    QCOMPARE(at(0, 15), dark);
    QCOMPARE(at(15, 0), light);
    QCOMPARE(at(15, 15), light);
    QCOMPARE(at(1, 1), shadow);
    QCOMPARE(at(1, 14), shadow);
    QCOMPARE(at(14, 1), midlight);
    QCOMPARE(at(14, 14), midlight);
}

// Rows 93 and 94 of the client area form the separator, shadow above highlight.
void TestColorPopup::paintsSeparator()
{
    OpenPalette palette;
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    const QPalette &pal = palette.window->palette();
    const Argb shadow(toQColor(clBtnShadow, pal));
    const Argb highlight(toQColor(clBtnHighlight, pal));
    // The two colours must differ, or the row checks below could not tell them apart.
    QVERIFY(shadow != highlight);
    const QImage image = palette.image();
    auto at = [&](int x, int y) { return Argb(image.pixelColor(OpenPalette::client({x, y}))); };
    // Across the whole client area, however wide, but for 2 pixels at either end.
    const int width = palette.window->contentsRect().width();
    // Checked at the left end, in the middle and at the right end of the client width.
    for (const int x : {2, width / 2, width - 3}) {
        QCOMPARE(at(x, 93), shadow);
        QCOMPARE(at(x, 94), highlight);
    }
    // The line stops 2 pixels short of each end: x = 1 and x = width - 2 are not shadow.
    QVERIFY(at(width - 2, 93) != shadow);
    QVERIFY(at(1, 93) != shadow);
}

void TestColorPopup::framesStayWhole_data()
{
    QTest::addColumn<QPoint>("hot"); // (-1, -1): a window never told a colour, the mouse over none

    QTest::newRow("nothing hot") << QPoint(-1, -1);
    QTest::newRow("hot top right swatch") << QPoint(4, 1);
    QTest::newRow("hot middle right swatch") << QPoint(4, 3);
    QTest::newRow("hot bottom right swatch") << QPoint(4, 5);
    QTest::newRow("hot top left swatch") << QPoint(1, 1);
    QTest::newRow("hot extra swatch") << QPoint(0, 0);
}

void TestColorPopup::framesStayWhole()
{
    QFETCH(QPoint, hot);

    // A row with a hot cell opens for #563412, which is outside the grid, so the extra swatch is
    // framed first. The mouse then moves the frame to the row's cell.
    OpenPalette palette(hot == QPoint(-1, -1) ? QColor() : QColor(0x56, 0x34, 0x12));
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    if (hot != QPoint(-1, -1)) {
        const QPoint lt = hot == QPoint(0, 0) ? otherSwatchCorner : cellCorner(hot.x(), hot.y());
        palette.moveTo(lt + QPoint(8, 8));
    }
    QCOMPARE(palette.window->hotCell(), hot);

    // The frame as a bare panel of the same shape draws it.
    QFrame bare;
    // A raised panel 3 pixels wide, at the window's size, gives the expected frame pixels.
    bare.setFrameStyle(QFrame::Panel | QFrame::Raised);
    bare.setLineWidth(3);
    bare.resize(palette.window->size());
    const QImage expected = bare.grab().toImage();
    const QImage image = palette.image();
    QCOMPARE(image.size(), expected.size());
    const QRect client = palette.window->contentsRect();
    // The client area is inset by the 3-pixel frame on every side.
    QCOMPARE(client, QRect(QPoint(3, 3), palette.window->size() - QSize(6, 6)));
    // Every pixel outside the client area must match the bare panel; a difference means a swatch
    // frame spilled onto the window frame.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (client.contains(x, y))
                continue;
            QVERIFY2(image.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QStringLiteral("frame pixel (%1, %2) painted over").arg(x).arg(y)));
        }
    }
}

void TestColorPopup::otherButtonKeepsItsPlace()
{
    OpenPalette palette;
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    // 144 is the default grid's 138 plus the 3-pixel frame on both sides.
    QCOMPARE(palette.window->height(), 144);
    FWR_FIND_CHILD(QPushButton, other, palette.window, "btnOther");
    // From the client area's left edge to 4 pixels before the extra swatch.
    const QRect place(QPoint(4, 100), QPoint(palette.window->cellRect({0, 0}).left() - 4, 117));
    // An empty result passes; any text it holds becomes the failure message.
    const QByteArray apart = TestSupport::edgesApart(other->geometry(), place, 2);
    QVERIFY2(apart.isEmpty(), apart.constData());
    // layoutProblems returns one description per problem; an empty list passes.
    const QStringList problems = TestSupport::layoutProblems(palette.window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

void TestColorPopup::gridFollowsTheStyle_data()
{
    QTest::addColumn<int>("iconSize");
    QTest::addColumn<QSize>("grid"); // as wide as the grid, as high as the client area

    // For 16 pixels: 2 + 6 * 18 + 5 + 18 + 5 = 138 high and 4 * 18 = 72 wide. At 24 pixels the
    // pitch becomes 26, giving 104 by 194.
    QTest::newRow("the default 16 pixels") << 16 << QSize(72, 138);
    // Six cells down, four across, the band between grid and extra swatch, and the field.
    QTest::newRow("24 pixels, as at 1.5 times the text")
        << 24 << QSize(4 * 26, 2 + 6 * 26 + 5 + 26 + 5);
}

void TestColorPopup::gridFollowsTheStyle()
{
    QFETCH(int, iconSize);
    QFETCH(QSize, grid);

    // The style is declared first, so it outlives the window that the scope guard deletes.
    IconSizeStyle style(iconSize);
    QWidget owner;
    QPointer<ColorPopup> window = new ColorPopup(&owner);
    const auto close = qScopeGuard([&] { delete window.data(); });
    window->setStyle(&style);
    // The hint adds the 3-pixel frame on each side, exactly in height and at least in width.
    QCOMPARE(window->sizeHint().height(), grid.height() + 6);
    QVERIFY(window->sizeHint().width() >= grid.width() + 6);
    window->setGeometry(QRect(QPoint(100, 100), window->sizeHint()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect client = window->contentsRect();
    QCOMPARE(client, QRect(QPoint(3, 3), window->sizeHint() - QSize(6, 6)));

    // Each swatch is an icon's size, found under its own centre.
    const QList<QPoint> cells{{1, 1}, {2, 3}, {4, 5}, {0, 0}};
    for (const QPoint cell : cells) {
        const QRect swatch = window->cellRect(cell);
        QCOMPARE(swatch.size(), QSize(iconSize, iconSize));
        // Each swatch must also be found by cellAtCursor at its own centre.
        QCOMPARE(window->cellAtCursor(window->mapToGlobal(swatch.center())), cell);
    }
    // Four cells across, in the middle of the client area, give or take a pixel.
    const int gridLeft = window->cellRect({1, 1}).left() - 2;
    const int gridRight = window->cellRect({4, 5}).right();
    QCOMPARE(gridRight - gridLeft + 1, grid.width());
    // The margins on either side are equal within a pixel, because an odd amount of spare width
    // cannot split evenly.
    QVERIFY(std::abs((gridLeft - client.left()) - (client.right() - gridRight)) <= 1);
    // The field takes a cell's height and a little more below the extra swatch.
    QCOMPARE(window->cellRect({0, 0}).bottom(), client.bottom() - 2 - (iconSize + 2 + 5));
    // "Other" stands left of the extra swatch, as high as a cell.
    FWR_FIND_CHILD(QPushButton, other, window, "btnOther");
    QVERIFY(other->geometry().right() < window->cellRect({0, 0}).left());
    // The button is one pitch high, icon size plus 2.
    QCOMPARE(other->height(), iconSize + 2);
    QVERIFY(window->contentsRect().contains(other->geometry()));
}

void TestColorPopup::readableOnADarkPalette()
{
    const QPalette previous = QApplication::palette();
    // The previous application palette is restored when the slot ends, even if a check fails and
    // returns early.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(previous); });
    QApplication::setPalette(TestSupport::darkPalette());
    OpenPalette palette(QColor(0x56, 0x34, 0x12));
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    // lowContrastTexts returns a description of each text that fails the contrast check; an empty
    // list passes.
    const QStringList problems = TestSupport::lowContrastTexts(palette.window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    // The hot frame's rings in the text colour stand out from the face.
    palette.moveTo(cellCorner(2, 2) + QPoint(8, 8));
    const QImage image = palette.image();
    const QColor face = palette.window->palette().color(QPalette::Button);
    const QPoint hot = palette.grid(cellCorner(2, 2));
    // The outer ring (offset -1) and the inner ring (offset 1) of the hot frame must each reach a
    // contrast ratio of at least 4.5 against the button colour.
    for (const QPoint p : {hot + QPoint(-1, -1), hot + QPoint(1, 1)})
        QVERIFY2(TestSupport::contrastRatio(image.pixelColor(p), face) >= 4.5,
                 qPrintable(image.pixelColor(p).name()));
}

// Generates main, which creates the QApplication and runs every slot of TestColorPopup.
QTEST_MAIN(TestColorPopup)
void TestColorPopup::typedFieldShowsTheWidestCode_data()
{
    QTest::addColumn<int>("points"); // 0: the window's own font
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("iconSize");

    // Each row combines a font and an icon size, covering the default font, bold text, and
    // 14-point text with large and with small icons.
    QTest::newRow("the window's font") << 0 << false << 16;
    QTest::newRow("bold") << 0 << true << 16;
    QTest::newRow("14 points, the icons as at 1.5 times the text") << 14 << false << 24;
    QTest::newRow("14 points, small icons") << 14 << false << 16;
}

// #DDDDDD is used as the widest code. The field must show it whole in the window's font, in bold,
// or at 14 points, with small or large icons.
void TestColorPopup::typedFieldShowsTheWidestCode()
{
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(int, iconSize);

    IconSizeStyle style(iconSize);
    QWidget owner;
    QPointer<ColorPopup> window = new ColorPopup(&owner);
    const auto close = qScopeGuard([&] { delete window.data(); });
    window->setStyle(&style);
    QFont font = window->font();
    if (points > 0)
        font.setPointSize(points);
    font.setBold(bold);
    window->setFont(font);
    window->setGeometry(QRect(QPoint(100, 100), window->sizeHint()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Focus goes to the window, not to the field.
    window->setFocus();
    FWR_FIND_CHILD(QLineEdit, field, window, "edTyped");
    // The field must lie wholly inside the client area, whatever the font.
    QVERIFY(window->contentsRect().contains(field->geometry()));
    // A colour, so the field's mark shows beside it.
    field->setText(QStringLiteral("#DDDDDD"));
    // Without focus the field draws no text cursor, so the two grabs can differ only where the
    // text has moved.
    QVERIFY(!field->hasFocus());

    // A code that does not fit scrolls: its end shows without its start.
    field->end(false);
    const QImage atEnd = field->grab().toImage();
    field->home(false);
    const QImage atStart = field->grab().toImage();
    // Identical images at both ends mean the text never scrolled, so it fits.
    QVERIFY2(atEnd == atStart, "the code does not fit the field");
}

// Accepted forms are #RRGGBB, six digits without #, #RGB doubled to #RRGGBB, text with surrounding
// spaces, and colour names including "dark_red". Rejected are other digit counts, three digits
// without #, non-hex digits, unknown names, inner spaces, empty text and an alpha pair.
void TestColorPopup::typedColorParse_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("color"); // empty: no colour
    QTest::newRow("#RRGGBB") << "#ff8800"
                             << "#ff8800";
    QTest::newRow("RRGGBB") << "FF8800"
                            << "#ff8800";
    QTest::newRow("#RGB") << "#f80"
                          << "#ff8800";
    QTest::newRow("spaces around") << "  #00ff00 "
                                   << "#00ff00";
    QTest::newRow("css name") << "Orange"
                              << "#ffa500";
    QTest::newRow("svg name") << "rebeccapurple"
                              << "#663399";
    QTest::newRow("game name") << "dark_red"
                               << "#aa0000";
    QTest::newRow("five digits") << "#12345"
                                 << "";
    QTest::newRow("seven digits") << "#ff88001"
                                  << "";
    QTest::newRow("RGB without hash") << "f80"
                                      << "";
    QTest::newRow("not hex") << "#GGGGGG"
                             << "";
    QTest::newRow("no such name") << "zzz"
                                  << "";
    QTest::newRow("digits and spaces") << "12 34 56"
                                       << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("with alpha") << "#80ff8800"
                                << "";
}

void TestColorPopup::typedColorParse()
{
    QFETCH(QString, typed);
    QFETCH(QString, color);
    // parse returns no value for text that is not a colour. name() gives the result as lowercase
    // #rrggbb.
    const std::optional<QColor> parsed = TypedColor::parse(typed);
    QCOMPARE(parsed.has_value(), !color.isEmpty());
    if (parsed)
        QCOMPARE(parsed->name(), color);
}

// Each row gives the keys typed, whether Tab comes first, and the colour picked by Return.
void TestColorPopup::typedColorPicks_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("tabFirst");
    QTest::addColumn<QString>("picked"); // empty: nothing picked, the palette stays
    QTest::newRow("hex") << "#ff8800" << false << "#ff8800";
    QTest::newRow("hex digit first") << "a0a0a0" << false << "#a0a0a0";
    QTest::newRow("name") << "gold" << false << "#ffd700";
    // O clicks Other; a name starting with it is typed after Tab.
    QTest::newRow("name after tab") << "orange" << true << "#ffa500";
    QTest::newRow("no colour") << "#12" << false << "";
}

void TestColorPopup::typedColorPicks()
{
    QFETCH(QString, keys);
    QFETCH(bool, tabFirst);
    QFETCH(QString, picked);
    OpenPalette palette;
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    // The window must hold the keyboard first, since the first typed key moves it to the field.
    palette.window->setFocus();
    QTRY_VERIFY(palette.window->hasFocus());
    QSignalSpy picks(palette.window.data(), &ColorPopup::colorPicked);
    FWR_FIND_CHILD(QLineEdit, field, palette.window, "edTyped");
    if (tabFirst)
        QTest::keyClick(palette.window, Qt::Key_Tab);
    // Each key where the keyboard is: the first one may move it to the field.
    for (const QChar key : keys)
        QTest::keyClicks(QApplication::focusWidget(), QString(key));
    // Every typed character must end up in the field, none of them taken by the grid.
    QTRY_VERIFY(field->hasFocus());
    QCOMPARE(field->text(), keys);
    // The field says whether it holds a colour.
    QCOMPARE(field->accessibleDescription() == QStringLiteral("Not a color"), picked.isEmpty());
    // Return in the field picks a valid colour and closes the window. For text that is not a
    // colour, nothing happens.
    QTest::keyClick(field, Qt::Key_Return);
    if (picked.isEmpty()) {
        QVERIFY(picks.isEmpty());
        QVERIFY(palette.window && palette.window->isVisible());
        // The arrows take the keyboard back to the grid.
        QTest::keyClick(field, Qt::Key_Down);
        QTRY_VERIFY(palette.window->hasFocus());
        // The frame comes back on a cell that isValidCell accepts.
        QVERIFY(ColorPopup::isValidCell(palette.window->hotCell()));
    } else {
        QCOMPARE(picks.count(), 1);
        QCOMPARE(picks.at(0).at(0).value<QColor>().name(), picked);
        // The window counts as closed once it is destroyed or hidden.
        QTRY_VERIFY(!palette.window || !palette.window->isVisible());
    }
}

#include "tst_colorpopup.moc"
