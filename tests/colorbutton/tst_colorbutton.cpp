#include "colorbutton/colorbutton.h"
#include "colorbutton/colorpopup.h"
#include "colorbutton/customcolors.h"
#include "fade/seamguard.h"
#include "settings/settingskey.h"
#include "tests/support/argb.h"
#include "tests/support/findchild.h"
#include "tests/support/rgb.h"
#include "widgets/colorconvert.h"
#include "widgets/colordescription.h"
#include "widgets/errorbox.h"

#include <QAccessible>
#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

using TestSupport::Argb;

namespace {

// A button in a frameless top-level panel, as the main window holds its colour buttons.
struct ButtonOnPanel
{
    QWidget panel;
    ColorButton *button;

    explicit ButtonOnPanel(QSize size = {42, 21}, QPoint panelPos = {50, 50})
    {
        panel.setObjectName(QStringLiteral("pnlFade"));
        panel.setWindowFlags(Qt::FramelessWindowHint);
        panel.setGeometry(QRect(panelPos, QSize(120, 60)));
        button = new ColorButton(&panel);
        button->setObjectName(QStringLiteral("btnStart"));
        button->setGeometry(QRect(QPoint(10, 10), size));
    }

    bool show()
    {
        panel.show();
        panel.activateWindow();
        return QTest::qWaitForWindowActive(&panel);
    }

    ColorPopup *open()
    {
        QTest::mouseClick(button, Qt::LeftButton);
        return button->popup();
    }

    QImage image() const { return button->grab().toImage(); }
};

QStyleOptionButton styleOption(const QPushButton *button, bool down)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = QStyleOptionButton::None;
    if (down)
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    return option;
}

// Where the style puts a button's caption; a pressed one's moves with the style's shift.
QRect contentsRect(const QPushButton *button, bool down)
{
    const QStyleOptionButton option = styleOption(button, down);
    QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    if (down)
        contents.translate(
            button->style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, button),
            button->style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, button));
    return contents;
}

// image with the contents blanked out: what is left is the bevel.
QImage bevelOutsideContents(const QPushButton *button, const QImage &grabbed)
{
    QImage image = grabbed.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(contentsRect(button, false).united(contentsRect(button, true)), Qt::magenta);
    return image;
}

// The bevel of a plain push button the size of button, in the same state, drawn by the style.
QImage bevelOutsideContents(const QPushButton *button, bool down)
{
    QPushButton plain;
    plain.setPalette(button->palette());
    plain.setEnabled(button->isEnabled());
    plain.setAutoDefault(false);
    plain.resize(button->size());
    plain.setDown(down);
    plain.setAttribute(Qt::WA_WState_Visible);
    return bevelOutsideContents(button, plain.grab().toImage());
}

// Clicks a point of the palette's grid, counted from its top left corner (the first swatch is
// 2 pixels in).
void clickGridPoint(ColorPopup *window, QPoint gridPos)
{
    const QPoint pos = window->cellRect({1, 1}).topLeft() - QPoint(2, 2) + gridPos;
    QTest::mouseMove(window, pos);
    QTest::mouseClick(window, Qt::LeftButton, {}, pos);
}

// The size a palette opens at; its width follows the font.
QSize paletteSize()
{
    QWidget owner;
    const ColorPopup window(&owner);
    return window.sizeHint();
}

} // namespace

class TestColorButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void defaults();
    void colorFromCodeRaisesNothing();
    void colorChangedOnlyOnAChange_data();
    void colorChangedOnlyOnAChange();
    void wronglyShapedArraysAreRefused_data();
    void wronglyShapedArraysAreRefused();
    void pickingRaisesOnColorChange_data();
    void pickingRaisesOnColorChange();
    void closingWithoutPickRaisesNothing();
    void keysOpenThePalette_data();
    void keysOpenThePalette();
    void keyboardAlonePicksAColor_data();
    void keyboardAlonePicksAColor();
    void anotherWindowKeepsTheFocus();
    void screenReaderIsToldTheColor_data();
    void screenReaderIsToldTheColor();
    void screenReaderPressOpensThePalette();
    void paletteOpensBelowOrAbove_data();
    void paletteOpensBelowOrAbove();
    void pressedWhileOpen();
    void customColoursFromDialogStay();
    void customColoursAreShared_data();
    void customColoursAreShared();
    void customColoursAsAList_data();
    void customColoursAsAList();
    void destroyedWhileOpen();
    void destroyedWhileTheDialogIsUp_data();
    void destroyedWhileTheDialogIsUp();
    void paints_data();
    void paints();

private:
    std::unique_ptr<QTemporaryDir> m_settingsDir;
};

void TestColorButton::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("FadewrightTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_mycolorbtn"));
}

// Every case starts from an empty settings folder of its own.
void TestColorButton::init()
{
    m_settingsDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_settingsDir->isValid());
    SettingsKey::setUserFolder(m_settingsDir->path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir->path());
    // ... and from the custom colours every button shares, all white.
    CustomColors::shared().setCustomColors({});
}

void TestColorButton::defaults()
{
    ColorButton button;
    QCOMPARE(button.size(), QSize(45, 22));
    QCOMPARE(Argb(button.color()), Argb(Qt::black));
    // The system colour follows the desktop's palette.
    QCOMPARE(Argb(button.otherColor()), Argb(button.palette().color(QPalette::Button)));
    QVERIFY(button.text().isEmpty());
    QCOMPARE(button.paletteColors().columns(), 4);
    QCOMPARE(button.paletteColors().rows(), 5);
    QCOMPARE(button.paletteColors().cell(1, 2), StoredColor(0x0000FF));
    QCOMPARE(button.paletteColors().cell(4, 5), StoredColor(0x9F9F9F));
    QCOMPARE(button.customColors().columns(), 8);
    QCOMPARE(button.customColors().rows(), 2);
    for (int col = 1; col <= 8; ++col)
        for (int row = 1; row <= 2; ++row)
            QCOMPARE(button.customColors().cell(col, row), StoredColor(0xFFFFFF));
}

void TestColorButton::colorFromCodeRaisesNothing()
{
    ColorButton button;
    QSignalSpy changes(&button, &ColorButton::colorPicked);
    button.setColor(Qt::red);
    QVERIFY(button.setProperty("color", QColor(Qt::blue)));
    QCOMPARE(Argb(button.color()), Argb(Qt::blue));
    QCOMPARE(Argb(button.property("color").value<QColor>()), Argb(Qt::blue));
    QCOMPARE(changes.size(), 0);
}

void TestColorButton::colorChangedOnlyOnAChange_data()
{
    QTest::addColumn<bool>("picked"); // else set from code
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("changes");

    QTest::newRow("set, another colour") << false << QColor(Qt::blue) << 1;
    QTest::newRow("set, the same colour") << false << QColor(Qt::red) << 0;
    QTest::newRow("picked, another colour") << true << QColor(Qt::blue) << 1;
    QTest::newRow("picked, the same colour") << true << QColor(Qt::red) << 0;
}

void TestColorButton::colorChangedOnlyOnAChange()
{
    QFETCH(bool, picked);
    QFETCH(QColor, color);
    QFETCH(int, changes);

    ColorButton button;
    button.setColor(Qt::red);
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    if (picked)
        button.pickColor(color);
    else
        QVERIFY(button.setProperty("color", color));
    QCOMPARE(changed.size(), changes);
    if (changes)
        QCOMPARE(Argb(changed.first().first().value<QColor>()), Argb(color));
    // The property names its signal, so bindings and item views hear of a change.
    const QMetaProperty property =
        button.metaObject()->property(button.metaObject()->indexOfProperty("color"));
    QCOMPARE(property.notifySignal().name(), QByteArray("colorChanged"));
}

void TestColorButton::wronglyShapedArraysAreRefused_data()
{
    QTest::addColumn<bool>("palette");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("palette colours 8 x 2") << true << 8 << 2;
    QTest::newRow("palette colours 0 x 0") << true << 0 << 0;
    QTest::newRow("custom colours 4 x 5") << false << 4 << 5;
    QTest::newRow("custom colours 8 x 1") << false << 8 << 1;
}

void TestColorButton::wronglyShapedArraysAreRefused()
{
    QFETCH(bool, palette);
    QFETCH(int, columns);
    QFETCH(int, rows);

    ColorGrid colors(columns, rows);
    ColorButton button;
    ColorPopup window(&button);
    if (palette) {
        QVERIFY_THROWS_EXCEPTION(ColorGridIndexError, button.setPaletteColors(colors));
        QVERIFY_THROWS_EXCEPTION(ColorGridIndexError, window.setPaletteColors(colors));
    } else {
        QVERIFY_THROWS_EXCEPTION(ColorGridIndexError, button.setCustomColors(colors));
        QVERIFY_THROWS_EXCEPTION(ColorGridIndexError, window.setCustomColors(colors));
    }
    QCOMPARE(button.paletteColors().columns(), 4);
    QCOMPARE(button.customColors().columns(), 8);
    QCOMPARE(window.paletteColors().size(), 20);
    QCOMPARE(window.customColors().columns(), 8);
    // The palette still opens and paints.
    window.selectColor(Qt::red);
    QVERIFY(!window.grab().isNull());
}

void TestColorButton::pickingRaisesOnColorChange_data()
{
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QPoint>("cellCorner");
    QTest::addColumn<QColor>("picked");

    const QColor red(0xFF, 0x00, 0x00), other(0x12, 0x34, 0x56);
    QTest::newRow("another colour") << QColor(Qt::black) << QPoint(2, 20) << red;
    QTest::newRow("the same colour") << red << QPoint(2, 20) << red;
    QTest::newRow("the extra swatch") << other << QPoint(54, 97) << other;
}

void TestColorButton::pickingRaisesOnColorChange()
{
    QFETCH(QColor, start);
    QFETCH(QPoint, cellCorner);
    QFETCH(QColor, picked);

    ButtonOnPanel ui;
    ui.button->setColor(start);
    QVERIFY(ui.show());
    QSignalSpy changes(ui.button, &ColorButton::colorPicked);
    QPointer<ColorPopup> window = ui.open();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    clickGridPoint(window, cellCorner + QPoint(8, 8));

    QCOMPARE(changes.size(), 1);
    QCOMPARE(Argb(ui.button->color()), Argb(picked));
    QCOMPARE(ui.button->popup(), nullptr);
    QVERIFY(!ui.button->isPushed());
    QTRY_VERIFY(window.isNull());
}

void TestColorButton::closingWithoutPickRaisesNothing()
{
    ButtonOnPanel ui;
    QVERIFY(ui.show());
    QSignalSpy changes(ui.button, &ColorButton::colorPicked);
    QPointer<ColorPopup> window = ui.open();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
    QCOMPARE(changes.size(), 0);
    QVERIFY(!ui.button->isPushed());

    // Clicking the window the button sits in closes the palette the same way.
    window = ui.open();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Through the window system, as the popup takes every click while it is open; above the
    // palette, which opens below the button.
    QTest::mouseClick(ui.panel.windowHandle(), Qt::LeftButton, {}, QPoint(110, 5));
    QTRY_VERIFY(window.isNull());
    QCOMPARE(changes.size(), 0);
    QVERIFY(!ui.button->isPushed());
}

void TestColorButton::keysOpenThePalette_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
}

void TestColorButton::keysOpenThePalette()
{
    QFETCH(int, key);

    ButtonOnPanel ui;
    QVERIFY(ui.show());
    ui.button->setFocus();
    QTest::keyClick(ui.button, Qt::Key(key));
    QPointer<ColorPopup> window = ui.button->popup();
    QVERIFY(window);
    QVERIFY(ui.button->isPushed());
    window->close();
    QTRY_VERIFY(window.isNull());
}

void TestColorButton::keyboardAlonePicksAColor_data()
{
    QTest::addColumn<QList<int>>("keys"); // in the palette, after Space opened it
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QColor>("color");

    using Keys = QList<int>;
    // The button is red: the grid's (1, 2).
    QTest::newRow("down and Enter")
        << Keys{Qt::Key_Down, Qt::Key_Return} << true << QColor(0x00FF00);
    QTest::newRow("home and Space")
        << Keys{Qt::Key_Home, Qt::Key_Space} << true << QColor(Qt::white);
    QTest::newRow("Esc") << Keys{Qt::Key_Right, Qt::Key_Escape} << false << QColor(Qt::red);
}

void TestColorButton::keyboardAlonePicksAColor()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, picked);
    QFETCH(QColor, color);

    ButtonOnPanel ui;
    ui.button->setColor(Qt::red);
    auto *before = new QPushButton(&ui.panel);
    before->setGeometry(60, 10, 40, 21);
    QVERIFY(ui.show());
    ui.button->setFocus(Qt::TabFocusReason);
    QSignalSpy pickedSpy(ui.button, &ColorButton::colorPicked);

    QTest::keyClick(ui.button, Qt::Key_Space);
    QPointer<ColorPopup> window = ui.button->popup();
    QVERIFY(window);
    QTRY_VERIFY(window->isActiveWindow());
    QVERIFY(window->hasFocus());
    for (const int key : keys)
        QTest::keyClick(window, Qt::Key(key));

    QTRY_VERIFY(window.isNull());
    QCOMPARE(pickedSpy.size(), picked ? 1 : 0);
    QCOMPARE(Argb(ui.button->color()), Argb(color));
    // The keyboard is back where it was: on the button, in its active window.
    QTRY_VERIFY(ui.panel.isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), ui.button);
}

void TestColorButton::anotherWindowKeepsTheFocus()
{
    ButtonOnPanel ui;
    QVERIFY(ui.show());
    QPointer<ColorPopup> window = ui.open();
    QVERIFY(QTest::qWaitForWindowActive(window));

    QLineEdit other;
    other.setGeometry(300, 300, 100, 30);
    other.show();
    other.setFocus();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(window.isNull());
    QCoreApplication::processEvents();
    QVERIFY(other.isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), &other);
}

void TestColorButton::screenReaderIsToldTheColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("description");

    QTest::newRow("red with a hint") << QColor(Qt::red) << "Color for start of fade."
                                     << "#FF0000, red"
                                     << "#FF0000, red. Color for start of fade.";
    QTest::newRow("no hint") << QColor(0x000080) << ""
                             << "#000080, navy"
                             << "#000080, navy";
}

void TestColorButton::screenReaderIsToldTheColor()
{
    QFETCH(QColor, color);
    QFETCH(QString, hint);
    QFETCH(QString, value);
    QFETCH(QString, description);

    ButtonOnPanel ui;
    ui.button->setAccessibleName(QStringLiteral("Start fade color"));
    ui.button->setAccessibleDescription(hint);
    ui.button->setColor(color);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(ui.button);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Start fade color"));
    QCOMPARE(accessible->text(QAccessible::Value), value);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    QVERIFY(accessible->state().hasPopup);
    QVERIFY(accessible->state().focusable);

    // A new colour is told at once.
    ui.button->setColor(Qt::white);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("#FFFFFF, white"));
}

void TestColorButton::screenReaderPressOpensThePalette()
{
    ButtonOnPanel ui;
    QVERIFY(ui.show());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(ui.button);
    QVERIFY(accessible->actionInterface());
    QVERIFY(accessible->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QPointer<ColorPopup> window = ui.button->popup();
    QVERIFY(window);
    QVERIFY(accessible->state().pressed);
    // Qt lists no popup among the application's windows: the palette is found under its
    // button, and leads back to it.
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(window.data());
    const int last = accessible->childCount() - 1;
    QVERIFY(last >= 0);
    QCOMPARE(accessible->child(last), grid);
    QCOMPARE(accessible->indexOfChild(grid), last);
    QCOMPARE(grid->parent(), accessible);
    window->close();
    QTRY_VERIFY(window.isNull());
    QVERIFY(!accessible->state().pressed);
    QCOMPARE(accessible->childCount(), last);
}

void TestColorButton::paletteOpensBelowOrAbove_data()
{
    QTest::addColumn<int>("spaceBelow"); // from the button's bottom to the screen's
    QTest::addColumn<int>("spaceRight"); // from the button's left edge to the screen's right
    QTest::addColumn<bool>("below");
    QTest::addColumn<int>("shiftLeft"); // of the palette against the button's left edge

    const int width = paletteSize().width();
    QTest::newRow("plenty of room") << 300 << 400 << true << 0;
    QTest::newRow("exactly a palette's height") << 144 << 400 << true << 0;
    QTest::newRow("one pixel short") << 143 << 400 << false << 0;
    QTest::newRow("at the very bottom") << 0 << 400 << false << 0;
    QTest::newRow("exactly a palette's width") << 300 << width << true << 0;
    QTest::newRow("one pixel short of the width") << 300 << width - 1 << true << 1;
    QTest::newRow("button reaching past the right edge") << 300 << 30 << true << width - 30;
    QTest::newRow("bottom right corner") << 0 << 42 << false << width - 42;
}

void TestColorButton::paletteOpensBelowOrAbove()
{
    QFETCH(int, spaceBelow);
    QFETCH(int, spaceRight);
    QFETCH(bool, below);
    QFETCH(int, shiftLeft);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The button's bottom edge lies at panel top + 10 + 21, its left edge at panel left + 10.
    ButtonOnPanel ui({42, 21}, QPoint(screen.right() + 1 - spaceRight - 10,
                                      screen.bottom() + 1 - spaceBelow - 31));
    QVERIFY(ui.show());
    const QPoint buttonTopLeft = ui.button->mapToGlobal(QPoint(0, 0));
    QCOMPARE(buttonTopLeft.y() + 21, screen.bottom() + 1 - spaceBelow);
    QCOMPARE(buttonTopLeft.x(), screen.right() + 1 - spaceRight);

    QPointer<ColorPopup> window = ui.open();
    QVERIFY(window);
    const QPoint corner = buttonTopLeft - QPoint(shiftLeft, 0);
    const QRect expected(below ? corner + QPoint(0, 21) : corner - QPoint(0, 144), paletteSize());
    QCOMPARE(window->geometry(), expected);
    QVERIFY(screen.contains(window->geometry()));
    QCOMPARE(window->height(), 144);
    window->close();
}

void TestColorButton::pressedWhileOpen()
{
    ButtonOnPanel ui;
    QVERIFY(ui.show());
    QVERIFY(!ui.button->isPushed());
    QPointer<ColorPopup> window = ui.open();
    QVERIFY(ui.button->isPushed());
    QCOMPARE(Argb(window->selectedColor()), Argb(Qt::black));
    QCOMPARE(window->hotCell(), QPoint(2, 1));
    for (int col = 1; col <= 4; ++col)
        for (int row = 1; row <= 5; ++row)
            QCOMPARE(Argb(window->cellColor({col, row})),
                     Argb(toQColor(ui.button->paletteColors().cell(col, row), window->palette())));
    QVERIFY(window->customColors() == ui.button->customColors());
    // Drawn pressed, as the style draws a button held down.
    QCOMPARE(bevelOutsideContents(ui.button, ui.image()), bevelOutsideContents(ui.button, true));
    window->close();
    QVERIFY(!ui.button->isPushed());
    QTRY_VERIFY(window.isNull());
}

void TestColorButton::customColoursFromDialogStay()
{
    const SeamGuard dialog(ColorPopup::colorDialogRunner(),
                           [](QWidget *, QColor &color, std::array<QColor, 16> &custom) {
                               color = QColor(1, 2, 3);
                               custom[9] = QColor(9, 9, 9); // J = (2, 2)
                               return true;
                           });
    ButtonOnPanel ui;
    QVERIFY(ui.show());
    QSignalSpy changes(ui.button, &ColorButton::colorPicked);
    QPointer<ColorPopup> window = ui.open();
    FWR_FIND_CHILD(QPushButton, other, window, "btnOther");
    QTest::mouseClick(other, Qt::LeftButton);

    QCOMPARE(changes.size(), 1);
    QCOMPARE(Argb(ui.button->color()), Argb(QColor(1, 2, 3)));
    QCOMPARE(ui.button->customColors().cell(2, 2), StoredColor(0x090909));
    QCOMPARE(ui.button->customColors().cell(1, 2), StoredColor(0xFFFFFF));
    QTRY_VERIFY(window.isNull());
}

void TestColorButton::customColoursAreShared_data()
{
    QTest::addColumn<bool>("strip"); // the next palette opens for a strip, else another button
    QTest::newRow("another button") << false;
    QTest::newRow("a strip's palette") << true;
}

// A colour made in one "Other" dialog waits among the custom colours of the next, whichever
// button or strip opens it.
void TestColorButton::customColoursAreShared()
{
    QFETCH(bool, strip);

    std::array<QColor, 16> shown;
    int calls = 0;
    const SeamGuard dialog(ColorPopup::colorDialogRunner(),
                           [&](QWidget *, QColor &, std::array<QColor, 16> &custom) {
                               shown = custom;
                               if (++calls == 1)
                                   custom[9] = QColor(9, 9, 9); // J
                               return true;
                           });
    ButtonOnPanel ui;
    auto *next = new ColorButton(&ui.panel);
    next->setGeometry(60, 10, 42, 21);
    auto *stripStandIn = new QWidget(&ui.panel);
    stripStandIn->setGeometry(10, 40, 100, 10);
    QSignalSpy changed(&CustomColors::shared(), &CustomColors::customColorsChanged);
    QVERIFY(ui.show());

    QPointer<ColorPopup> window = ui.open();
    FWR_FIND_CHILD(QPushButton, other, window, "btnOther");
    QTest::mouseClick(other, Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    QCOMPARE(changed.size(), 1);

    if (strip) {
        window = new ColorPopup(stripStandIn);
        window->popUp(stripStandIn->rect(), Qt::red);
    } else {
        QTest::mouseClick(next, Qt::LeftButton);
        window = next->popup();
    }
    QVERIFY(window);
    FWR_FIND_CHILD(QPushButton, nextOther, window, "btnOther");
    QTest::mouseClick(nextOther, Qt::LeftButton);
    QCOMPARE(calls, 2);
    QCOMPARE(Argb(shown[9]), Argb(QColor(9, 9, 9)));
    QCOMPARE(Argb(shown[8]), Argb(Qt::white));
    QCOMPARE(next->customColors().cell(2, 2), StoredColor(0x090909));
    QCOMPARE(CustomColors::shared().customColors().at(9), QColor(9, 9, 9));
    QTRY_VERIFY(window.isNull());
}

void TestColorButton::customColoursAsAList_data()
{
    QTest::addColumn<QList<QColor>>("given");
    QTest::addColumn<QList<QColor>>("kept");
    QTest::addColumn<int>("changes");

    QList<QColor> numbered;
    for (int i = 0; i < 16; ++i)
        numbered << QColor(i, 2 * i, 3 * i);
    const QList<QColor> white(16, QColor(Qt::white));
    QTest::newRow("sixteen colours") << numbered << numbered << 1;
    QTest::newRow("all white, as before") << white << white << 0;
    QTest::newRow("none: all white") << QList<QColor>() << white << 0;
    QList<QColor> shortList{QColor(1, 2, 3), QColor()};
    QList<QColor> shortKept = white;
    shortKept[0] = QColor(1, 2, 3);
    QTest::newRow("two, one invalid: the rest white") << shortList << shortKept << 1;
    QTest::newRow("past the sixteenth nothing is read")
        << (numbered + QList<QColor>{QColor(Qt::red)}) << numbered << 1;
}

// The list the main window loads at start and saves at close, in letter order A ... P.
void TestColorButton::customColoursAsAList()
{
    QFETCH(QList<QColor>, given);
    QFETCH(QList<QColor>, kept);
    QFETCH(int, changes);

    QSignalSpy changed(&CustomColors::shared(), &CustomColors::customColorsChanged);
    CustomColors::shared().setCustomColors(given);
    QCOMPARE(CustomColors::shared().customColors(), kept);
    QCOMPARE(changed.size(), changes);
    // Letter B is the grid's second column, first row: the dialog's top row is A ... H.
    ColorButton button;
    QCOMPARE(button.customColors().cell(2, 1), toStoredColor(kept[1], button.palette()));
}

void TestColorButton::destroyedWhileOpen()
{
    auto ui = std::make_unique<ButtonOnPanel>();
    QVERIFY(ui->show());
    QPointer<ColorPopup> window = ui->open();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QSignalSpy closing(window.data(), &ColorPopup::closed);
    delete ui->button;
    QVERIFY(window.isNull());
    QCOMPARE(closing.size(), 0);
    ui.reset();
    QCoreApplication::processEvents();
}

void TestColorButton::destroyedWhileTheDialogIsUp_data()
{
    QTest::addColumn<bool>("realDialog"); // else a stand-in answers it
    QTest::addColumn<bool>("confirmed");

    QTest::newRow("stand-in, confirmed") << false << true;
    QTest::newRow("stand-in, cancelled") << false << false;
    QTest::newRow("real dialog") << true << false;
}

// The window closing while the "Other" dialog is up takes the button and its palette along in
// the dialog's event loop; nothing of them may be used once the dialog returns.
void TestColorButton::destroyedWhileTheDialogIsUp()
{
    QFETCH(bool, realDialog);
    QFETCH(bool, confirmed);

    auto ui = std::make_unique<ButtonOnPanel>();
    const auto closeTheWindow = [&] { ui.reset(); };
    std::optional<SeamGuard<bool(QWidget *, QColor &, std::array<QColor, 16> &)>> standIn;
    if (!realDialog) {
        standIn.emplace(ColorPopup::colorDialogRunner(),
                        [&](QWidget *, QColor &color, std::array<QColor, 16> &) {
                            closeTheWindow();
                            color = QColor(1, 2, 3);
                            return confirmed;
                        });
    }
    QVERIFY(ui->show());
    QPointer<ColorPopup> window = ui->open();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTimer whenTheDialogIsUp;
    if (realDialog) {
        // The dialog's own event loop polls for it.
        connect(&whenTheDialogIsUp, &QTimer::timeout, this, [&] {
            if (qobject_cast<QColorDialog *>(QApplication::activeModalWidget())) {
                whenTheDialogIsUp.stop();
                closeTheWindow();
            }
        });
        whenTheDialogIsUp.start(10);
    }
    FWR_FIND_CHILD(QPushButton, other, window, "btnOther");
    QTest::mouseClick(other, Qt::LeftButton);

    QVERIFY(!ui);
    QTRY_VERIFY(window.isNull());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestColorButton::paints_data()
{
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("raised") << false << true;
    QTest::newRow("pressed") << true << true;
    QTest::newRow("disabled") << false << false;
}

void TestColorButton::paints()
{
    QFETCH(bool, pressed);
    QFETCH(bool, enabled);

    ButtonOnPanel ui;
    ui.button->setColor(QColor(0xCC, 0x66, 0x33));
    ui.button->setEnabled(enabled);
    QVERIFY(ui.show());
    QPointer<ColorPopup> window = pressed ? ui.open() : nullptr;
    const QImage image = ui.image();
    if (window)
        window->close();

    // The style's own bevel, as it draws a push button in the same state.
    QCOMPARE(bevelOutsideContents(ui.button, image), bevelOutsideContents(ui.button, pressed));

    // Inside the contents: the swatch, outlined in the text colour, then a separator and the
    // arrow at the right.
    const QPalette &pal = ui.button->palette();
    const Argb outline(pal.color(QPalette::Active, QPalette::WindowText));
    const Argb swatch(QColor(0xCC, 0x66, 0x33));
    const QRect contents = contentsRect(ui.button, pressed);
    const int middle = contents.center().y();
    QCOMPARE(Argb(image.pixelColor(contents.left() + 2, middle)), outline);
    QCOMPARE(Argb(image.pixelColor(contents.left() + 4, middle)), swatch);
    QCOMPARE(Argb(image.pixelColor(contents.center().x() - 4, contents.top() + 3)), swatch);
    int separator = -1;
    for (int x = contents.left() + 4; x <= contents.right() && separator < 0; ++x) {
        if (Argb(image.pixelColor(x, middle)) == Argb(pal.color(QPalette::Dark)) &&
            Argb(image.pixelColor(x + 1, middle)) == Argb(pal.color(QPalette::Light)))
            separator = x;
    }
    QVERIFY(separator > contents.center().x());
    // The arrow right of the separator has pixels of its own.
    const QColor face = image.pixelColor(contents.right() - 1, contents.top());
    int arrowPixels = 0;
    for (int y = contents.top(); y <= contents.bottom(); ++y)
        for (int x = separator + 2; x <= contents.right(); ++x)
            arrowPixels += image.pixelColor(x, y) != face;
    QVERIFY(arrowPixels > 3);
}

QTEST_MAIN(TestColorButton)
#include "tst_colorbutton.moc"
