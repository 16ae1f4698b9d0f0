#include "argb.h"
#include "colorconvert.h"
#include "colorpopup.h"
#include "contrast.h"
#include "findchild.h"
#include "layoutcheck.h"
#include "rgb.h"
#include "seamguard.h"

#include <QApplication>
#include <QColorDialog>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

Q_DECLARE_METATYPE(ColorValue)

using TestSupport::Argb;
using TestSupport::Rgb;

namespace {

// Top-left corner of a grid cell, in client coordinates.
QPoint cellCorner(int col, int row)
{
    return {2 + 18 * (col - 1), 2 + 18 * (row - 1)};
}

const QPoint otherSwatchCorner{72 - 18, 97};

// An open palette window as the button shows it: placed, told the colour, shown and active.
struct OpenPalette
{
    QWidget owner;
    QPointer<ColorPopup> window;

    explicit OpenPalette(ColorValue selected = clBlack)
    {
        window = new ColorPopup(&owner);
        window->setGeometry(100, 100, ColorPopup::outerWidth, ColorPopup::outerHeight);
        window->selectColor(selected);
        window->show();
        window->activateWindow();
    }
    ~OpenPalette() { delete window.data(); }

    // A point of the client area as widget coordinates of the window.
    static QPoint client(QPoint p) { return p + QPoint(3, 3); }
    QPoint global(QPoint clientPos) const { return window->mapToGlobal(client(clientPos)); }

    void moveTo(QPoint clientPos) { QTest::mouseMove(window, client(clientPos)); }
    void clickAt(QPoint clientPos)
    {
        QTest::mouseMove(window, client(clientPos));
        QTest::mouseClick(window, Qt::LeftButton, {}, client(clientPos));
    }
    QImage image() const { return window->grab().toImage(); }
    QColor pixel(QPoint clientPos) const { return image().pixelColor(client(clientPos)); }
};

// Answers the "Other" colour dialog for one test.
struct DialogAnswer
{
    bool confirm = false;
    QColor color;
    std::array<QColor, 16> customColors;
    int calls = 0;
    bool inDialogDuringCall = false;
    QColor shownColor;
    std::array<QColor, 16> shownCustomColors;
    QPointer<ColorPopup> window;
    // Last, so the runner goes before the fields it writes.
    const SeamGuard<bool(QWidget *, QColor &, std::array<QColor, 16> &)> runner{
        ColorPopup::colorDialogRunner(),
        [this](QWidget *parent, QColor &c, std::array<QColor, 16> &custom) {
            ++calls;
            shownColor = c;
            shownCustomColors = custom;
            window = qobject_cast<ColorPopup *>(parent);
            inDialogDuringCall = window && window->isInOtherDialog();
            // While the dialog is up, nothing may close the window.
            if (window) {
                window->close();
                emit qApp->applicationStateChanged(Qt::ApplicationInactive);
            }
            c = color;
            custom = customColors;
            return confirm;
        }};
};

// Custom colours whose red is the column and green the row, so each cell tells where it came
// from.
void numberCustomColors(ColorGrid &custom)
{
    for (int col = 1; col <= 8; ++col)
        for (int row = 1; row <= 2; ++row)
            custom.setCell(col, row, rgbColor(std::uint8_t(col), std::uint8_t(row), 0));
}

} // namespace

class TestColorPopup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void selectColor_data();
    void selectColor();
    void cellAtCursor_data();
    void cellAtCursor();
    void hotTracking();
    void clicks_data();
    void clicks();
    void escapeCloses();
    void otherKeysDoNothing();
    void activationOfAnotherWindowCloses();
    void applicationDeactivationCloses();
    void otherDialog_data();
    void otherDialog();
    void realDialogGetsCustomColoursInItsGrid();
    void paintsCellsAndHotFrame_data();
    void paintsCellsAndHotFrame();
    void paintsSeparator();
    void framesStayWhole_data();
    void framesStayWhole();
    void altOOpensTheColorDialog();
    void otherButtonKeepsItsPlace();
    void readableOnADarkPalette();
};

void TestColorPopup::init()
{
    // No window of an earlier test may still be around.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().cbegin(),
                             QApplication::topLevelWidgets().cend(),
                             [](QWidget *w) { return qobject_cast<ColorPopup *>(w) != nullptr; }));
}

void TestColorPopup::selectColor_data()
{
    QTest::addColumn<ColorValue>("color");
    QTest::addColumn<QPoint>("hotCell");
    QTest::addColumn<ColorValue>("otherColor");

    QTest::newRow("red is cell (1, 2)") << ColorValue(0x0000FF) << QPoint(1, 2) << clBtnFace;
    QTest::newRow("white is the first cell") << ColorValue(0xFFFFFF) << QPoint(1, 1) << clBtnFace;
    QTest::newRow("last cell") << ColorValue(0x9F9F9F) << QPoint(4, 5) << clBtnFace;
    QTest::newRow("not in the grid")
        << ColorValue(0x123456) << QPoint(-1, -1) << ColorValue(0x123456);
    QTest::newRow("a system colour never matches") << clBtnFace << QPoint(-1, -1) << clBtnFace;
    QTest::newRow("a system colour with a grid colour's low bytes")
        << ColorValue(0x80000000) << QPoint(-1, -1) << ColorValue(0x80000000);
}

void TestColorPopup::selectColor()
{
    QFETCH(ColorValue, color);
    QFETCH(QPoint, hotCell);
    QFETCH(ColorValue, otherColor);

    QWidget owner;
    ColorPopup window(&owner);
    window.selectColor(color);
    QCOMPARE(Rgb(window.selectedColor()), Rgb(color));
    QCOMPARE(window.hotCell(), hotCell);
    QCOMPARE(Rgb(window.otherColor()), Rgb(otherColor));
}

void TestColorPopup::cellAtCursor_data()
{
    QTest::addColumn<QPoint>("clientPos");
    QTest::addColumn<QPoint>("cell");

    QTest::newRow("first swatch") << QPoint(2, 2) << QPoint(1, 1);
    QTest::newRow("client origin counts as the first cell") << QPoint(0, 0) << QPoint(1, 1);
    QTest::newRow("gap before the second column") << QPoint(18, 5) << QPoint(2, 1);
    QTest::newRow("end of the first column") << QPoint(17, 5) << QPoint(1, 1);
    QTest::newRow("gap above the second row") << QPoint(5, 19) << QPoint(1, 2);
    QTest::newRow("17 pixels left of the client area") << QPoint(-17, 5) << QPoint(1, 1);
    QTest::newRow("17 pixels above the client area") << QPoint(5, -17) << QPoint(1, 1);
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

void TestColorPopup::cellAtCursor()
{
    QFETCH(QPoint, clientPos);
    QFETCH(QPoint, cell);

    OpenPalette palette;
    QCOMPARE(palette.window->cellAtCursor(palette.global(clientPos)), cell);
}

void TestColorPopup::hotTracking()
{
    OpenPalette palette(0x0000FF);
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    QCOMPARE(palette.window->hotCell(), QPoint(1, 2));

    palette.moveTo(cellCorner(3, 4) + QPoint(5, 5));
    QCOMPARE(palette.window->hotCell(), QPoint(3, 4));
    palette.moveTo(otherSwatchCorner + QPoint(5, 5));
    QCOMPARE(palette.window->hotCell(), QPoint(0, 0));
    palette.moveTo(cellCorner(2, 2) + QPoint(5, 5));
    QCOMPARE(palette.window->hotCell(), QPoint(2, 2));

    // Leaving the grid for the separator or the "Other" button keeps the frame.
    palette.moveTo(QPoint(30, 93));
    QCOMPARE(palette.window->hotCell(), QPoint(2, 2));
    FWR_FIND_CHILD(QPushButton, other, palette.window, "btnOther");
    QTest::mouseMove(other, QPoint(10, 5));
    QCOMPARE(palette.window->hotCell(), QPoint(2, 2));
}

void TestColorPopup::clicks_data()
{
    QTest::addColumn<QPoint>("clientPos");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<ColorValue>("color");

    QTest::newRow("grid swatch") << cellCorner(1, 2) + QPoint(8, 8) << true << ColorValue(0x0000FF);
    QTest::newRow("gap counts as the next cell") << QPoint(18, 2) << true << ColorValue(0x000000);
    QTest::newRow("extra swatch") << otherSwatchCorner + QPoint(8, 8) << true
                                  << ColorValue(0x123456);
    QTest::newRow("separator") << QPoint(30, 93) << false << ColorValue(0);
    QTest::newRow("empty space left of the extra swatch")
        << QPoint(52, 96) << false << ColorValue(0);
}

void TestColorPopup::clicks()
{
    QFETCH(QPoint, clientPos);
    QFETCH(bool, reported);
    QFETCH(ColorValue, color);

    OpenPalette palette(0x123456);
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    QSignalSpy selected(palette.window.data(), &ColorPopup::colorPicked);
    QSignalSpy closing(palette.window.data(), &ColorPopup::closed);

    palette.clickAt(clientPos);

    QCOMPARE(selected.size(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(Rgb(selected.first().first().value<ColorValue>()), Rgb(color));
    QCOMPARE(closing.size(), 1);
    QTRY_VERIFY(palette.window.isNull());
}

void TestColorPopup::escapeCloses()
{
    OpenPalette palette;
    QVERIFY(QTest::qWaitForWindowActive(palette.window));
    QSignalSpy selected(palette.window.data(), &ColorPopup::colorPicked);
    QSignalSpy closing(palette.window.data(), &ColorPopup::closed);
    QTest::keyClick(palette.window, Qt::Key_Escape);
    QCOMPARE(selected.size(), 0);
    QCOMPARE(closing.size(), 1);
    QTRY_VERIFY(palette.window.isNull());
}

void TestColorPopup::otherKeysDoNothing()
{
    OpenPalette palette;
    QVERIFY(QTest::qWaitForWindowActive(palette.window));
    QTest::keyClick(palette.window, Qt::Key_Return);
    QTest::keyClick(palette.window, Qt::Key_A);
    QTest::keyClick(palette.window, Qt::Key_Space);
    QVERIFY(palette.window && palette.window->isVisible());
}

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
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
}

void TestColorPopup::otherDialog_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TestColorPopup::otherDialog()
{
    QFETCH(bool, confirm);

    DialogAnswer answer;
    answer.confirm = confirm;
    answer.color = QColor(0x12, 0x34, 0x56);
    for (int i = 0; i < 16; ++i)
        answer.customColors[i] = QColor(i, 2 * i, 3 * i);

    OpenPalette palette(clBtnFace);
    ColorGrid custom(8, 2);
    numberCustomColors(custom);
    palette.window->setCustomColors(custom);
    QVERIFY(QTest::qWaitForWindowActive(palette.window));
    QSignalSpy selected(palette.window.data(), &ColorPopup::colorPicked);
    QSignalSpy closing(palette.window.data(), &ColorPopup::closed);

    FWR_FIND_CHILD(QPushButton, other, palette.window, "btnOther");
    QTest::mouseClick(other, Qt::LeftButton);

    QCOMPARE(answer.calls, 1);
    QVERIFY(answer.inDialogDuringCall);
    // The dialog starts from the extra swatch's colour and gets the custom colours A ... P:
    // row 1 of the array is A ... H, row 2 is I ... P.
    QCOMPARE(Argb(answer.shownColor), Argb(toQColor(clBtnFace, palette.window->palette())));
    QCOMPARE(Argb(answer.shownCustomColors[0]), Argb(QColor(1, 1, 0)));  // A = (1, 1)
    QCOMPARE(Argb(answer.shownCustomColors[1]), Argb(QColor(2, 1, 0)));  // B = (2, 1)
    QCOMPARE(Argb(answer.shownCustomColors[7]), Argb(QColor(8, 1, 0)));  // H = (8, 1)
    QCOMPARE(Argb(answer.shownCustomColors[8]), Argb(QColor(1, 2, 0)));  // I = (1, 2)
    QCOMPARE(Argb(answer.shownCustomColors[15]), Argb(QColor(8, 2, 0))); // P = (8, 2)

    if (!confirm) {
        QVERIFY(palette.window && palette.window->isVisible());
        QCOMPARE(selected.size(), 0);
        QCOMPARE(closing.size(), 0);
        QVERIFY(!palette.window->isInOtherDialog());
        QCOMPARE(Rgb(palette.window->otherColor()), Rgb(clBtnFace));
        QVERIFY(palette.window->customColors() == custom);
        // Still open as before: Esc closes it.
        QTest::keyClick(palette.window, Qt::Key_Escape);
        QTRY_VERIFY(palette.window.isNull());
        return;
    }
    QCOMPARE(selected.size(), 1);
    QCOMPARE(Rgb(selected.first().first().value<ColorValue>()), Rgb(0x563412));
    QCOMPARE(closing.size(), 1);
    QVERIFY(answer.window);
    QCOMPARE(Rgb(answer.window->otherColor()), Rgb(0x563412));
    QCOMPARE(Rgb(answer.window->customColors().cell(2, 1)), Rgb(rgbColor(1, 2, 3)));   // B
    QCOMPARE(Rgb(answer.window->customColors().cell(1, 2)), Rgb(rgbColor(8, 16, 24))); // I
    QTRY_VERIFY(palette.window.isNull());
}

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
    QCOMPARE(seen, (QList<Argb>{Argb(QColor(1, 1, 0)), Argb(QColor(1, 2, 0)), Argb(QColor(2, 1, 0)),
                                Argb(QColor(2, 2, 0))}));
    QVERIFY(palette.window && palette.window->isVisible());
}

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

    OpenPalette palette(0x123456);
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    const QPoint lt = cell == QPoint(0, 0) ? otherSwatchCorner : cellCorner(cell.x(), cell.y());
    palette.moveTo(hot ? lt + QPoint(8, 8) : QPoint(30, 93));
    const QImage image = palette.image();
    auto at = [&](int dx, int dy) {
        return Argb(image.pixelColor(OpenPalette::client(lt + QPoint(dx, dy))));
    };
    const Argb fillColor(fill);
    // The right-hand column's outer ring reaches past the client area, where the frame stays
    // (framesStayWhole covers that).
    const auto inClient = [&](QPoint p) { return lt.x() + p.x() < 72; };
    const QPalette &pal = palette.window->palette();
    const Argb face(toQColor(clBtnFace, pal));
    const Argb ink(pal.color(QPalette::WindowText)), light(pal.color(QPalette::Light)),
        dark(pal.color(QPalette::Dark)), shadow(pal.color(QPalette::Shadow)),
        midlight(pal.color(QPalette::Midlight));

    // The 12 x 12 fill.
    for (const QPoint p : {QPoint(2, 2), QPoint(13, 2), QPoint(2, 13), QPoint(13, 13)})
        QCOMPARE(at(p.x(), p.y()), fillColor);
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
    QCOMPARE(at(0, 0), dark);
    QCOMPARE(at(0, 15), dark);
    QCOMPARE(at(15, 0), light);
    QCOMPARE(at(15, 15), light);
    QCOMPARE(at(1, 1), shadow);
    QCOMPARE(at(1, 14), shadow);
    QCOMPARE(at(14, 1), midlight);
    QCOMPARE(at(14, 14), midlight);
}

void TestColorPopup::paintsSeparator()
{
    OpenPalette palette;
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    const QPalette &pal = palette.window->palette();
    const Argb shadow(toQColor(clBtnShadow, pal));
    const Argb highlight(toQColor(clBtnHighlight, pal));
    QVERIFY(shadow != highlight);
    const QImage image = palette.image();
    auto at = [&](int x, int y) { return Argb(image.pixelColor(OpenPalette::client({x, y}))); };
    for (const int x : {2, 35, 69}) {
        QCOMPARE(at(x, 93), shadow);
        QCOMPARE(at(x, 94), highlight);
    }
    QVERIFY(at(70, 93) != shadow);
    QVERIFY(at(1, 93) != shadow);
}

void TestColorPopup::framesStayWhole_data()
{
    QTest::addColumn<QPoint>("hot"); // (-1, -1): the mouse over none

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

    OpenPalette palette(0x123456);
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    if (hot != QPoint(-1, -1)) {
        const QPoint lt = hot == QPoint(0, 0) ? otherSwatchCorner : cellCorner(hot.x(), hot.y());
        palette.moveTo(lt + QPoint(8, 8));
    }
    QCOMPARE(palette.window->hotCell(), hot);

    // The frame as a bare panel of the same shape draws it.
    QFrame bare;
    bare.setFrameStyle(QFrame::Panel | QFrame::Raised);
    bare.setLineWidth(3);
    bare.resize(palette.window->size());
    const QImage expected = bare.grab().toImage();
    const QImage image = palette.image();
    QCOMPARE(image.size(), expected.size());
    const QRect client = palette.window->contentsRect();
    QCOMPARE(client, QRect(3, 3, 72, 115));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (client.contains(x, y))
                continue;
            QVERIFY2(image.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QStringLiteral("frame pixel (%1, %2) painted over").arg(x).arg(y)));
        }
    }
}

void TestColorPopup::altOOpensTheColorDialog()
{
    DialogAnswer answer;
    OpenPalette palette;
    QVERIFY(QTest::qWaitForWindowActive(palette.window));
    QTest::keyClick(palette.window, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(answer.calls, 1);
    // Cancelled: the window stays open.
    QVERIFY(palette.window && palette.window->isVisible());
    // The letter alone is no accelerator.
    QTest::keyClick(palette.window, Qt::Key_O);
    QCOMPARE(answer.calls, 1);
}

void TestColorPopup::otherButtonKeepsItsPlace()
{
    OpenPalette palette;
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    QCOMPARE(palette.window->size(), QSize(78, 121));
    FWR_FIND_CHILD(QPushButton, other, palette.window, "btnOther");
    const QByteArray apart = TestSupport::edgesApart(other->geometry(), QRect(4, 100, 50, 18), 2);
    QVERIFY2(apart.isEmpty(), apart.constData());
    const QStringList problems = TestSupport::layoutProblems(palette.window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

void TestColorPopup::readableOnADarkPalette()
{
    const QPalette previous = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(previous); });
    QApplication::setPalette(TestSupport::darkPalette());
    OpenPalette palette(0x123456);
    QVERIFY(QTest::qWaitForWindowExposed(palette.window));
    const QStringList problems = TestSupport::lowContrastTexts(palette.window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    // The hot frame's rings in the text colour stand out from the face.
    palette.moveTo(cellCorner(2, 2) + QPoint(8, 8));
    const QImage image = palette.image();
    const QColor face = palette.window->palette().color(QPalette::Button);
    const QPoint hot = OpenPalette::client(cellCorner(2, 2));
    for (const QPoint p : {hot + QPoint(-1, -1), hot + QPoint(1, 1)})
        QVERIFY2(TestSupport::contrastRatio(image.pixelColor(p), face) >= 4.5,
                 qPrintable(image.pixelColor(p).name()));
}

QTEST_MAIN(TestColorPopup)
#include "tst_colorpopup.moc"
