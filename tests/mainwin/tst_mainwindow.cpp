/*
 * Drives the main window with real keyboard and mouse events and checks what the user gets: where
 * controls sit, hints, accelerators, screen-reader texts, the code in each format and blend, the
 * preview, the length meter and what a restart keeps. QTest calls init before every test function,
 * which gives the run fresh first-run settings in m_run and opens a new MainWindow in m_window.
 * cleanup destroys the window first and then fails the test if m_run recorded any error. Helpers
 * such as setInput, pasteInput, clickOption and chooseFromList reach controls by object name
 * through child(), and fire() turns a Trigger row into the user action it names. Messages the
 * window shows are read back from m_run->messages, and some tests route the colour dialog or the
 * message box through SeamGuard to count, answer or break them.
 */
#include "about/aboutdialog.h"
#include "colorbutton/colorbutton.h"
#include "colorbutton/colorpopup.h"
#include "fade/fade.h"
#include "fade/formatregistry.h"
#include "fade/markupreader.h"
#include "fade/seamguard.h"
#include "mainwin/application.h"
#include "mainwin/choicecombobox.h"
#include "mainwin/decorationcontrols.h"
#include "mainwin/fontcombobox.h"
#include "mainwin/lengthmeter.h"
#include "mainwin/mainwindow.h"
#include "settings/settingskey.h"
#include "tests/support/argb.h"
#include "tests/support/contrast.h"
#include "tests/support/findchild.h"
#include "tests/support/firstrun.h"
#include "tests/support/heardevents.h"
#include "tests/support/layoutcheck.h"
#include "tests/support/rgb.h"
#include "widgets/chatpreview.h"
#include "widgets/colorconvert.h"
#include "widgets/errorbox.h"
#include "widgets/gradientstrip.h"
#include "widgets/markupview.h"
#include "widgets/messagebox.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <qpa/qplatformwindow.h>
#include <stdexcept>

namespace {

// The ways an input that affects the markup can change.
enum class Trigger
{
    StartColorPicked,
    EndColorPicked,
    // Picks black, the end colour a first run already has, so the pick leaves the colour as it
    // was; the triggers rows still expect such a pick to colorize.
    SameEndColorAgain,
    FontChosen,
    SizeBoxLeft,
    IncNameClicked,
    IncSizeClicked,
    IncludeQuoteClicked,
    // Types four letters into the input with key events; the triggers rows read the code as soon
    // as fire returns and expect none, even with AutoColorize on.
    TypedIntoInput,
    // Only the preview's background depends on this colour, so with AutoColorize on the triggers
    // rows still expect no code from it.
    BackColorPicked,
    FormatChosen,
    BlendChosen,
    MergeClicked,
    PlainSpaceClicked,
};

// The ways the user opens a palette and picks a colour in it.
enum class PaletteWay
{
    StartButtonClicked, // a click on "Start fade color", a click on a swatch
    EndButtonKeys,      // Alt+E, Space, an arrow, Enter
    StopDoubleClicked,  // a double click on a stop of the strip, a click on a swatch
};

} // namespace

// Registers the two enums and MarkupFormat with Qt's meta-type system, which QTest::addColumn and
// QFETCH need before they can carry these types in data rows.
Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(PaletteWay)
Q_DECLARE_METATYPE(MarkupFormat)

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs test functions in the order they are declared, so these three run first; init and
    // cleanup, though declared after them, still run around each of them.
    void readAsWordsWrapsTheHtml();
    void animatePlaysThePreview();
    void animatePlaysTheGameChat();
    void init();
    void cleanup();

    void firstStart();
    void controlsKeepTheirPlaces_data();
    void controlsKeepTheirPlaces();
    void layoutFollowsTheWindowSize_data();
    void layoutFollowsTheWindowSize();
    void everyControlStaysWhole_data();
    void everyControlStaysWhole();
    void readableOnADarkPalette();
    void hintFollowsTheMouse_data();
    void hintFollowsTheMouse();
    void commandStatusStaysUntilTheHintChanges();
    void enterKey_data();
    void enterKey();
    void accelerators_data();
    void accelerators();
    void optionAccelerators_data();
    void optionAccelerators();
    void acceleratorThenKeyOpensThePalette_data();
    void acceleratorThenKeyOpensThePalette();
    void openPaletteKeepsItsAccelerators_data();
    void openPaletteKeepsItsAccelerators();
    void tabOrder();
    void screenReaderNames_data();
    void screenReaderNames();
    void previewTellsOnlyWhatChanged_data();
    void previewTellsOnlyWhatChanged();
    void everyFocusableControlIsNamed();
    void colorButtonsTellTheirColor();
    void titlesAsTheFormsGiveThem();

    void colorize_data();
    void colorize();
    void previewLine_data();
    void previewLine();
    void gameChatLook_data();
    void gameChatLook();
    void longPastedTextIsKeptWhole_data();
    void longPastedTextIsKeptWhole();
    void savedTooLongTextSurvivesRestarts();
    void limitCountsCharacters_data();
    void limitCountsCharacters();
    void pastedLinesBecomeOneLine_data();
    void pastedLinesBecomeOneLine();
    void byteOrderMarkFirst_data();
    void byteOrderMarkFirst();
    void caretBlinksOnlyInShortInput_data();
    void caretBlinksOnlyInShortInput();
    void longInputSkipsOptionalShaping_data();
    void longInputSkipsOptionalShaping();
    void emptyInputIsRefused();
    void triggers_data();
    void triggers();
    void emptyInputWithAutoColorize_data();
    void emptyInputWithAutoColorize();
    void pickThatRaisesABoxLeavesNoPalette_data();
    void pickThatRaisesABoxLeavesNoPalette();
    void sizeTextTakesEffectOnLeavingTheBox();
    void sizeMakesNoMarkup_data();
    void sizeMakesNoMarkup();
    void closingFromTheSizeBoxRunsNothing();
    void backgroundColor_data();
    void backgroundColor();
    void copyOfEmptyBoxIsRefused();
    void copyTakesTheEditedText();
    void errorInACommandEndsInTheErrorBox();

    void colourPickedInThePaletteRegenerates();
    void windowNeverSmallerThanTheMinimum();
    void inputsSurviveARestart_data();
    void inputsSurviveARestart();
    void formats_data();
    void formats();
    void codeBoxKeepsItsFormatUntilColorized();
    void previewShowsTheBlend_data();
    void previewShowsTheBlend();
    void newChoicesSurviveARestart();
    void limitBeingTypedSurvivesTheEnd_data();
    void limitBeingTypedSurvivesTheEnd();
    void decorateASelection_data();
    void decorateASelection();
    void decorationsFollowAnEdit();
    void decorationsGreyedOutWhereTheFormatHasNone();
    void decorationsSurviveARestart();
    void quietStart_data();
    void quietStart();
    void storedChoices_data();
    void storedChoices();
    void gradientSurvivesARestart();
    void storedGradient_data();
    void storedGradient();
    void aboutButtonShowsTheAboutWindow();
    void gradientPresetUntilAColorChanges_data();
    void gradientPresetUntilAColorChanges();
    void stepsChosenWithStopsPassThroughThem();
    void stripShowsTheCodesColors_data();
    void stripShowsTheCodesColors();
    void stopsFromTheKeyboardAlone();
    void gradientTagSpacesStopsEvenly();
    void lengthMeter_data();
    void lengthMeter();
    void leastFittingLimitIsOneKeyAway_data();
    void leastFittingLimitIsOneKeyAway();
    void meterKeepsOneLine_data();
    void meterKeepsOneLine();
    void typingColorizes_data();
    void typingColorizes();
    void longTextColorizesOnceTypingPauses();
    void textTooLongWhileTypingAsksNothing();
    void statusBarWhileTyping_data();
    void statusBarWhileTyping();
    void contrastWarning_data();
    void contrastWarning();
    void contrastWarningFollowsTheChatLook();
    void glyphsSharpOnAScaledScreen_data();
    void glyphsSharpOnAScaledScreen();
    void aboutIconSharpOnAScaledScreen();

private:
    // Looks the control up by object name anywhere under the window. qFail marks the current test
    // failed but does not leave the calling function, so this must still return a pointer the
    // caller can use without crashing.
    template<typename T> T *child(const char *name) const
    {
        if (auto *found = m_window->findChild<T *>(QLatin1String(name)))
            return found;
        // A missing control fails this test alone: the rest of it works on a stand-in instead
        // of crashing the whole run.
        QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(QLatin1String(name))), __FILE__,
                     __LINE__);
        // One object per type T, made on the first miss and returned again on every later miss of
        // that type.
        static T *const standIn = new T;
        return standIn;
    }
    void setInput(const QString &text);
    void pasteInput(const QString &text);
    void clickOption(const char *name);
    void clickColorize();
    void chooseFromList(const char *name, const QString &caption);
    void restart();
    void startWithStored(const QStringList &stored);
    void fire(Trigger trigger);
    // The status bar's current message; an empty string when it shows none.
    QString status() const { return child<QStatusBar>("stbMain")->currentMessage(); }
    // The code box read as plain text, so tags come back as the characters a user would copy.
    QString markup() const { return child<MarkupView>("memHTML")->toPlainText(); }
    QString decorationsInCode() const;
    QString decorationsInPreview() const;
    void chooseFormat(const char *name);
    void selectInput(int from, int count);
    void hover(QWidget *widget, QPoint pos = {});

    // Optional so init can build a fresh one for each test and cleanup can destroy it; tests read
    // the messages and errors it collects through it.
    std::optional<TestSupport::FirstRun> m_run;
    // Owned through a unique_ptr so restart and the survival tests can destroy the window, which
    // saves its settings, and build a new one on the same settings.
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindow::init()
{
    // Every window starts as on a first run, with settings of its own.
    m_run.emplace();
    QVERIFY(m_run->isValid());
    // The window is built only once the settings run exists, so it reads first-run settings.
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    // Waiting for an active window lets focus checks, such as the input having the focus in
    // firstStart, hold from the first line of a test.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestMainWindow::cleanup()
{
    // The window goes first: anything it saves or reports while it is torn down must reach m_run
    // before the errors are read.
    m_window.reset();
    // Copied out, because resetting m_run on the next line destroys the list.
    const QStringList errors = m_run->errors;
    m_run.reset();
    // Compared last, because a failing QCOMPARE returns at once; earlier, it would skip the
    // teardown above and leave the window and settings to the next test.
    QCOMPARE(errors, QStringList());
}

void TestMainWindow::setInput(const QString &text)
{
    auto *input = child<QLineEdit>("edInput");
    input->setFocus();
    // Ctrl+A selects the whole text, so the first character typed replaces it.
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    // With nothing to type, Delete clears the selected text instead.
    if (text.isEmpty())
        QTest::keyClick(input, Qt::Key_Delete);
    // Walks the text by characters, not by UTF-16 units, so each key event carries a whole
    // character.
    for (qsizetype pos = 0; pos < text.size();) {
        // A high surrogate followed by a low one is one character: for an emoji such as the folded
        // hands, both units go into a single key event and the box never sees half a character.
        const qsizetype units =
            text[pos].isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate()
                ? 2
                : 1;
        const QString ch = text.sliced(pos, units);
        pos += units;
        // Line breaks reach the box only by pasting.
        if (ch.front().category() == QChar::Other_Control) {
            // Control characters such as a line break are inserted directly, since no key event
            // types them into a line edit.
            input->insert(ch);
            continue;
        }
        // Key events carry any character, also those no key of the test keyboard has.
        QTest::sendKeyEvent(QTest::Press, input, Qt::Key_unknown, ch, Qt::NoModifier);
        // Press and release both carry the text, as a real key does, so the box handles the press
        // as a typed character.
        QTest::sendKeyEvent(QTest::Release, input, Qt::Key_unknown, ch, Qt::NoModifier);
    }
    // Fails if the box filtered or changed anything that was typed.
    QCOMPARE(input->text(), text);
}

void TestMainWindow::pasteInput(const QString &text)
{
    // Goes through the clipboard and Ctrl+V, so the box's paste handling applies, as it must for
    // pasted line breaks and for texts longer than the window colorizes.
    QGuiApplication::clipboard()->setText(text);
    auto *input = child<QLineEdit>("edInput");
    input->setFocus();
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    // QVERIFY rather than QCOMPARE: on a mismatch QCOMPARE would print both strings, which here
    // can run to millions of characters.
    QVERIFY(input->text() == text);
}

void TestMainWindow::clickOption(const char *name)
{
    auto *option = child<QCheckBox>(name);
    // Clicks 7 px in from the left at half height, near the box's indicator, rather than at the
    // centre of a box that may be wider than its text.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(7, option->height() / 2));
}

void TestMainWindow::clickColorize()
{
    QTest::mouseClick(child<QPushButton>("btnGenerate"), Qt::LeftButton);
}

// Opens the list from the keyboard and clicks the entry. (A list opened with the mouse ignores
// a release that comes as quickly as the second click of a double click, on a timer of Qt's
// own that a test could only wait out.)
void TestMainWindow::chooseFromList(const char *name, const QString &caption)
{
    auto *list = child<ChoiceComboBox>(name);
    const int row = list->findText(caption);
    // findText gives -1 when no entry has the caption; the caption is then the failure message.
    QVERIFY2(row >= 0, qPrintable(caption));
    list->setFocus(Qt::MouseFocusReason);
    // Alt+Down opens the list's popup from the keyboard.
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView *view = list->view();
    QTRY_VERIFY(view->isVisible());
    // The entry's rectangle clipped to the viewport, so the click lands on the visible part of a
    // row that is partly scrolled out.
    const QPoint entry =
        (view->visualRect(view->model()->index(row, 0)) & view->viewport()->rect()).center();
    // The pointer moves onto the entry before clicking, as a real mouse does.
    QTest::mouseMove(view->viewport(), entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry);
    // The popup closes once the click has chosen the entry; the caption check then confirms which
    // one.
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(list->currentText(), caption);
}

// Closes the window, saving its settings, and opens it again.
void TestMainWindow::restart()
{
    // close returns false when the window refuses to close, which fails the restart before the
    // window is destroyed.
    QVERIFY(m_window->close());
    m_window.reset();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    // Exposed rather than active: the checks after a restart read settings and controls, not the
    // focus.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// Opens the window on a settings file that holds only these "name=value" lines.
void TestMainWindow::startWithStored(const QStringList &stored)
{
    // The old window goes first: it saves when destroyed, and afterwards that save would overwrite
    // the file written below.
    m_window.reset();
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                           QStringLiteral("Brisklane"), QStringLiteral("Fadewright"));
        // Clears whatever the first-run settings hold, so only the listed keys are present.
        settings.clear();
        for (const QString &value : stored)
            settings.setValue(value.section(u'=', 0, 0), value.section(u'=', 1));
        // Written out before the new window reads the settings.
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    // Messages from earlier windows are dropped, so the test sees only what the new window shows
    // while it starts.
    m_run->messages.clear();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestMainWindow::hover(QWidget *widget, QPoint pos)
{
    // A null point means the widget's centre; since QPoint(0, 0) is also null, callers that want a
    // corner pass a point such as (3, 3).
    QTest::mouseMove(widget, pos.isNull() ? widget->rect().center() : pos);
}

void TestMainWindow::fire(Trigger trigger)
{
    // Each case performs the user action its Trigger names, through the control's own pick or
    // through real input events, so the window reacts as it would to the user.
    switch (trigger) {
    case Trigger::StartColorPicked:
        // Blue, not the red a first run starts with, so the pick is a change.
        child<ColorButton>("btnStart")->pickColor(Qt::blue);
        break;
    case Trigger::EndColorPicked:
        // A colour other than the black end a first run has, so the pick is a change.
        child<ColorButton>("btnEnd")->pickColor(QColor(0x80, 0x00, 0x80));
        break;
    case Trigger::SameEndColorAgain:
        child<ColorButton>("btnEnd")->pickColor(Qt::black);
        break;
    case Trigger::FontChosen: {
        auto *fonts = child<FontComboBox>("fcbFonts");
        fonts->setFocus();
        // Down on the focused font list chooses its next entry, a different font from the first
        // one a first start shows.
        QTest::keyClick(fonts, Qt::Key_Down);
        break;
    }
    case Trigger::SizeBoxLeft: {
        auto *size = child<QLineEdit>("edSize");
        // The click gives the size box the focus and Tab takes it away; leaving the box is the
        // action under test, and both focus checks show that each step happened.
        QTest::mouseClick(size, Qt::LeftButton);
        QVERIFY(size->hasFocus());
        QTest::keyClick(size, Qt::Key_Tab);
        QVERIFY(!size->hasFocus());
        break;
    }
    case Trigger::IncNameClicked:
        clickOption("ckbIncName");
        break;
    case Trigger::IncSizeClicked:
        clickOption("ckbIncSize");
        break;
    case Trigger::IncludeQuoteClicked:
        clickOption("ckbIncludeQuote");
        break;
    case Trigger::TypedIntoInput:
        QTest::keyClicks(child<QLineEdit>("edInput"), QStringLiteral("more"));
        break;
    case Trigger::BackColorPicked:
        // A grey, not the first-run white background.
        child<ColorButton>("btnBack")->pickColor(QColor(0x80, 0x80, 0x80));
        break;
    case Trigger::FormatChosen:
    case Trigger::BlendChosen: {
        // The next entry, each time.
        auto *list = child<QComboBox>(trigger == Trigger::FormatChosen ? "cbxFormat" : "cbxBlend");
        list->setFocus();
        // On a focused combo box, Down chooses the next entry directly, without opening the popup.
        QTest::keyClick(list, Qt::Key_Down);
        break;
    }
    case Trigger::MergeClicked:
        clickOption("ckbMerge");
        break;
    case Trigger::PlainSpaceClicked:
        clickOption("ckbPlainSpace");
        break;
    }
}

void TestMainWindow::firstStart()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("fmMain"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Fadewright"));
    // The size a first start opens at; the layout tests measure their growth from it.
    QCOMPARE(m_window->size(), QSize(610, 472));
    const QRect screen = m_window->screen()->availableGeometry();
    // The window frame is centred on the screen's available area, to within 8 px across and 30 px
    // down.
    QVERIFY(qAbs(m_window->frameGeometry().center().x() - screen.center().x()) <= 8);
    QVERIFY(qAbs(m_window->frameGeometry().center().y() - screen.center().y()) <= 30);
    QVERIFY(!m_window->windowIcon().isNull());

    auto *input = child<QLineEdit>("edInput");
    QCOMPARE(input->text(), QStringLiteral("<Type your text here>"));
    QVERIFY(input->hasFocus());
    // The whole placeholder is selected, so the first key the user types replaces it.
    QCOMPARE(input->selectedText(), input->text());
    QCOMPARE(child<ColorButton>("btnStart")->color(), QColor(Qt::red));
    QCOMPARE(child<ColorButton>("btnEnd")->color(), QColor(Qt::black));
    QCOMPARE(child<ColorButton>("btnBack")->color(), QColor(Qt::white));
    QCOMPARE(child<QLineEdit>("edSize")->text(), QStringLiteral("1"));
    for (const char *name : {"ckbIncName", "ckbIncSize", "ckbIncludeQuote", "ckbAutoColorize"})
        QVERIFY2(child<QCheckBox>(name)->isChecked(), name);
    auto *fonts = child<FontComboBox>("fcbFonts");
    QCOMPARE(fonts->currentIndex(), 0);
    // The font name the window reports is the first entry's caption.
    QCOMPARE(fonts->fontName(), fonts->itemText(0));
    // Untouched, the window writes the classic markup.
    QCOMPARE(child<ChoiceComboBox>("cbxFormat")->choice(), QStringLiteral("font"));
    QCOMPARE(child<ChoiceComboBox>("cbxBlend")->choice(), QStringLiteral("steps"));
    QVERIFY(!child<QCheckBox>("ckbMerge")->isChecked());
    QVERIFY(!child<QCheckBox>("ckbPlainSpace")->isChecked());
    // The title is rich text: the underlined H marks the letter that Alt+H uses to reach the code
    // box.
    QCOMPARE(child<QLabel>("pnlHTMLLabel")->text(), QStringLiteral("<u>H</u>TML code"));
    QVERIFY(markup().isEmpty());
    QVERIFY(child<QTextEdit>("rePreview")->toPlainText().isEmpty());
    // The preview's font is set in pixels, 40 px, not points.
    QCOMPARE(child<QTextEdit>("rePreview")->font().pixelSize(), 40);
    QCOMPARE(status(), QString());
    // A first start shows the user no message.
    QCOMPARE(m_run->messages, QStringList());
}

void TestMainWindow::controlsKeepTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    // In the window, at its first size; a width of 0 follows the text (the code box's title
    // no longer runs on under the lists beside it).
    QTest::addColumn<QRect>("place");

    // Each row is named after its control's object name, so a failing row names its control.
    const auto row = [](const char *name, QRect place) { QTest::newRow(name) << name << place; };
    // Rectangles are x, y, width and height in the window's coordinates at the first size, 610 x
    // 472.
    row("pnlInputs", {0, 0, 450, 453});
    row("pnlInput", {0, 0, 450, 62});
    row("lblInput", {9, 10, 46, 13});
    row("edInput", {9, 28, 432, 21});
    row("ckbMerge", {190, 8, 119, 17});
    row("ckbPlainSpace", {321, 8, 120, 17});
    // The strip has a row of its own over the preview, as wide as the preview.
    row("pnlHTML", {0, 62, 450, 256});
    row("pnlHTMLLabel", {9, 71, 0, 19});
    // The code box gives 5 px to the row of the code's length, which holds the options of how
    // the code is written ("Several lines", "Read as words").
    row("memHTML", {9, 90, 432, 175});
    row("ckbReadAsWords", {342, 292, 99, 17});
    row("lblFormat", {153, 71, 35, 13});
    row("cbxFormat", {192, 67, 138, 20});
    row("lblBlend", {343, 71, 29, 13});
    row("cbxBlend", {376, 67, 65, 20});
    row("pnlPreview", {0, 318, 450, 135});
    row("pnlPreviewLabel", {9, 327, 0, 19});
    row("ckbGameChat", {339, 328, 102, 17});
    // The saved gradients' button ends the strip's row.
    row("gstFade", {9, 346, 403, 26});
    row("btnSavedGradients", {416, 346, 25, 26});
    row("rePreview", {9, 372, 432, 72});
    row("pnlFade", {450, 0, 160, 453});
    row("lblStartfade", {458, 12, 75, 13});
    row("btnStart", {559, 8, 42, 21});
    row("lblFadeEnd", {458, 41, 71, 13});
    row("btnEnd", {559, 37, 42, 21});
    row("lblBackground", {458, 70, 86, 13});
    row("btnBack", {559, 66, 42, 21});
    row("lblFontName", {458, 119, 55, 13});
    row("fcbFonts", {458, 137, 144, 20});
    row("lblFontSize", {458, 169, 47, 13});
    row("edSize", {567, 165, 35, 21});
    row("btnGenerate", {458, 194, 144, 25});
    row("btbCopy", {458, 227, 144, 25});
    row("btbHelp", {458, 260, 144, 25});
    row("grbOptions", {458, 293, 144, 124});
    row("ckbIncName", {470, 314, 124, 17});
    row("ckbIncSize", {470, 339, 124, 17});
    row("ckbIncludeQuote", {470, 364, 124, 17});
    row("ckbAutoColorize", {470, 389, 124, 17});
    row("stbMain", {0, 453, 610, 19});
}

void TestMainWindow::controlsKeepTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);

    // The expected places hold only at the first size, which the window must have here.
    QCOMPARE(m_window->size(), QSize(610, 472));
    FWR_FIND_CHILD(QWidget, control, m_window.get(), name);
    // The control's rectangle mapped into window coordinates, whatever its parent.
    const QRect shown = TestSupport::rectIn(control, m_window.get());
    // For a title given width 0 the expected width is the larger of its shown width and the width
    // its text asks for: a title shown 70 px wide whose text needs 80 px is expected at 80, so a
    // clipped title fails.
    if (place.width() == 0)
        place.setWidth(std::max(shown.width(), control->sizeHint().width()));
    // edgesApart is given a margin of 2 and returns an empty text when the rectangles agree; any
    // text it returns is the failure message.
    const QByteArray apart = TestSupport::edgesApart(shown, place, 2);
    QVERIFY2(apart.isEmpty(), apart.constData());
}

void TestMainWindow::layoutFollowsTheWindowSize_data()
{
    QTest::addColumn<QSize>("size");

    // Each row is a size to resize to; every expected rectangle is computed from the first size,
    // 610 x 472.
    QTest::newRow("first size") << QSize(610, 472);
    QTest::newRow("100 wider") << QSize(710, 472);
    QTest::newRow("100 taller") << QSize(610, 572);
    QTest::newRow("large") << QSize(1200, 900);
}

void TestMainWindow::layoutFollowsTheWindowSize()
{
    QFETCH(QSize, size);
    m_window->resize(size);
    QTRY_COMPARE(m_window->size(), size);

    // The growth over the first size: for 710 x 472 it is 100 across and 0 down, so the settings
    // column moves to x 550 and the left side widens to 550.
    const int gainedWidth = size.width() - 610;
    const int gainedHeight = size.height() - 472;
    QCOMPARE(child<QWidget>("pnlFade")->geometry(),
             QRect(450 + gainedWidth, 0, 160, 453 + gainedHeight));
    // The status bar spans the whole width, 19 px high at the bottom, below the grown panels.
    QCOMPARE(child<QWidget>("stbMain")->geometry(), QRect(0, 453 + gainedHeight, size.width(), 19));
    auto *strip = child<QWidget>("pnlInput");
    QCOMPARE(strip->geometry(), QRect(0, 0, 450 + gainedWidth, 62));
    // These geometries are in each control's parent: the input keeps 9 px margins in its strip, so
    // at 710 wide it is 550 - 18 = 532 px wide.
    QCOMPARE(child<QLineEdit>("edInput")->geometry(), QRect(9, 28, strip->width() - 18, 21));
    QCOMPARE(child<QWidget>("pnlPreview")->geometry(),
             QRect(0, 318 + gainedHeight, 450 + gainedWidth, 135));
    // The code box takes all of the growth, in both directions; the rows above and below it keep
    // their heights.
    QCOMPARE(child<QWidget>("memHTML")->geometry(),
             QRect(9, 28, 432 + gainedWidth, 175 + gainedHeight));
    // The strip and its saved gradients' button are as wide as the preview under them, not the
    // column of colours.
    QCOMPARE(child<QWidget>("gstFade")->geometry(), QRect(9, 28, 403 + gainedWidth, 26));
    // 440 is the input's right edge at the first size, 9 + 432 - 1, so the button ends flush with
    // the preview and the input above it.
    QCOMPARE(child<QWidget>("btnSavedGradients")->geometry().right(), 440 + gainedWidth);
    QCOMPARE(child<QWidget>("rePreview")->geometry(), QRect(9, 54, 432 + gainedWidth, 72));
    QCOMPARE(child<QWidget>("ckbGameChat")->geometry().right(), 440 + gainedWidth);
    QCOMPARE(child<QWidget>("btnGenerate")->geometry(), QRect(8, 194, 144, 25));

    // The new controls stay in the title rows above the boxes, at their right ends while there
    // is room, and never over a title.
    const int inputTitleEnd = child<QWidget>("lblInput")->geometry().right();
    const int codeTitleEnd = 9 + child<QLabel>("pnlHTMLLabel")->sizeHint().width();
    const QRect merge = child<QWidget>("ckbMerge")->geometry();
    const QRect plain = child<QWidget>("ckbPlainSpace")->geometry();
    const QRect format = child<QWidget>("lblFormat")->geometry();
    const QRect blend = child<QWidget>("cbxBlend")->geometry();
    // Each sits inside a title row, between y 4 and y 27, above the boxes that start at y 28.
    for (const QRect &control : {merge, plain, format, blend}) {
        QVERIFY(control.top() >= 4);
        QVERIFY(control.bottom() < 28);
    }
    // Merge starts right of the input's title and ends before Plain spaces begins, so neither
    // covers the other or the title.
    QVERIFY(merge.left() > inputTitleEnd);
    QVERIFY(merge.right() < plain.left());
    // The code title's end is taken from its size hint, so the format label never covers any of
    // the title's text.
    QVERIFY(format.left() > codeTitleEnd);
    // "Read as words" ends the row of the code's length, under the code box.
    const QRect codeBox = child<QWidget>("memHTML")->geometry();
    const QRect words = child<QWidget>("ckbReadAsWords")->geometry();
    // The option sits below the code box and ends at the box's right edge.
    QVERIFY(words.top() > codeBox.bottom());
    QCOMPARE(words.right(), codeBox.right());
    if (size.width() >= 610) {
        QCOMPARE(plain.right(), child<QWidget>("edInput")->geometry().right());
        QCOMPARE(blend.right(), codeBox.right());
    }
}

void TestMainWindow::everyControlStaysWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("fontScale");

    // Every size is tried with the window's font as it is and with its pixel size raised by half.
    for (const qreal scale : {1.0, 1.5}) {
        // A suffix for the row name, empty for the unscaled rows.
        const QByteArray font = scale == 1.0 ? "" : ", text 1.5 times as large";
        QTest::newRow("first size" + font) << QSize(610, 472) << scale;
        QTest::newRow("a little narrower" + font) << QSize(560, 472) << scale;
        QTest::newRow("narrow" + font) << QSize(450, 380) << scale;
        QTest::newRow("small" + font) << QSize(300, 330) << scale;
        // 0 x 0 is raised to the window's minimum size before resizing, so this row checks the
        // smallest window there is.
        QTest::newRow("the minimum" + font) << QSize(0, 0) << scale;
        QTest::newRow("large" + font) << QSize(1200, 900) << scale;
    }
}

void TestMainWindow::everyControlStaysWhole()
{
    QFETCH(QSize, size);
    QFETCH(qreal, fontScale);

    QFont font = m_window->font();
    // A 13 px font becomes qRound(19.5) = 20 px at the larger scale.
    font.setPixelSize(qRound(font.pixelSize() * fontScale));
    m_window->setFont(font);
    // expandedTo keeps the request at or above the minimum, so every row asks for a size the
    // window can take.
    m_window->resize(size.expandedTo(m_window->minimumSize()));
    // The wrapped title rows settle in a second round of layout.
    QStringList problems;
    // problems is assigned on every retry, so the failure message lists what the last try found.
    QTRY_VERIFY2((problems = TestSupport::layoutProblems(m_window.get())).isEmpty(),
                 qPrintable(problems.join(QStringLiteral("; "))));
    // The lists and options are still there to be found and used.
    for (const char *name : {"cbxFormat", "cbxBlend", "ckbMerge", "ckbPlainSpace"})
        QVERIFY2(child<QWidget>(name)->isVisible(), name);
}

void TestMainWindow::readableOnADarkPalette()
{
    // The palette is saved first, and the scope guard puts it back when the function returns, also
    // after a failed check, so later tests get the usual palette.
    const QPalette previous = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(previous); });
    QApplication::setPalette(TestSupport::darkPalette());
    setInput(QStringLiteral("Dark"));
    clickColorize();
    // The helper names each text whose contrast with its background it finds too low; the joined
    // names are the failure message.
    const QStringList problems = TestSupport::lowContrastTexts(m_window.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

void TestMainWindow::hintFollowsTheMouse_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");

    const QString quote = QStringLiteral("\"");
    QTest::newRow("input") << "edInput"
                           << "Text you want to colorize.";
    QTest::newRow("HTML box") << "memHTML"
                              << "The HTML-code to paste in your documents.";
    QTest::newRow("preview") << "rePreview"
                             << "Preview of the generated fontfade.";
    QTest::newRow("start") << "btnStart"
                           << "Color for start of fade.";
    QTest::newRow("end") << "btnEnd"
                         << "Color to end fade with.";
    QTest::newRow("back") << "btnBack"
                          << "Backgroundcolor in Fade preview.";
    QTest::newRow("fonts") << "fcbFonts"
                           << "Font used for text-fade.";
    QTest::newRow("size") << "edSize"
                          << "Size of font.";
    QTest::newRow("colorize") << "btnGenerate"
                              << "Generate HTML-code & update preview.";
    QTest::newRow("about") << "btbHelp"
                           << "Information about Fadewright.";
    QTest::newRow("include name") << "ckbIncName"
                                  << "Include fontname when generating HTML-code.";
    QTest::newRow("include size") << "ckbIncSize"
                                  << "Include fontsize when generating HTML-code.";
    QTest::newRow("quotes") << "ckbIncludeQuote"
                            << "Generate the " + quote +
                                   " (quotation mark) around the hexadecimal colorcode.";
    QTest::newRow("auto") << "ckbAutoColorize"
                          << "Update the HTML-code when changing affected controls.";
    QTest::newRow("merge") << "ckbMerge"
                           << "One tag for consecutive characters of the same color: shorter "
                              "code, the same fade.";
    QTest::newRow("plain spaces")
        << "ckbPlainSpace"
        << "No color of their own for spaces: shorter code, the same fade.";
    QTest::newRow("format") << "cbxFormat"
                            << "Where the code goes: a web page, a forum post or game chat.";
    QTest::newRow("blend") << "cbxBlend"
                           << "How the colors between start and end are found.";
    // Rows with an empty hint expect the bar to be cleared over a control that has no hint of its
    // own.
    QTest::newRow("label") << "lblStartfade"
                           << "";
    QTest::newRow("size label") << "lblFontSize"
                                << "";
    QTest::newRow("button panel") << "pnlFade"
                                  << "";
    QTest::newRow("input strip") << "pnlInput"
                                 << "";
    QTest::newRow("preview title") << "pnlPreviewLabel"
                                   << "";
    QTest::newRow("options box") << "grbOptions"
                                 << "";
    QTest::newRow("status bar") << "stbMain"
                                << "";
}

void TestMainWindow::hintFollowsTheMouse()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);

    // A known message first, so an empty-hint row proves the bar was cleared rather than never
    // set.
    auto *copy = child<QWidget>("btbCopy");
    hover(copy);
    QTRY_COMPARE(status(), QStringLiteral("Copy HTML-code to Clipboard."));

    auto *target = child<QWidget>(qPrintable(control));
    // Panels and the group box are hovered in a corner free of other controls.
    const bool container = control.startsWith("pnl") || control.startsWith("grb");
    // (3, height - 3) is 3 px in from the bottom-left corner; other controls get the default,
    // their centre.
    hover(target, container ? QPoint(3, target->height() - 3) : QPoint());
    // Retried, as the hint arrives through the hover events the move causes.
    QTRY_COMPARE(status(), hint);
}

void TestMainWindow::commandStatusStaysUntilTheHintChanges()
{
    // The mouse rests on a label, which has no hint, so nothing replaces the message the command
    // writes.
    hover(child<QWidget>("lblInput"));
    setInput(QStringLiteral("Hi"));
    // Return in the input colorizes, which writes the finish message.
    QTest::keyClick(child<QLineEdit>("edInput"), Qt::Key_Return);
    const QString finished = QStringLiteral("Finish! \"Hi\"-fade Generated");
    QCOMPARE(status(), finished);

    // From a label to a panel and another label: still no hint, so the text stays.
    hover(child<QWidget>("pnlInput"), QPoint(3, 3));
    // After the panel's corner, the mouse moves on to another label, again without a hint.
    hover(child<QWidget>("lblStartfade"));
    QTRY_VERIFY2(child<QWidget>("lblStartfade")->underMouse(), "the mouse has entered the label");
    // The hint settles in a queued call once the crossing events have passed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // The finish message outlives both crossings, since neither control had a hint to show.
    QCOMPARE(status(), finished);

    // Only a control with a hint of its own replaces the command's message.
    hover(child<QWidget>("btbCopy"));
    QTRY_COMPARE(status(), QStringLiteral("Copy HTML-code to Clipboard."));
}

void TestMainWindow::enterKey_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("colorizes");

    QTest::newRow("input box") << "edInput" << true;
    QTest::newRow("size box") << "edSize" << true;
    QTest::newRow("font box") << "fcbFonts" << true;
    QTest::newRow("option") << "ckbIncludeQuote" << true;
    QTest::newRow("length option") << "ckbMerge" << true;
    QTest::newRow("format list") << "cbxFormat" << true;
    // The code box is multi-line: Return there types a line break instead of colorizing.
    QTest::newRow("HTML box") << "memHTML" << false;
    QTest::newRow("start colour button") << "btnStart" << false;
    QTest::newRow("copy button") << "btbCopy" << false;
}

void TestMainWindow::enterKey()
{
    QFETCH(QString, control);
    QFETCH(bool, colorizes);

    // Only the explicit command counts here.
    clickOption("ckbAutoColorize");
    // With AutoColorize turned off by the click above, only the Return key can produce code here.
    setInput(QStringLiteral("Enter"));
    auto *target = child<QWidget>(qPrintable(control));
    // The focus comes by Tab, as when the user tabs into the control.
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());

    QTest::keyClick(target, Qt::Key_Return);
    // Any popup the key opened is closed, so it cannot take the input during the checks.
    if (auto *popup = QApplication::activePopupWidget())
        popup->close();
    // The first letter of "Enter" followed by a closing FONT tag shows the text was colorized.
    QCOMPARE(markup().contains(QLatin1String(">E</FONT>")), colorizes);
    QCOMPARE(status().startsWith(QLatin1String("Finish!")), colorizes);
    // Into the empty code box, Return typed only its line break.
    if (control == QLatin1String("memHTML"))
        QCOMPARE(markup(), QStringLiteral("\n"));
    // Return clicks the focused copy button while the code box is empty, so its refusal is the one
    // message.
    if (control == QLatin1String("btbCopy"))
        QCOMPARE(m_run->messages, QStringList{"Nothing to Copy!"});
}

void TestMainWindow::accelerators_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("Alt+I input text") << int(Qt::Key_I) << "edInput" << QStringList();
    QTest::newRow("Alt+H hidden HTML label") << int(Qt::Key_H) << "memHTML" << QStringList();
    QTest::newRow("Alt+S start colour") << int(Qt::Key_S) << "btnStart" << QStringList();
    QTest::newRow("Alt+E end colour") << int(Qt::Key_E) << "btnEnd" << QStringList();
    QTest::newRow("Alt+B background colour") << int(Qt::Key_B) << "btnBack" << QStringList();
    QTest::newRow("Alt+N font name") << int(Qt::Key_N) << "fcbFonts" << QStringList();
    QTest::newRow("Alt+Z font size, not colorize") << int(Qt::Key_Z) << "edSize" << QStringList();
    QTest::newRow("Alt+O options") << int(Qt::Key_O) << "ckbIncName" << QStringList();
    QTest::newRow("Alt+R format") << int(Qt::Key_R) << "cbxFormat" << QStringList();
    QTest::newRow("Alt+L blend") << int(Qt::Key_L) << "cbxBlend" << QStringList();
    // Alt+C clicks Copy without taking the focus, which stays on the preview; with no code yet,
    // the click shows the refusal.
    QTest::newRow("Alt+C clicks copy")
        << int(Qt::Key_C) << "rePreview" << QStringList{"Nothing to Copy!"};
}

void TestMainWindow::accelerators()
{
    QFETCH(int, key);
    QFETCH(QString, focused);
    QFETCH(QStringList, messages);

    // The three colour buttons, checked below for an accelerator that pressed them instead of only
    // focusing them.
    const QList<ColorButton *> colorButtons = m_window->findChildren<ColorButton *>();
    QCOMPARE(colorButtons.size(), 3);

    // The preview holds the focus first, a control none of these accelerators targets, so a focus
    // change is the accelerator's work.
    child<QTextEdit>("rePreview")->setFocus();
    // Sent to the window, as a key pressed anywhere in it.
    QTest::keyClick(m_window.get(), Qt::Key(key), Qt::AltModifier);
    // A button that is clicked goes down at once and comes up a moment later.
    for (const ColorButton *button : colorButtons)
        QVERIFY2(!button->isDown(), qPrintable(button->objectName()));
    // Retried, as the focus may move only after the key has been handled.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
    // Retried too, as a message may come only once the event loop runs.
    QTRY_COMPARE(m_run->messages, messages);
    // No colour button opened its palette: an accelerator only focuses it.
    for (const ColorButton *button : colorButtons)
        QVERIFY2(!button->popup(), qPrintable(button->objectName()));
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    // No accelerator colorizes.
    QVERIFY(markup().isEmpty());
}

void TestMainWindow::optionAccelerators_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("key");
    // The option that had the focus last, before the focus went elsewhere.
    QTest::addColumn<QString>("focusedBefore");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("toggles");

    // An empty focusedBefore means no option had the focus before.
    QTest::newRow("Alt+M merge") << "HTML FONT" << int(Qt::Key_M) << ""
                                 << "ckbMerge" << true;
    QTest::newRow("Alt+P plain spaces") << "HTML FONT" << int(Qt::Key_P) << ""
                                        << "ckbPlainSpace" << true;
    // Alt+O goes to the first option even when another option was the last to have the focus.
    QTest::newRow("Alt+O after the last option")
        << "HTML FONT" << int(Qt::Key_O) << "ckbAutoColorize"
        << "ckbIncName" << false;
    // The same with BBCode selected and the size option last focused.
    QTest::newRow("Alt+O after the size option") << "BBCode" << int(Qt::Key_O) << "ckbIncSize"
                                                 << "ckbIncName" << false;
    // JSON has no face, size or quotes: the first option that can be used.
    QTest::newRow("Alt+O, the first options greyed out")
        << "JSON" << int(Qt::Key_O) << "ckbAutoColorize"
        << "ckbAutoColorize" << false;
}

void TestMainWindow::optionAccelerators()
{
    QFETCH(QString, format);
    QFETCH(int, key);
    QFETCH(QString, focusedBefore);
    QFETCH(QString, focused);
    QFETCH(bool, toggles);

    // The format decides which options are enabled, and so which one Alt+O reaches.
    chooseFromList("cbxFormat", format);
    // An option gets the focus and then loses it to the preview, to check that Alt+O does not go
    // back to it.
    if (!focusedBefore.isEmpty())
        child<QWidget>(qPrintable(focusedBefore))->setFocus(Qt::TabFocusReason);
    child<QTextEdit>("rePreview")->setFocus();
    auto *option = child<QCheckBox>(qPrintable(focused));
    // The state before the key, to tell a toggle from a focus alone.
    const bool wasChecked = option->isChecked();

    QTest::keyClick(m_window.get(), Qt::Key(key), Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), option);
    // Alt+M and Alt+P focus their option and toggle it; Alt+O only focuses.
    QTRY_COMPARE(option->isChecked(), toggles ? !wasChecked : wasChecked);
    // No accelerator here shows a message.
    QCOMPARE(m_run->messages, QStringList());
}

void TestMainWindow::acceleratorThenKeyOpensThePalette_data()
{
    QTest::addColumn<int>("accelerator");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");

    // Space, Return and the keypad's Enter each open the palette of a focused colour button.
    QTest::newRow("Alt+S, Space") << int(Qt::Key_S) << int(Qt::Key_Space) << "btnStart";
    QTest::newRow("Alt+E, Return") << int(Qt::Key_E) << int(Qt::Key_Return) << "btnEnd";
    QTest::newRow("Alt+B, keypad Enter") << int(Qt::Key_B) << int(Qt::Key_Enter) << "btnBack";
}

void TestMainWindow::acceleratorThenKeyOpensThePalette()
{
    QFETCH(int, accelerator);
    QFETCH(int, key);
    QFETCH(QString, button);

    // child takes a C string, so the object name goes through Latin-1.
    auto *colorButton = child<ColorButton>(button.toLatin1().constData());
    QTest::keyClick(m_window.get(), Qt::Key(accelerator), Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), colorButton);
    // The key goes to the button the accelerator focused, as the user's next key would.
    QTest::keyClick(colorButton, Qt::Key(key));
    // A QPointer turns null once the palette is deleted, which the wait after Escape relies on.
    QPointer<ColorPopup> palette = colorButton->popup();
    QVERIFY(palette);
    QVERIFY(QTest::qWaitForWindowActive(palette));
    // Escape closes the palette without a pick.
    QTest::keyClick(palette, Qt::Key_Escape);
    QTRY_VERIFY(!palette);
    // No colour was picked, so nothing was colorized.
    QVERIFY(markup().isEmpty());
}

void TestMainWindow::openPaletteKeepsItsAccelerators_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("dialogs");

    // Inside the palette, Alt+O belongs to the palette's own button for another colour, which runs
    // the colour dialog once.
    QTest::newRow("Alt+O other colour, not options") << int(Qt::Key_O) << 1;
    QTest::newRow("Alt+I input text") << int(Qt::Key_I) << 0;
    QTest::newRow("Alt+S start colour") << int(Qt::Key_S) << 0;
    QTest::newRow("Alt+C copy") << int(Qt::Key_C) << 0;
    QTest::newRow("Alt+Z font size") << int(Qt::Key_Z) << 0;
}

void TestMainWindow::openPaletteKeepsItsAccelerators()
{
    QFETCH(int, key);
    QFETCH(int, dialogs);

    int dialogCalls = 0;
    // Every colour dialog the palette would run goes to this lambda, which counts the call and
    // returns false, so the count shows how often the dialog was asked for and no real dialog
    // opens.
    const SeamGuard dialog(ColorPopup::colorDialogRunner(),
                           [&](QWidget *, QColor &, std::array<QColor, 16> &) {
                               ++dialogCalls;
                               return false;
                           });

    auto *end = child<ColorButton>("btnEnd");
    end->setFocus();
    // Space on the focused end button opens its palette.
    QTest::keyClick(end, Qt::Key_Space);
    QPointer<ColorPopup> palette = end->popup();
    QVERIFY(palette);
    QVERIFY(QTest::qWaitForWindowActive(palette));

    // Sent to the palette, the active window, as the user's key would be.
    QTest::keyClick(palette, Qt::Key(key), Qt::AltModifier);
    // Only Alt+O runs the dialog; the main window's accelerators for I, S, C and Z do nothing
    // while the palette is open.
    QCOMPARE(dialogCalls, dialogs);
    // An accelerator's click shows as its button going down at once: none of the main window's
    // did.
    for (const QAbstractButton *button : m_window->findChildren<QAbstractButton *>())
        QVERIFY2(!button->isDown(), qPrintable(button->objectName()));
    // The main window saw nothing: its focus and its controls are as they were.
    QCOMPARE(m_window->focusWidget(), end);
    // The first option still has the check a first run gives it.
    QVERIFY(child<QCheckBox>("ckbIncName")->isChecked());
    QCOMPARE(m_run->messages, QStringList());
    QVERIFY(markup().isEmpty());
    // The palette is still open after the key, until Escape closes it.
    QVERIFY(palette);
    QTest::keyClick(palette, Qt::Key_Escape);
    QTRY_VERIFY(!palette);
}

void TestMainWindow::tabOrder()
{
    // The decorations the chosen format lacks are greyed out and passed over.
    const QStringList chain{"edInput",           "tbtBold",          "tbtItalic",
                            "tbtUnderline",      "tbtStrikethrough", "ckbMerge",
                            "ckbPlainSpace",     "cbxFormat",        "cbxBlend",
                            "memHTML",           "ckbFitTo",         "cbxFor",
                            "ckbSeveralLines",   "ckbReadAsWords",   "ckbAnimate",
                            "cbxAnimate",        "btnStart",         "btnEnd",
                            "btnBack",           "cbxGradient",      "gstFade",
                            "btnSavedGradients", "fcbFonts",         "edSize",
                            "btnGenerate",       "btbCopy",          "btbHelp",
                            "ckbIncName",        "ckbIncSize",       "ckbIncludeQuote",
                            "ckbAutoColorize",   "edInput"};
    // From the input, each Tab must land on the next name in the chain; the last step, back to the
    // input, shows that the order wraps around.
    child<QLineEdit>("edInput")->setFocus();
    // The limit's box is greyed out, and passed over, until "Fit to" is checked; the game-chat
    // toggle until a game's format is chosen.
    for (qsizetype i = 1; i < chain.size(); ++i) {
        // Tab goes to whichever control has the focus, as the keyboard's would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), chain[i]);
    }
}

void TestMainWindow::screenReaderNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value"); // null: not checked
    QTest::addColumn<QString>("hint");  // the description and the tool tip
    QTest::addColumn<QString>("told");  // what the description adds to the hint

    // A null QString: rows given it skip the value check, unlike an empty string, which is
    // compared.
    const QString none;
    // told defaults to empty, so most rows expect the description to equal the hint.
    const auto row = [](const char *control, const char *name, const QString &value,
                        const char *hint, const char *told = "") {
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(name) << value
                               << QString::fromUtf8(hint) << QString::fromUtf8(told);
    };
    // The input's value is the first-run placeholder.
    row("edInput", "Input text", QStringLiteral("<Type your text here>"),
        "Text you want to colorize.");
    row("ckbMerge", "Merge equal colors", none,
        "One tag for consecutive characters of the same color: shorter code, the same fade.");
    // The lists by what they choose, with their entry as the value.
    row("cbxFormat", "Format", QStringLiteral("HTML FONT"),
        "Where the code goes: a web page, a forum post or game chat.");
    row("cbxBlend", "Blend", QStringLiteral("Steps"),
        "How the colors between start and end are found.");
    // The code box tells its length after its hint.
    row("memHTML", "HTML code", none, "The HTML-code to paste in your documents.",
        " 0 characters of code");
    row("fcbFonts", "Font Name", none, "Font used for text-fade.");
    row("edSize", "Font Size", QStringLiteral("1"), "Size of font.");
    row("btnGenerate", "Colorize text", none, "Generate HTML-code & update preview.");
    row("btbHelp", "About...", none, "Information about Fadewright.");
    row("ckbAutoColorize", "AutoColorize", none,
        "Update the HTML-code when changing affected controls.");
    // The preview is named, and its text can be read.
    row("rePreview", "Fade preview", none, "Preview of the generated fontfade.");
    // The framed groups.
    row("pnlInput", "Input", none, "");
    row("pnlHTML", "Code", none, "");
    row("pnlPreview", "Preview", none, "");
    row("pnlFade", "Fade settings", none, "");
    row("grbOptions", "Options", none, "");
}

void TestMainWindow::screenReaderNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, hint);
    QFETCH(QString, told);

    auto *widget = child<QWidget>(control.toLatin1().constData());
    // The accessibility interface a screen reader queries for the widget.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    // Only rows that give a value check it.
    if (!value.isNull())
        QCOMPARE(accessible->text(QAccessible::Value), value);
    // For the code box, the hint followed by " 0 characters of code", as no code exists yet.
    QCOMPARE(accessible->text(QAccessible::Description), hint + told);
    // The tool tip and the status tip both carry the hint alone, without the added length.
    QCOMPARE(widget->toolTip(), hint);
    QCOMPARE(widget->statusTip(), hint);
}

void TestMainWindow::previewTellsOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("texts"); // as "at:removed>added"
    QTest::addColumn<bool>("lengthTold");   // by a change of the description

    // 5000 characters, for rows where a whole long text goes in or out.
    const QString longText(5000, u'w');
    // One event: at index 4 nothing removed and "s" added.
    QTest::newRow("a letter added") << "Fade"
                                    << "Fades" << QStringList{"4:>s"} << false;
    QTest::newRow("a letter changed") << "Fade"
                                      << "Made" << QStringList{"0:F>M"} << false;
    QTest::newRow("the same text again") << "Fade"
                                         << "Fade" << QStringList{} << false;
    // A long text replaced whole sends no text events, only a change of the description, which
    // carries the length.
    QTest::newRow("a long text put in") << "Fade" << longText << QStringList{} << true;
    QTest::newRow("a long text taken out") << longText << "Fade" << QStringList{} << true;
    QTest::newRow("another long text") << longText << QString(5000, u'v') << QStringList{} << true;
    // A single letter inserted in the middle of a long text is still sent as that letter alone, at
    // index 2500.
    QTest::newRow("a letter in a long text")
        << longText << QString(longText).insert(2500, u'x') << QStringList{"2500:>x"} << false;
}

// The preview would otherwise send all of its old text, as spaces, and all of the new, however
// long, and hold up the window while a screen reader takes it in.
void TestMainWindow::previewTellsOnlyWhatChanged()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, texts);
    QFETCH(bool, lengthTold);

    auto *preview = child<QTextEdit>("rePreview");
    // Pasted, so a 5000-character text goes in at once.
    pasteInput(before);
    clickColorize();
    QCOMPARE(preview->toPlainText(), before);
    // Listens only from here, so the events of the first colorize are not counted.
    TestSupport::HeardEvents heard(preview);
    pasteInput(after);
    clickColorize();
    QCOMPARE(preview->toPlainText(), after);
    // Every text event heard, as "at:removed>added", compared with the row's list.
    QCOMPARE(heard.texts, texts);
    if (lengthTold)
        QVERIFY(heard.descriptionChanges > 0);
    // The hint stays, and the length follows it.
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(preview);
    QVERIFY(reader);
    // The count uses the default locale's digits: 5000 reads "5,000" in US English.
    QCOMPARE(reader->text(QAccessible::Description),
             QStringLiteral("Preview of the generated fontfade. %1 characters")
                 .arg(QLocale().toString(after.size())));
}

void TestMainWindow::everyFocusableControlIsNamed()
{
    QStringList unnamed;
    // Walks the accessibility tree breadth first from the window, taking the front of the list
    // each round.
    QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(m_window.get())};
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeFirst();
        // A child the interface cannot give comes back null and is skipped.
        if (!node)
            continue;
        const QAccessible::State state = node->state();
        // A focusable, visible node without a name is listed by object name, or "?" when no
        // QObject stands behind it.
        if (state.focusable && !state.invisible && node->text(QAccessible::Name).isEmpty())
            unnamed << (node->object() ? node->object()->objectName() : QStringLiteral("?"));
        for (int i = 0; i < node->childCount(); ++i)
            pending << node->child(i);
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void TestMainWindow::colorButtonsTellTheirColor()
{
    // Each button's object name, accessible name and colour as told, "#RRGGBB, name".
    const struct
    {
        const char *button;
        QString name;
        QString color;
    } buttons[] = {
        {"btnStart", QStringLiteral("Start fade color"), QStringLiteral("#FF0000, red")},
        {"btnEnd", QStringLiteral("End fade color"), QStringLiteral("#000000, black")},
        {"btnBack", QStringLiteral("Background color"), QStringLiteral("#FFFFFF, white")},
    };
    for (const auto &expected : buttons) {
        auto *button = child<ColorButton>(expected.button);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(accessible->text(QAccessible::Name), expected.name);
        QCOMPARE(accessible->text(QAccessible::Value), expected.color);
        // The description starts with the colour and ". " before anything else; the description is
        // the failure message.
        QVERIFY2(accessible->text(QAccessible::Description)
                     .startsWith(expected.color + QStringLiteral(". ")),
                 qPrintable(accessible->text(QAccessible::Description)));
    }
    // A picked colour is told.
    auto *start = child<ColorButton>("btnStart");
    // pickColor is the user's pick, and the told value follows it.
    start->pickColor(Qt::blue);
    QCOMPARE(QAccessible::queryAccessibleInterface(start)->text(QAccessible::Value),
             QStringLiteral("#0000FF, blue"));
}

void TestMainWindow::titlesAsTheFormsGiveThem()
{
    // What the window system is told: Qt's platform windows pass every title through this
    // rule, which can append the application's display name.
    struct ShownTitle : QPlatformWindow
    {
        // Derived only to reach QPlatformWindow::formatWindowTitle, which is protected and static.
        static QString of(const QWidget &window)
        {
            // An em dash with spaces would separate the title from an appended display name.
            return formatWindowTitle(window.windowTitle(), QString::fromUtf8(" \u2014 "));
        }
    };
    // The main window's title comes out unchanged.
    QCOMPARE(ShownTitle::of(*m_window), QStringLiteral("Fadewright"));
    // Built but never shown: only its title is read.
    const AboutDialog about(m_window.get());
    QCOMPARE(ShownTitle::of(about), QStringLiteral("About..."));
}

void TestMainWindow::colorize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("faded");
    QTest::addColumn<QStringList>("optionsOff");
    QTest::addColumn<bool>("fontSelected");

    QTest::newRow("word") << "Fadewright"
                          << "Fadewright" << QStringList() << true;
    // The input itself becomes "x ", since the fade needs a second character.
    QTest::newRow("one character gets a space") << "x"
                                                << "x " << QStringList() << true;
    // Spaces alone still make a fade.
    QTest::newRow("spaces only") << "   "
                                 << "   " << QStringList() << true;
    QTest::newRow("markup characters stay") << "a<b&c"
                                            << "a<b&c" << QStringList() << true;
    QTest::newRow("300 characters") << QString(300, QLatin1Char('w'))
                                    << QString(300, QLatin1Char('w')) << QStringList() << true;
    QTest::newRow("without font name and quotes")
        << "Plain"
        << "Plain" << QStringList{"ckbIncName", "ckbIncludeQuote"} << true;
    QTest::newRow("without size") << "Sized"
                                  << "Sized" << QStringList{"ckbIncSize"} << true;
    // This row clears the font list to index -1, so no face is named in the code.
    QTest::newRow("no font selected") << "Face"
                                      << "Face" << QStringList() << false;
    // A combining accent after e, then a precomposed é: both kept as typed.
    QTest::newRow("accented and combined")
        << QString::fromUtf8("e\u0301t\u00e9") << QString::fromUtf8("e\u0301t\u00e9")
        << QStringList() << true;
    // A prepended mark on its own gets a following space, as a single letter does.
    QTest::newRow("lone prepended mark gets a space of its own")
        << QStringLiteral("\u0600") << QStringLiteral("\u0600 ") << QStringList() << true;
    QTest::newRow("emoji beside Devanagari")
        << QStringLiteral("नमस्ते 🙏क😀") << QStringLiteral("नमस्ते 🙏क😀") << QStringList() << true;
}

void TestMainWindow::colorize()
{
    QFETCH(QString, typed);
    QFETCH(QString, faded);
    QFETCH(QStringList, optionsOff);
    QFETCH(bool, fontSelected);

    // Turns the first-run AutoColorize off, so nothing colorizes before the button is clicked.
    clickOption("ckbAutoColorize");
    for (const QString &option : std::as_const(optionsOff))
        clickOption(qPrintable(option));
    auto *fonts = child<FontComboBox>("fcbFonts");
    // Index -1 leaves the list with no font, and fontName empty.
    if (!fontSelected)
        fonts->setCurrentIndex(-1);
    auto *start = child<ColorButton>("btnStart");
    auto *end = child<ColorButton>("btnEnd");
    // setColor on both buttons; the check below shows no code came of it.
    start->setColor(QColor(0, 120, 40));
    end->setColor(QColor(200, 10, 90));
    QVERIFY(markup().isEmpty());

    setInput(typed);
    clickColorize();

    // Empty exactly when no font was selected.
    const QString face = fonts->fontName();
    QCOMPARE(face.isEmpty(), !fontSelected);
    // The same fade built directly from the fade code, with size "1" from the first run and each
    // option on unless the row turned it off.
    const Fade expected =
        makeFade(typed, toRgbColor(start->color()), toRgbColor(end->color()),
                 !optionsOff.contains("ckbIncName"), face, !optionsOff.contains("ckbIncSize"),
                 QStringLiteral("1"), !optionsOff.contains("ckbIncludeQuote"));
    // The input shows the text as faded, "x " for "x".
    QCOMPARE(child<QLineEdit>("edInput")->text(), faded);
    QCOMPARE(markup(), expected.markup);
    // A text too long for the status bar shows by its start and "…"; the message fits the bar.
    const QString whole = "Finish! \"" + faded + "\"-fade Generated";
    const QString shown = status();
    auto *bar = child<QStatusBar>("stbMain");
    // A status equal to the whole message needs no more checks; otherwise it must be a cut that
    // ends in an ellipsis.
    if (shown != whole) {
        const QString ending = QStringLiteral("\u2026\"-fade Generated");
        // A cut is only allowed when the whole message would not fit the bar.
        QVERIFY(bar->fontMetrics().horizontalAdvance(whole) > bar->width());
        QVERIFY2(shown.startsWith(QLatin1String("Finish! \"")) && shown.endsWith(ending),
                 qPrintable(shown));
        // 9 is the length of the opening: F, i, n, i, s, h, !, a space and a quotation mark; what
        // lies between it and the ending must start the faded text.
        QVERIFY(faded.startsWith(shown.sliced(9, shown.size() - 9 - ending.size())));
    }
    // Cut or not, the shown message fits the bar's width.
    QVERIFY(bar->fontMetrics().horizontalAdvance(shown) <= bar->width());
    QCOMPARE(m_run->messages, QStringList());

    auto *preview = child<QTextEdit>("rePreview");
    QVERIFY(preview->isVisible());
    // The preview shows each carriage return as a line break.
    QCOMPARE(preview->toPlainText(), QString(faded).replace(u'\r', u'\n'));
    QVERIFY(!preview->textCursor().hasSelection());
    QCOMPARE(preview->palette().color(QPalette::Base), QColor(Qt::white));
    // Centred horizontally, whatever the vertical flags say.
    QCOMPARE(preview->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    // The preview colours exactly the characters the markup has: every unit of a tag's
    // character in that tag's colour, and in the chosen face.
    QList<QColor> markupColors;
    // Captures the six hex digits and the tag's text; the quotes are optional, as the quote option
    // may be off, and a dot also matches a line break.
    static const QRegularExpression tag(
        QStringLiteral(R"re(<FONT COLOR="?#(\w{6})"?>(.*?)</FONT>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = tag.globalMatch(markup()); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // One colour per UTF-16 unit of the tag's text, so an emoji's two units give two entries.
        for (qsizetype k = 0; k < match.capturedLength(2); ++k)
            markupColors << QColor(u'#' + match.captured(1));
    }
    // As many units as the faded text: every unit sits in exactly one colour tag.
    QCOMPARE(markupColors.size(), faded.size());
    QList<QColor> previewColors;
    // Walks every block, as a line break splits the preview into blocks.
    for (QTextBlock block = preview->document()->begin(); block.isValid(); block = block.next()) {
        // A line break stands as the start of a block, in the format it was inserted with.
        if (block != preview->document()->begin())
            previewColors << block.charFormat().foreground().color();
        // Each fragment is a run of one format, giving its colour once per UTF-16 unit.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            for (int k = 0; k < fragment.length(); ++k)
                previewColors << format.foreground().color();
            // With a font chosen, every fragment names that face alone.
            if (fontSelected)
                QCOMPARE(format.fontFamilies().toStringList(), QStringList{face});
            // A point size of 0 means none was set and the preview's own size applies.
            QVERIFY(format.fontPointSize() == 0 ||
                    format.fontPointSize() == preview->font().pointSizeF());
        }
    }
    // The same colours in the same order, unit for unit.
    QCOMPARE(previewColors, markupColors);
}

void TestMainWindow::previewLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("oneLine");

    QTest::newRow("short text is centred") << "Short" << true;
    // An 81-character line, too wide for one line of the preview.
    QTest::newRow("MOTD of 81 wraps, all in view")
        << "Welcome to the Lantern Isles survival server! Vote daily for rewards & have fun!!"
        << false;
    // One 60-letter word with no place to break, which must still break to stay in view.
    QTest::newRow("one long word breaks, all in view") << QString(60, QLatin1Char('W')) << false;
}

// The preview shows the whole line, centred, without scrolling (the fit itself: tst_previewfit).
void TestMainWindow::previewLine()
{
    QFETCH(QString, text);
    QFETCH(bool, oneLine);

    setInput(text);
    clickColorize();
    auto *preview = child<QTextEdit>("rePreview");
    // The text holds no line break, so it stays one block.
    QCOMPARE(preview->document()->blockCount(), 1);
    QTextLayout *layout = preview->document()->firstBlock().layout();
    // The layout is made lazily, so this retries until it has lines.
    QTRY_VERIFY(layout->lineCount() >= 1);
    // Only the short text stays on one line; the others wrap.
    QCOMPARE(layout->lineCount() == 1, oneLine);
    const QRect view = preview->viewport()->rect();
    for (int l = 0; l < layout->lineCount(); ++l) {
        // Each line's natural rectangle moved into the document's coordinates.
        const QRectF line = layout->lineAt(l).naturalTextRect().translated(layout->position());
        // Each line's centre lies within 8 px of the viewport's middle.
        QVERIFY2(qAbs(line.center().x() - view.width() / 2.0) <= 8, qPrintable(text));
        // Every line lies wholly in view.
        QVERIFY2(view.contains(line.toAlignedRect()), qPrintable(text));
    }
    // No scroll bars: the whole text fits without scrolling.
    QVERIFY(!preview->horizontalScrollBar()->isVisible());
    QVERIFY(!preview->verticalScrollBar()->isVisible());
}

void TestMainWindow::gameChatLook_data()
{
    QTest::addColumn<QString>("storedFormat"); // empty: none stored, the first format
    QTest::addColumn<QString>("chosen");       // the list's caption chosen after the start
    QTest::addColumn<bool>("game");

    // Nothing stored and nothing chosen: the first format, which is no game's.
    QTest::newRow("first format, at the start") << QString() << QString() << false;
    QTest::newRow("MiniMessage stored") << "minimessage" << QString() << true;
    QTest::newRow("HTML span stored") << "span" << QString() << false;
    QTest::newRow("JSON chosen") << QString() << "JSON" << true;
    QTest::newRow("legacy colours chosen") << QString() << "Legacy colors" << true;
    // A game format stored and a non-game one chosen after the start: the toggle goes grey again.
    QTest::newRow("BBCode chosen after MiniMessage") << "minimessage"
                                                     << "BBCode" << false;
}

// The stored game-chat toggle is greyed, and passed over by Tab, wherever the format is no
// game's, from the start on; where it counts, the preview shows the code as the client does.
void TestMainWindow::gameChatLook()
{
    QFETCH(QString, storedFormat);
    QFETCH(QString, chosen);
    QFETCH(bool, game);

    // The toggle is stored checked in every row, so only whether it is enabled varies.
    QStringList stored{QStringLiteral("ckbGameChat_Checked=True")};
    if (!storedFormat.isEmpty())
        stored << QStringLiteral("cbxFormat_Choice=") + storedFormat;
    // A fresh window on exactly these settings.
    startWithStored(stored);
    if (!chosen.isEmpty())
        chooseFromList("cbxFormat", chosen);
    auto *toggle = child<QCheckBox>("ckbGameChat");
    QVERIFY(toggle->isChecked());
    // The stored check stays, but the toggle is enabled only for a game format.
    QCOMPARE(toggle->isEnabled(), game);

    setInput(QStringLiteral("Chat"));
    clickColorize();
    // The chat preview, a separate control from the plain preview.
    FWR_FIND_CHILD(ChatPreview, chat, m_window.get(), "chpPreview");
    // Shown only where the toggle counts.
    QCOMPARE(chat->isVisible(), game);
    if (game) {
        QCOMPARE(chat->text(), QStringLiteral("Chat"));
        // Colorized while the look was off, the look shows the new code once it is on.
        toggle->setChecked(false);
        setInput(QStringLiteral("Later"));
        clickColorize();
        QVERIFY(!chat->isVisible());
        // Turning the toggle on again shows the code made while it was off.
        toggle->setChecked(true);
        QVERIFY(chat->isVisible());
        QCOMPARE(chat->text(), QStringLiteral("Later"));
    }
    // The toggle follows the preview title's Animate list.
    child<QComboBox>("cbxAnimate")->setFocus(Qt::TabFocusReason);
    // From the Animate list, Tab reaches the toggle only while it is enabled; a greyed toggle is
    // passed over.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget() == toggle, game);
}

namespace {

// The longest text the window colorizes; longer ones are left to the command-line tool.
constexpr qsizetype longestColorized = 100000;

// The refusal message for a text over the limit; both numbers come in already formatted.
QString tooLongMessage(const QString &length, const QString &limit)
{
    return QStringLiteral("The text is %1 characters long; the window colorizes texts of up to "
                          "%2 characters. Use fadewright-cli for longer texts.")
        .arg(length, limit);
}

QString tooLongMessage(qsizetype length)
{
    // Both numbers in the current default locale: 100001 in US English gives "100,001" and
    // "100,000".
    return tooLongMessage(QLocale().toString(length), QLocale().toString(longestColorized));
}

// A text of length characters that is not one letter over and over; with no blanks, so the
// settings store, which trims them at the ends, saves it as it is.
QString longText(qsizetype length)
{
    QString text;
    // Reserved at once, as the lengths run to five million.
    text.reserve(length);
    // Whole ten-character pieces: a length of 25 takes three pieces, 30 characters.
    while (text.size() < length)
        text += QStringLiteral("Long,text.");
    // Cut to the exact length: 25 leaves "Long,text.Long,text.Long,".
    text.truncate(length);
    return text;
}

// Whether a timer of half the flash time, the caret's blink, runs on a part of edit.
bool blinkTimerRuns(const QLineEdit *edit, int flashTime)
{
    // The calling thread's dispatcher, which holds the timers registered on the edit's children.
    const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // Only the edit's children are searched, not the edit itself.
    const QList<QObject *> parts = edit->findChildren<QObject *>();
    // True if any of them has a timer of half the flash time: with a flash time of 1000 ms, a 500
    // ms timer.
    return std::any_of(parts.begin(), parts.end(), [&](QObject *part) {
        const QList<QAbstractEventDispatcher::TimerInfo> timers =
            dispatcher->registeredTimers(part);
        return std::any_of(timers.begin(), timers.end(),
                           [&](const auto &timer) { return timer.interval == flashTime / 2; });
    });
}

} // namespace

void TestMainWindow::longPastedTextIsKeptWhole_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<bool>("colorized");

    // 40000 is past 32767, the length a QLineEdit keeps by default.
    QTest::newRow("past the line edit's usual limit") << qsizetype(40000) << true;
    QTest::newRow("longest colorized") << longestColorized << true;
    // 100001, the first length refused.
    QTest::newRow("one character too long") << longestColorized + 1 << false;
    // Its markup used to crash the window while filling the HTML box.
    QTest::newRow("five million characters") << qsizetype(5000000) << false;
}

void TestMainWindow::longPastedTextIsKeptWhole()
{
    QFETCH(qsizetype, length);
    QFETCH(bool, colorized);

    // A first colorize, to show below that a refusal leaves its code, status and preview.
    setInput(QStringLiteral("Before"));
    clickColorize();
    const QString markupBefore = markup();
    const QString statusBefore = status();
    auto *preview = child<QTextEdit>("rePreview");

    // A text of the row's length, put in by pasting.
    const QString text = longText(length);
    pasteInput(text);
    clickColorize();
    auto *input = child<QLineEdit>("edInput");
    // QVERIFY rather than QCOMPARE, so a mismatch prints no copy of the long text.
    QVERIFY(input->text() == text);
    if (colorized) {
        QCOMPARE(m_run->messages, QStringList());
        // One closing tag per character plus two for the face and size wrappers: 40000 characters
        // give 40002.
        QCOMPARE(markup().count(QLatin1String("</FONT>")), length + 2);
        QVERIFY(preview->toPlainText() == text);
    } else {
        // Nothing the window showed changes, and the text stays for another try or the CLI.
        QCOMPARE(m_run->messages, QStringList{tooLongMessage(length)});
        // The focus is back in the input, where the text waits.
        QVERIFY(input->hasFocus());
        QCOMPARE(markup(), markupBefore);
        QCOMPARE(status(), statusBefore);
        QCOMPARE(preview->toPlainText(), QStringLiteral("Before"));
        QVERIFY(preview->isVisible());
    }
}

void TestMainWindow::limitCountsCharacters_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("message");

    // US English groups thousands with commas, German with points.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // One emoji of two UTF-16 units, counted as one character.
    const QString rainbow = QStringLiteral("🌈");
    // 100000 emoji are 200000 UTF-16 units and still within the limit.
    QTest::newRow("emoji of two units, as many as the limit")
        << rainbow << longestColorized << english << QString();
    QTest::newRow("one emoji too many")
        << rainbow << longestColorized + 1 << english
        << tooLongMessage(QStringLiteral("100,001"), QStringLiteral("100,000"));
    // A thumb and its skin tone make one character, so 100005 of them are 100,005 characters,
    // written "100.005" in German.
    QTest::newRow("a thumb with its skin tone, in German")
        << QStringLiteral("👍🏽") << longestColorized + 5 << german
        << tooLongMessage(QStringLiteral("100.005"), QStringLiteral("100.000"));
    // e with a combining accent counts as one character, so 100000 of them fit.
    QTest::newRow("accented letters")
        << QStringLiteral("e\u0301") << longestColorized << english << QString();
}

// The limit and its message count what a reader sees as characters, as the fade does, in the
// user's own digits.
void TestMainWindow::limitCountsCharacters()
{
    QFETCH(QString, character);
    QFETCH(qsizetype, count);
    QFETCH(QLocale, locale);
    QFETCH(QString, message);

    // The default locale before the change, for the guard below to restore.
    const QLocale before;
    QLocale::setDefault(locale);
    // Restores the locale when the function returns, so a failed row does not leave German to
    // later tests.
    const auto restoreLocale = qScopeGuard([&before] { QLocale::setDefault(before); });
    // Pasted, so hundreds of thousands of UTF-16 units go in at once.
    pasteInput(character.repeated(count));
    clickColorize();
    if (message.isEmpty()) {
        QCOMPARE(m_run->messages, QStringList());
        // 100000 characters give 100002 closing tags, however many UTF-16 units each takes.
        QCOMPARE(markup().count(QLatin1String("</FONT>")), count + 2); // and face and size
    } else {
        QCOMPARE(m_run->messages, QStringList{message});
    }
    // Saving a long text of escaped characters at the close is slow under the sanitizers, and
    // no part of this test.
    setInput(QStringLiteral("short"));
}

void TestMainWindow::pastedLinesBecomeOneLine_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("input");

    // Each line break becomes a space, so the trailing one leaves "two ".
    QTest::newRow("LF") << QStringLiteral("one\ntwo\n") << QStringLiteral("one two ");
    // CR followed by LF becomes one space, not two.
    QTest::newRow("CR LF as one space")
        << QStringLiteral("one\r\ntwo\r\nthree") << QStringLiteral("one two three");
    // A lone CR becomes a space too; an empty line between two breaks leaves two spaces.
    QTest::newRow("CR alone, empty lines")
        << QStringLiteral("a\rb\n\nc") << QStringLiteral("a b  c");
    // Tabs are not line breaks and stay.
    QTest::newRow("tabs stay") << QStringLiteral("a\tb\nc") << QStringLiteral("a\tb c");
}

// A paste of several lines goes into the one-line input as one line: the markup holds no line
// break and the preview shows every word.
void TestMainWindow::pastedLinesBecomeOneLine()
{
    QFETCH(QString, pasted);
    QFETCH(QString, input);

    // Brackets around the caret show any space the paste adds at either end.
    setInput(QStringLiteral("[]"));
    auto *edit = child<QLineEdit>("edInput");
    // Left puts the caret between the brackets.
    QTest::keyClick(edit, Qt::Key_Left);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    const QString expected = u'[' + input + u']';
    // The paste, made one line, between the brackets.
    QCOMPARE(edit->text(), expected);
    // The caret ends right after the pasted text: 1 for the bracket plus the text's length.
    QCOMPARE(edit->cursorPosition(), 1 + input.size());
    clickColorize();
    // No line break reaches the code.
    QVERIFY(!markup().contains(u'\n') && !markup().contains(u'\r'));
    QCOMPARE(child<QTextEdit>("rePreview")->toPlainText(), expected);
}

void TestMainWindow::byteOrderMarkFirst_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("blend");
    QTest::newRow("JSON, linear") << QStringLiteral("JSON") << QStringLiteral("Linear");
    QTest::newRow("HTML FONT, steps") << QStringLiteral("HTML FONT") << QStringLiteral("Steps");
}

// A byte-order mark that comes to stand first is a character of its own, with a colour of its
// own in the preview, and the emoji after it stays whole.
void TestMainWindow::byteOrderMarkFirst()
{
    QFETCH(QString, format);
    QFETCH(QString, blend);

    // Both lists are set before the text, so the colorize below uses them.
    chooseFromList("cbxFormat", format);
    chooseFromList("cbxBlend", blend);
    // The mark follows an x at first, so it reaches the front only by an edit.
    setInput(QStringLiteral("x\uFEFFab🌈"));
    auto *input = child<QLineEdit>("edInput");
    QTest::keyClick(input, Qt::Key_Home);
    // Home and Delete remove the x and leave the mark first.
    QTest::keyClick(input, Qt::Key_Delete);
    // Return colorizes.
    QTest::keyClick(input, Qt::Key_Return);

    // The text once the x is gone.
    const QString text = QStringLiteral("\uFEFFab🌈");
    const QTextBlock line = child<QTextEdit>("rePreview")->document()->firstBlock();
    QCOMPARE(line.text(), text);
    QStringList colored;
    for (auto it = line.begin(); !it.atEnd(); ++it)
        colored << it.fragment().text();
    QCOMPARE(colored.join(QString()), text);
    // Four fragments, one colour each; the emoji's two units stay in one fragment.
    QCOMPARE(colored.size(), 4); // a colour each: mark, a, b, rainbow
    QCOMPARE(colored.last(), QStringLiteral("🌈"));
}

void TestMainWindow::savedTooLongTextSurvivesRestarts()
{
    // A stored font other than the first restores before AutoColorize and so colorizes the
    // restored text at every start.
    const QString text = longText(5000000);
    // Five million characters, far over the limit.
    pasteInput(text);
    // With AutoColorize on, choosing the next font colorizes, which refuses the text and shows the
    // message.
    fire(Trigger::FontChosen);
    const QString font = child<FontComboBox>("fcbFonts")->fontName();
    // The message gives the length in the default locale.
    QCOMPARE(m_run->messages, QStringList{tooLongMessage(text.size())});

    // Two starts: the first shows the text was saved, the second that a start which refused it
    // saved it again.
    for (int start = 0; start < 2; ++start) {
        QVERIFY(m_window->close());
        m_window.reset();
        // Cleared so each start's own messages are checked.
        m_run->messages.clear();
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The chosen font came back, and with AutoColorize on it colorizes at the start.
        QCOMPARE(child<FontComboBox>("fcbFonts")->fontName(), font);
        QVERIFY(child<QCheckBox>("ckbAutoColorize")->isChecked());
        QCOMPARE(m_run->messages, QStringList{tooLongMessage(text.size())});
        QVERIFY(child<QLineEdit>("edInput")->text() == text);
        // Each start refuses the text and leaves the code box empty.
        QVERIFY(markup().isEmpty());
    }
}

void TestMainWindow::caretBlinksOnlyInShortInput_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<bool>("blinks");

    QTest::newRow("ordinary text") << qsizetype(20) << true;
    QTest::newRow("longest blinking") << qsizetype(1000) << true;
    // 1001 is the first length whose caret stays still.
    QTest::newRow("one character longer") << qsizetype(1001) << false;
    QTest::newRow("a million characters") << qsizetype(1000000) << false;
}

void TestMainWindow::caretBlinksOnlyInShortInput()
{
    QFETCH(qsizetype, length);
    QFETCH(bool, blinks);

    // The input box paints its whole text each time: with a long one, an idle window must not
    // repaint it at all.
    QStyleHints *hints = QGuiApplication::styleHints();
    // The platform's flash time, which the window must give back as the checks below require.
    const int flashTime = hints->cursorFlashTime();
    QVERIFY(flashTime > 0);
    auto *input = child<QLineEdit>("edInput");
    // Pasted, so the text is in at once whatever its length.
    pasteInput(longText(length));
    // End drops any selection and puts the caret last.
    QTest::keyClick(input, Qt::Key_End);
    QVERIFY(input->hasFocus());

    // A caret blinks on a timer of half the flash time; with none running, nothing repaints
    // the box by itself.
    QCOMPARE(blinkTimerRuns(input, flashTime), blinks);
    // A blinking caret must repaint the box within three flash times.
    if (blinks) {
        // Counts paint events reaching the input and lets every event through.
        struct PaintCounter : QObject
        {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } counter;
        input->installEventFilter(&counter);
        // Three flash times allow several blinks.
        QTRY_VERIFY2_WITH_TIMEOUT(counter.paints > 0, "the caret blinks", flashTime * 3);
        // Removed before the counter goes out of scope at the end of the block.
        input->removeEventFilter(&counter);
    }

    // The steady caret is the input box's alone: other controls, and the input box once its
    // text is short again, blink as before.
    auto *size = child<QLineEdit>("edSize");
    // With the focus in the size box, the flash time is the platform's.
    size->setFocus(Qt::TabFocusReason);
    QCOMPARE(hints->cursorFlashTime(), flashTime);
    input->setFocus(Qt::TabFocusReason);
    // Back in a long input, the flash time is 0, which stops the caret blinking.
    QCOMPARE(hints->cursorFlashTime(), blinks ? flashTime : 0);
    // Replacing the long text with a short one restores the flash time.
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(input, QStringLiteral("Short"));
    QCOMPARE(hints->cursorFlashTime(), flashTime);
    // A long text again, to show that destroying the window also restores the flash time.
    pasteInput(longText(length));
    QVERIFY(m_window->close());
    m_window.reset();
    QCOMPARE(hints->cursorFlashTime(), flashTime);
}

void TestMainWindow::longInputSkipsOptionalShaping_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<bool>("shaped");

    QTest::newRow("ordinary text") << qsizetype(20) << true;
    QTest::newRow("longest shaped") << qsizetype(1000) << true;
    QTest::newRow("one character longer") << qsizetype(1001) << false;
    QTest::newRow("the window's limit") << qsizetype(100000) << false;
}

void TestMainWindow::longInputSkipsOptionalShaping()
{
    QFETCH(qsizetype, length);
    QFETCH(bool, shaped);

    // A long input is only shaped where its script needs it; otherwise the input box keeps the
    // window's font, and follows it when it changes.
    auto *input = child<QLineEdit>("edInput");
    // The input and the window share family and pixel size.
    const auto sameFace = [&] {
        return input->font().families() == m_window->font().families() &&
               input->font().pixelSize() == m_window->font().pixelSize();
    };
    // Shaped means PreferNoShaping is not set and kerning is on.
    const auto isShaped = [&] {
        return !(input->font().styleStrategy() & QFont::PreferNoShaping) && input->font().kerning();
    };
    // Pasted, so the row's length is reached in one edit.
    pasteInput(longText(length));
    QCOMPARE(isShaped(), shaped);
    QVERIFY(sameFace());
    QFont larger = m_window->font();
    // Doubles the window's pixel size, 13 px to 26 px for example, so the input must follow.
    larger.setPixelSize(larger.pixelSize() * 2);
    m_window->setFont(larger);
    QCOMPARE(isShaped(), shaped);
    QVERIFY(sameFace());

    // A short text put in its place is shaped again, in the same face.
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(input, QStringLiteral("Short"));
    QVERIFY(isShaped());
    QVERIFY(sameFace());
    QCOMPARE(input->text(), QStringLiteral("Short"));
}

void TestMainWindow::emptyInputIsRefused()
{
    // AutoColorize off, so only the button colorizes.
    clickOption("ckbAutoColorize");
    setInput(QStringLiteral("First"));
    clickColorize();
    const QString before = markup();
    const QString statusBefore = status();
    QVERIFY(!before.isEmpty());

    setInput(QString());
    // The button has the focus before the click, so the input having it afterwards shows the
    // window moved it back.
    child<QPushButton>("btnGenerate")->setFocus();
    clickColorize();
    // The refusal for an empty input, shown once.
    QCOMPARE(m_run->messages, QStringList{"You have to enter some text in the Input-Field!"});
    QVERIFY(child<QLineEdit>("edInput")->hasFocus());
    // The code, status and preview of the last fade stay as they were.
    QCOMPARE(markup(), before);
    QCOMPARE(status(), statusBefore);
    QCOMPARE(child<QTextEdit>("rePreview")->toPlainText(), QStringLiteral("First"));
    QVERIFY(child<QTextEdit>("rePreview")->isVisible());
}

void TestMainWindow::triggers_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<bool>("autoColorize");
    QTest::addColumn<bool>("colorizes");

    // Every action that changes the code, each tried with AutoColorize on and off.
    const std::pair<const char *, Trigger> markupTriggers[] = {
        {"start colour", Trigger::StartColorPicked},
        {"end colour", Trigger::EndColorPicked},
        {"same end colour again", Trigger::SameEndColorAgain},
        {"font chosen", Trigger::FontChosen},
        {"size box left", Trigger::SizeBoxLeft},
        {"include fontname", Trigger::IncNameClicked},
        {"include fontsize", Trigger::IncSizeClicked},
        {"quotes", Trigger::IncludeQuoteClicked},
        {"format chosen", Trigger::FormatChosen},
        {"blend chosen", Trigger::BlendChosen},
        {"merge", Trigger::MergeClicked},
        {"plain spaces", Trigger::PlainSpaceClicked},
    };
    // Row names such as "merge, auto on" and "merge, auto off".
    for (const auto &[name, trigger] : markupTriggers) {
        QTest::addRow("%s, auto on", name) << trigger << true << true;
        QTest::addRow("%s, auto off", name) << trigger << false << false;
    }
    // Typing and the background colour make no code at once, even with AutoColorize on.
    QTest::newRow("typing, auto on") << Trigger::TypedIntoInput << true << false;
    QTest::newRow("background colour, auto on") << Trigger::BackColorPicked << true << false;
}

void TestMainWindow::triggers()
{
    QFETCH(Trigger, trigger);
    QFETCH(bool, autoColorize);
    QFETCH(bool, colorizes);

    // AutoColorize starts checked; one click turns it off.
    if (!autoColorize)
        clickOption("ckbAutoColorize");
    // No code before the action.
    QVERIFY(markup().isEmpty());
    fire(trigger);
    QCOMPARE(!markup().isEmpty(), colorizes);
    QCOMPARE(m_run->messages, QStringList());

    // Once generated, a second trigger generates again.
    if (colorizes) {
        // Emptied so the second action must write code anew.
        child<MarkupView>("memHTML")->clear();
        // After EndColorPicked the end button already holds that colour, so the second fire picks
        // black, a colour that differs from it.
        fire(trigger == Trigger::EndColorPicked ? Trigger::SameEndColorAgain : trigger);
        QVERIFY(!markup().isEmpty());
    }
}

void TestMainWindow::emptyInputWithAutoColorize_data()
{
    QTest::addColumn<Trigger>("trigger");

    QTest::newRow("start colour") << Trigger::StartColorPicked;
    QTest::newRow("end colour") << Trigger::EndColorPicked;
    QTest::newRow("font chosen") << Trigger::FontChosen;
    QTest::newRow("include fontname") << Trigger::IncNameClicked;
    QTest::newRow("include fontsize") << Trigger::IncSizeClicked;
    QTest::newRow("quotes") << Trigger::IncludeQuoteClicked;
    QTest::newRow("format chosen") << Trigger::FormatChosen;
    QTest::newRow("blend chosen") << Trigger::BlendChosen;
    QTest::newRow("merge") << Trigger::MergeClicked;
}

void TestMainWindow::emptyInputWithAutoColorize()
{
    QFETCH(Trigger, trigger);
    // An empty input, with AutoColorize on from the first run.
    setInput(QString());
    // Each of these colorizes at once and so meets the empty input.
    fire(trigger);
    // The refusal shows exactly once.
    QCOMPARE(m_run->messages, QStringList{"You have to enter some text in the Input-Field!"});
    QVERIFY(markup().isEmpty());
    QVERIFY(child<QLineEdit>("edInput")->hasFocus());
}

namespace {

// Shows a real message box in its own event loop, as the program does, and answers it once it
// has become the active window: by then every other window has seen its deactivation.
void showBoxAnsweredOnActivation(const QString &text, bool &answered)
{
    // An OK-only box with no icon and no title.
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    // Application-modal, so every other window is blocked while it runs.
    box.setWindowModality(Qt::ApplicationModal);
    // Answers the box from inside its own event loop once the box has become active.
    struct AnswerOnActivation : QObject
    {
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // The accept is queued, so the activation is handled fully before the box closes.
            if (event->type() == QEvent::WindowActivate)
                QTimer::singleShot(0, watched,
                                   [box = static_cast<QMessageBox *>(watched)] { box->accept(); });
            // Never filters the event out.
            return false;
        }
    } answer;
    // The filter watches the box itself.
    box.installEventFilter(&answer);
    // A box that never becomes active fails the test instead of hanging it.
    QTimer::singleShot(10000, &box, &QMessageBox::reject);
    // True only when the activation answered it; the timeout's reject gives false.
    answered = box.exec() == QDialog::Accepted;
}

} // namespace

void TestMainWindow::pickThatRaisesABoxLeavesNoPalette_data()
{
    QTest::addColumn<PaletteWay>("way");
    QTest::addColumn<bool>("tooLong"); // else the input is empty

    // Three ways to pick, each with an empty input and with a text one character over the limit.
    const std::pair<const char *, PaletteWay> ways[] = {
        {"start button clicked", PaletteWay::StartButtonClicked},
        {"Alt+E, Space, Down, Enter", PaletteWay::EndButtonKeys},
        {"stop double-clicked", PaletteWay::StopDoubleClicked},
    };
    for (const auto &[name, way] : ways) {
        QTest::addRow("%s, empty input", name) << way << false;
        QTest::addRow("%s, over-long text", name) << way << true;
    }
}

// A pick whose colorizing raises a message box: the box's event loop once closed and freed the
// palette while the pick was still running in it, and the program died after the box.
void TestMainWindow::pickThatRaisesABoxLeavesNoPalette()
{
    QFETCH(PaletteWay, way);
    QFETCH(bool, tooLong);

    // AutoColorize is on from the first run, so the pick colorizes and meets the refusal.
    QVERIFY(child<QCheckBox>("ckbAutoColorize")->isChecked());
    // 100001 characters, one over the limit.
    const qsizetype length = longestColorized + 1;
    if (tooLong)
        pasteInput(longText(length));
    else
        setInput(QString());
    auto *strip = child<GradientStrip>("gstFade");
    // One green stop at the middle, so the strip has a handle 0 to double-click.
    strip->setStops({ColorStop(RgbColor(0x00, 0xFF, 0x00), 0.5)});

    QStringList shown;
    int palettesUnderTheBox = 0;
    bool answered = false;
    // Every message box goes through this lambda instead of the program's own presenter.
    const SeamGuard box(MessageBox::presenter(), [&](const QString &text) {
        shown << text;
        // Counts the palettes still shown at the moment the box comes up; the check below expects
        // none.
        const QWidgetList windows = QApplication::topLevelWidgets();
        palettesUnderTheBox += int(std::count_if(windows.cbegin(), windows.cend(), [](QWidget *w) {
            return qobject_cast<ColorPopup *>(w) && w->isVisible();
        }));
        // Then shows a real box in its own event loop and answers it, so the loop runs as it would
        // for the user.
        showBoxAnsweredOnActivation(text, answered);
    });

    // Guarded, so it turns null once the palette is deleted.
    QPointer<ColorPopup> palette;
    QColor picked;
    // The cell's colour is read before the click, as the palette closes after it.
    const auto clickCell = [&](QPoint cell) {
        picked = palette->cellColor(cell);
        const QPoint centre = palette->cellRect(cell).center();
        QTest::mouseMove(palette, centre);
        QTest::mouseClick(palette, Qt::LeftButton, {}, centre);
    };
    auto *start = child<ColorButton>("btnStart");
    auto *end = child<ColorButton>("btnEnd");
    switch (way) {
    case PaletteWay::StartButtonClicked:
        QTest::mouseClick(start, Qt::LeftButton);
        // Assignment inside the check, hence the double parentheses.
        QVERIFY((palette = start->popup()));
        QVERIFY(QTest::qWaitForWindowActive(palette));
        clickCell({3, 4});
        break;
    case PaletteWay::EndButtonKeys:
        // Alt+E focuses the end button without opening its palette; Space does that next.
        QTest::keyClick(m_window.get(), Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), end);
        QTest::keyClick(end, Qt::Key_Space);
        QVERIFY((palette = end->popup()));
        QVERIFY(QTest::qWaitForWindowActive(palette));
        // Down moves the hot cell; its colour is read before Return picks it.
        QTest::keyClick(palette, Qt::Key_Down);
        picked = palette->cellColor(palette->hotCell());
        QTest::keyClick(palette, Qt::Key_Return);
        break;
    case PaletteWay::StopDoubleClicked:
        // A double click on handle 0 opens the palette for that stop.
        QTest::mouseDClick(strip, Qt::LeftButton, {}, strip->handleRect(0).center());
        // The stop's palette is a child of the strip and appears only once events run, hence the
        // retry.
        QTRY_VERIFY((palette = strip->findChild<ColorPopup *>()));
        QVERIFY(QTest::qWaitForWindowActive(palette));
        clickCell({3, 4});
        break;
    }

    // Exactly one box, with the message that fits the input.
    QCOMPARE(shown, QStringList{tooLong ? tooLongMessage(length)
                                        : QStringLiteral("You have to enter some text in the "
                                                         "Input-Field!")});
    // The box was answered on activation, not by its timeout.
    QVERIFY(answered);
    // No palette was still showing beneath the box.
    QCOMPARE(palettesUnderTheBox, 0);
    // The palette is deleted once the pick has returned.
    QTRY_VERIFY(!palette);
    // The pick is kept, nothing is colorized, and the caret waits in the input.
    switch (way) {
    case PaletteWay::StartButtonClicked:
        // Compared as ARGB values with the picked cell's colour.
        QCOMPARE(TestSupport::Argb(start->color()), TestSupport::Argb(picked));
        break;
    case PaletteWay::EndButtonKeys:
        QCOMPARE(TestSupport::Argb(end->color()), TestSupport::Argb(picked));
        break;
    case PaletteWay::StopDoubleClicked:
        // The stop holds the picked colour.
        QCOMPARE(strip->stops()[0].color, toRgbColor(picked));
        break;
    }
    // The refusal left the code box empty.
    QVERIFY(markup().isEmpty());
    // Which window is active after the box is the desktop's choice; in the window the focus is
    // on the input.
    QTRY_COMPARE(m_window->focusWidget(), child<QLineEdit>("edInput"));
    // The window goes on working.
    setInput(QStringLiteral("Again"));
    clickColorize();
    QCOMPARE(child<QTextEdit>("rePreview")->toPlainText(), QStringLiteral("Again"));
}

void TestMainWindow::sizeTextTakesEffectOnLeavingTheBox()
{
    auto *size = child<QLineEdit>("edSize");
    QTest::mouseClick(size, Qt::LeftButton);
    QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
    // Typing in the size box alone produces no code.
    QTest::keyClicks(size, QStringLiteral("+2"));
    QVERIFY(markup().isEmpty());

    // Leaving the box with Tab colorizes with the new size.
    QTest::keyClick(size, Qt::Key_Tab);
    QVERIFY(markup().contains(QLatin1String("<FONT SIZE=\"+2\">")));

    // Leaving it again without a change generates again.
    child<MarkupView>("memHTML")->clear();
    // The click enters the box again, and Tab leaves it unchanged.
    QTest::mouseClick(size, Qt::LeftButton);
    QTest::keyClick(size, Qt::Key_Tab);
    QVERIFY(markup().contains(QLatin1String("<FONT SIZE=\"+2\">")));
}

void TestMainWindow::sizeMakesNoMarkup_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("size");

    // A typed size with a quotation mark and angle brackets, which would close the size attribute
    // and open a tag.
    QTest::newRow("typed, ending the attribute") << false << R"(3"><img src=x onerror=alert(1)>)";
    QTest::newRow("stored, ending the attribute") << true << R"(3"><script>alert(1)</script>)";
    // A stored size with a line break.
    QTest::newRow("stored, a line break") << true << "3\nX";
}

// A size typed or read from the settings that would end its attribute or the line is left out of
// the code, and the status bar says so.
void TestMainWindow::sizeMakesNoMarkup()
{
    QFETCH(bool, stored);
    QFETCH(QString, size);

    // The stored rows turn AutoColorize off, so the only colorize is the button's.
    if (stored) {
        startWithStored({"edInput_Text=ab", "edSize_Text=" + size, "ckbIncSize_Checked=True",
                         "ckbAutoColorize_Checked=False"});
    } else {
        // The typed row types into the box and leaves it only when the button is clicked.
        setInput(QStringLiteral("ab"));
        auto *box = child<QLineEdit>("edSize");
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, size);
    }
    // The size option is on, so a size would be written were it allowed.
    QVERIFY(child<QCheckBox>("ckbIncSize")->isChecked());
    clickColorize();
    // The colour tags are still written.
    QVERIFY2(markup().contains(QLatin1String("<FONT COLOR=")), qPrintable(markup()));
    // No size attribute, no tag taken from the size text and no line break.
    for (const char *live : {"SIZE", "<img", "<script", "\n"})
        QVERIFY2(!markup().contains(QLatin1String(live)), qPrintable(markup()));
    // The status bar tells that the font size was left out.
    QVERIFY2(status().contains(QLatin1String("font size")), qPrintable(status()));
}

void TestMainWindow::closingFromTheSizeBoxRunsNothing()
{
    // An empty input, with the focus about to be in the size box; leaving that box colorizes.
    setInput(QString());
    auto *size = child<QLineEdit>("edSize");
    QTest::mouseClick(size, Qt::LeftButton);
    QVERIFY(size->hasFocus());
    // Closing takes the focus out of the box.
    m_window->close();
    m_window.reset();
    // Yet no refusal appears for the empty input.
    QCOMPARE(m_run->messages, QStringList());
}

void TestMainWindow::backgroundColor_data()
{
    QTest::addColumn<bool>("autoColorize");
    QTest::addColumn<QColor>("picked");
    QTest::addColumn<bool>("changesAtOnce");

    const QColor grey(0x80, 0x80, 0x80);
    QTest::newRow("auto on") << true << grey << true;
    QTest::newRow("auto off") << false << grey << false;
}

void TestMainWindow::backgroundColor()
{
    QFETCH(bool, autoColorize);
    QFETCH(QColor, picked);
    QFETCH(bool, changesAtOnce);

    // AutoColorize off for the first fade, so the button makes it.
    clickOption("ckbAutoColorize");
    setInput(QStringLiteral("Back"));
    clickColorize();
    // The auto-on row turns AutoColorize back on.
    if (autoColorize)
        clickOption("ckbAutoColorize");
    const QString before = markup();
    auto *preview = child<QTextEdit>("rePreview");
    const QColor white(Qt::white);
    // The preview's background starts as the first-run white.
    QCOMPARE(preview->palette().color(QPalette::Base), white);

    child<ColorButton>("btnBack")->pickColor(picked);
    // With AutoColorize on the preview takes the new background at once; off, it stays white.
    QCOMPARE(preview->palette().color(QPalette::Base), changesAtOnce ? picked : white);
    // Either way the code stays as it was.
    QCOMPARE(markup(), before);

    // The next colorize always takes the new background.
    clickColorize();
    // A colorize asked for takes the picked background in both rows.
    QCOMPARE(preview->palette().color(QPalette::Base), picked);
}

void TestMainWindow::copyOfEmptyBoxIsRefused()
{
    // Text to show the clipboard is left alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    QTest::mouseClick(child<QPushButton>("btbCopy"), Qt::LeftButton);
    QCOMPARE(m_run->messages, QStringList{"Nothing to Copy!"});
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
    // No status either.
    QCOMPARE(status(), QString());
}

void TestMainWindow::copyTakesTheEditedText()
{
    // 400 characters make the code long enough for the box to scroll.
    setInput(QString(400, QLatin1Char('c')));
    clickColorize();
    auto *html = child<MarkupView>("memHTML");
    html->setFocus();
    // Ctrl+End goes to the end of the code, where the user's comment is typed.
    QTest::keyClick(html, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(html, QStringLiteral("<!-- mine -->"));
    // The box is scrolled down.
    QVERIFY(html->verticalScrollBar()->value() > 0);
    const QString edited = html->toPlainText();
    // The code ends with the last character's closing tag and those of the size and face wrappers,
    // then the typed comment.
    QVERIFY(edited.endsWith(QLatin1String("</FONT></FONT></FONT><!-- mine -->")));

    QTest::mouseClick(child<QPushButton>("btbCopy"), Qt::LeftButton);
    // The copy takes the box's text as edited, not the code as generated.
    QCOMPARE(QGuiApplication::clipboard()->text(), edited);
    // The same text is offered as HTML too.
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->html(), edited);
    QVERIFY(!html->hasSelection());
    // After the copy the caret is at the start, nothing is selected and the box is scrolled to its
    // top.
    QCOMPARE(html->cursorPosition(), 0);
    QCOMPARE(html->verticalScrollBar()->value(), 0);
    QCOMPARE(status(), QStringLiteral("HTML copied to Clipboard!"));
    QCOMPARE(m_run->messages, QStringList());
}

void TestMainWindow::errorInACommandEndsInTheErrorBox()
{
    {
        // A presenter that throws, so showing a box fails in the middle of a command.
        const SeamGuard failing(MessageBox::presenter(),
                                [](const QString &) { throw std::runtime_error("Box failed"); });
        setInput(QString());
        // The empty input makes the button show its refusal, and so the throw.
        clickColorize();
        // The error is caught and recorded with a full stop added.
        QCOMPARE(m_run->errors, QStringList{"Box failed."});
        // Cleared, or cleanup would fail the test for it.
        m_run->errors.clear();
    }

    // The window goes on working.
    setInput(QStringLiteral("Again"));
    // The window still colorizes after the caught error.
    clickColorize();
    QCOMPARE(status(), QStringLiteral("Finish! \"Again\"-fade Generated"));
}

void TestMainWindow::colourPickedInThePaletteRegenerates()
{
    // AutoColorize stays on, so a pick colorizes.
    setInput(QStringLiteral("Fade"));
    auto *end = child<ColorButton>("btnEnd");
    // A click on the end button opens its palette.
    QTest::mouseClick(end, Qt::LeftButton);
    QPointer<ColorPopup> palette = end->popup();
    QVERIFY(palette);
    QVERIFY(QTest::qWaitForWindowExposed(palette));

    // The grid's third column, fourth row.
    const QColor picked = palette->cellColor({3, 4});
    // The click lands on the cell's centre.
    const QPoint cellCentre = palette->cellRect({3, 4}).center();
    // The pointer moves there first, as a real mouse would.
    QTest::mouseMove(palette, cellCentre);
    QTest::mouseClick(palette, Qt::LeftButton, {}, cellCentre);

    // The button takes the cell's colour.
    QCOMPARE(end->color(), picked);
    const QString fontName = child<FontComboBox>("fcbFonts")->fontName();
    // The first-run red start, the picked end, face, size "1" and quotes.
    QCOMPARE(markup(), makeFade(QStringLiteral("Fade"), RgbColor(0xFF, 0x00, 0x00),
                                toRgbColor(picked), true, fontName, true, QStringLiteral("1"), true)
                           .markup);
    QCOMPARE(status(), QStringLiteral("Finish! \"Fade\"-fade Generated"));
    // The palette goes away after the pick.
    QTRY_VERIFY(!palette);
}

void TestMainWindow::windowNeverSmallerThanTheMinimum()
{
    // A size far below the minimum.
    m_window->resize(100, 100);
    // Waits until the resize has taken effect.
    QTRY_VERIFY2(m_window->size() != QSize(610, 472), "the resize has reached the window");
    const QSize outer = m_window->frameGeometry().size();
    // The frame, title bar and borders included, is at least 281 x 316.
    QVERIFY2(outer.width() >= 281 && outer.height() >= 316,
             qPrintable(QStringLiteral("%1 x %2").arg(outer.width()).arg(outer.height())));
}

void TestMainWindow::inputsSurviveARestart_data()
{
    // The window saves when it closes, and when it is destroyed without a close.
    QTest::addColumn<bool>("closed");
    QTest::newRow("closed") << true;
    QTest::newRow("destroyed without a close") << false;
}

void TestMainWindow::inputsSurviveARestart()
{
    QFETCH(bool, closed);
    // The blanks at both ends are trimmed by the settings store, so "Kept" comes back.
    setInput(QStringLiteral("  Kept  "));
    child<ColorButton>("btnEnd")->pickColor(Qt::blue);
    clickOption("ckbIncSize");
    // One row closes the window first; the other only destroys it.
    if (closed)
        QVERIFY(m_window->close());
    m_window.reset();

    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(child<QLineEdit>("edInput")->text(), QStringLiteral("Kept"));
    QCOMPARE(child<ColorButton>("btnEnd")->color(), QColor(Qt::blue));
    // The colour left alone keeps its first-run value.
    QCOMPARE(child<ColorButton>("btnStart")->color(), QColor(Qt::red));
    // The size option clicked off stays off.
    QVERIFY(!child<QCheckBox>("ckbIncSize")->isChecked());
    QVERIFY(child<QCheckBox>("ckbAutoColorize")->isChecked());
}

void TestMainWindow::formats_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<QString>("firstCharacter");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("accelerator");
    QTest::addColumn<bool>("rich");
    // What the box holds, as the status after a copy and the hints of the box and of copy.
    QTest::addColumn<QString>("copiedStatus");
    QTest::addColumn<QString>("boxHint");
    QTest::addColumn<QString>("copyHint");

    // The HTML texts are the classic ones, whichever HTML it is.
    QTest::newRow("font") << "HTML FONT" << MarkupFormat::Font
                          << R"(<FONT COLOR="#FF0000">F</FONT>)"
                          << "<u>H</u>TML code" << int(Qt::Key_H) << true
                          << "HTML copied to Clipboard!"
                          << "The HTML-code to paste in your documents."
                          << "Copy HTML-code to Clipboard.";
    // The span format keeps the HTML title, accelerator, hints and copy status.
    QTest::newRow("span") << "HTML span" << MarkupFormat::Span
                          << R"(<span style="color:#ff0000">F</span>)"
                          << "<u>H</u>TML code" << int(Qt::Key_H) << true
                          << "HTML copied to Clipboard!"
                          << "The HTML-code to paste in your documents."
                          << "Copy HTML-code to Clipboard.";
    // BBCode goes to the clipboard as plain text only, with D as its accelerator.
    QTest::newRow("bbcode") << "BBCode" << MarkupFormat::Bbcode << "[color=#FF0000]F[/color]"
                            << "BBCo<u>d</u>e" << int(Qt::Key_D) << false
                            << "BBCode copied to Clipboard!"
                            << "The BBCode to paste in your forum posts."
                            << "Copy BBCode to Clipboard.";
    // This format's title underlines a, so Alt+A reaches the box.
    QTest::newRow("minimessage") << "MiniMessage" << MarkupFormat::MiniMessage << "<#ff0000>F"
                                 << "MiniMess<u>a</u>ge" << int(Qt::Key_A) << false
                                 << "MiniMessage copied to Clipboard!"
                                 << "The MiniMessage tags to paste in game chat."
                                 << "Copy MiniMessage to Clipboard.";
    // Legacy hex codes underline h, as the HTML formats do.
    QTest::newRow("legacy-hex") << "Legacy hex" << MarkupFormat::LegacyHex << "&#FF0000F"
                                << "Legacy <u>h</u>ex codes" << int(Qt::Key_H) << false
                                << "Legacy hex codes copied to Clipboard!"
                                << "The legacy hex codes to paste in game chat or a plugin."
                                << "Copy legacy hex codes to Clipboard.";
    // JSON's code begins with the opening of an array of objects, each with text and colour.
    QTest::newRow("json") << "JSON" << MarkupFormat::Json << R"([{"text":"F","color":"#ff0000"})"
                          << "<u>J</u>SON" << int(Qt::Key_J) << false << "JSON copied to Clipboard!"
                          << "The JSON to paste in game chat or another program."
                          << "Copy JSON to Clipboard.";
    QTest::newRow("legacy-section")
        << "Legacy section" << MarkupFormat::LegacySection << "\u00A7x\u00A7"
        << "Legacy sec<u>t</u>ion codes" << int(Qt::Key_T) << false
        << "Legacy section codes copied to Clipboard!"
        << "The legacy section-sign codes to paste in a game client."
        << "Copy legacy section codes to Clipboard.";
    QTest::newRow("legacy-ampersand")
        << "Legacy ampersand" << MarkupFormat::LegacyAmpersand << "&x&"
        << "Legacy <u>a</u>mpersand codes" << int(Qt::Key_A) << false
        << "Legacy ampersand codes copied to Clipboard!"
        << "The legacy ampersand codes to paste in game chat or a plugin."
        << "Copy legacy ampersand codes to Clipboard.";
    // The gradient-tag format's code begins with the tag and its first colour.
    QTest::newRow("minimessage-gradient")
        << "MiniMessage gradient" << MarkupFormat::MiniMessageGradient << "<gradient:#ff0000:"
        << "MiniMessage gra<u>d</u>ient" << int(Qt::Key_D) << false
        << "MiniMessage gradient copied to Clipboard!"
        << "The MiniMessage gradient tag to paste in game chat."
        << "Copy MiniMessage gradient to Clipboard.";
}

void TestMainWindow::formats()
{
    QFETCH(QString, caption);
    QFETCH(MarkupFormat, format);
    QFETCH(QString, firstCharacter);
    QFETCH(QString, title);
    QFETCH(int, accelerator);
    QFETCH(bool, rich);
    QFETCH(QString, copiedStatus);
    QFETCH(QString, boxHint);
    QFETCH(QString, copyHint);

    // AutoColorize is on, so choosing a format colorizes.
    setInput(QStringLiteral("Fade"));
    // A format other than the first regenerates at once; the first one is there already.
    chooseFromList("cbxFormat", QStringLiteral("JSON"));
    chooseFromList("cbxFormat", caption);
    // Code came of the choice.
    QVERIFY(!markup().isEmpty());

    // The window's options as set: the chosen format, face and size "1"; the rest at their
    // defaults.
    FadeOptions options;
    options.format = format;
    options.incName = true;
    options.faceName = child<FontComboBox>("fcbFonts")->fontName();
    options.incSize = true;
    options.sizeText = QStringLiteral("1");
    QCOMPARE(markup(), makeFade(QStringLiteral("Fade"), options).markup);
    // The row's opening characters appear in the code.
    QVERIFY2(markup().contains(firstCharacter), qPrintable(markup()));
    QCOMPARE(status(), QStringLiteral("Finish! \"Fade\"-fade Generated"));
    // The title names what the box holds, and its underlined letter reaches the box.
    QCOMPARE(child<QLabel>("pnlHTMLLabel")->text(), title);
    child<QTextEdit>("rePreview")->setFocus();
    // Alt with the title's underlined letter focuses the code box.
    QTest::keyClick(m_window.get(), Qt::Key(accelerator), Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>("memHTML"));
    hover(child<QWidget>("memHTML"));
    // The box's hint names what it holds.
    QTRY_COMPARE(status(), boxHint);
    // Face, size and quotes can be chosen only where the format writes them.
    QCOMPARE(child<QCheckBox>("ckbIncName")->isEnabled(), formatHasWrapper(format));
    QCOMPARE(child<QCheckBox>("ckbIncSize")->isEnabled(), formatHasWrapper(format));
    // Only the FONT format writes quotes.
    QCOMPARE(child<QCheckBox>("ckbIncludeQuote")->isEnabled(), format == MarkupFormat::Font);
    // The gradient tag's colours are the server's: merging and plain spaces are not ours; the
    // blend is, as the tag carries the perceptual ones in extra colours.
    const bool ownColors = format != MarkupFormat::MiniMessageGradient;
    // The blend list stays enabled for every format.
    QVERIFY(child<QComboBox>("cbxBlend")->isEnabled());
    QCOMPARE(child<QCheckBox>("ckbMerge")->isEnabled(), ownColors);
    QCOMPARE(child<QCheckBox>("ckbPlainSpace")->isEnabled(), ownColors);

    // A rich editor gets the HTML formats as formatted text; a text field always gets the code.
    QGuiApplication::clipboard()->clear();
    // The clipboard was cleared beforehand, so every type found came from the copy.
    QTest::mouseClick(child<QPushButton>("btbCopy"), Qt::LeftButton);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied);
    // Sorted, so the order the clipboard lists them in does not matter.
    QStringList types = copied->formats();
    types.sort();
    const QStringList wanted =
        rich ? QStringList{"text/html", "text/plain"} : QStringList{"text/plain"};
    QCOMPARE(types, wanted);
    // The plain text is the code as shown.
    QCOMPARE(copied->text(), markup());
    // For the HTML formats the HTML part holds the same code.
    if (rich)
        QCOMPARE(copied->html(), markup());
    QCOMPARE(status(), copiedStatus);
    hover(child<QWidget>("btbCopy"));
    QTRY_COMPARE(status(), copyHint);
    QCOMPARE(m_run->messages, QStringList());
}

void TestMainWindow::codeBoxKeepsItsFormatUntilColorized()
{
    // With AutoColorize off, a new format waits for the next colorize; until then the title and
    // the copy go by the code the box holds.
    clickOption("ckbAutoColorize");
    setInput(QStringLiteral("Wait"));
    clickColorize();
    // The FONT code the box holds before the format changes.
    const QString fontCode = markup();
    chooseFromList("cbxFormat", QStringLiteral("BBCode"));
    // With AutoColorize off the new format does not regenerate.
    QCOMPARE(markup(), fontCode);
    // The title still names HTML, for the code the box holds.
    QCOMPARE(child<QLabel>("pnlHTMLLabel")->text(), QStringLiteral("<u>H</u>TML code"));
    QTest::mouseClick(child<QPushButton>("btbCopy"), Qt::LeftButton);
    // The copy still offers that code as HTML.
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->html(), fontCode);

    clickColorize();
    // A colorize writes BBCode, the font wrapper first.
    QVERIFY(markup().startsWith(QLatin1String("[font=")));
    QCOMPARE(child<QLabel>("pnlHTMLLabel")->text(), QStringLiteral("BBCo<u>d</u>e"));
    QTest::mouseClick(child<QPushButton>("btbCopy"), Qt::LeftButton);
    // BBCode goes to the clipboard without HTML.
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
    QCOMPARE(QGuiApplication::clipboard()->text(), markup());
}

void TestMainWindow::previewShowsTheBlend_data()
{
    QTest::addColumn<QString>("blend");
    QTest::addColumn<bool>("autoColorize");
    QTest::addColumn<QStringList>("colors");

    // From red to blue over five characters; OKLab worked out apart from the program.
    const QStringList linear{"#ff0000", "#bf0040", "#800080", "#4000bf", "#0000ff"};
    // Each list gives the colour of each of five characters in turn, from red to blue.
    const QStringList oklab{"#ff0000", "#c6496d", "#8c53a2", "#5147d2", "#0000ff"};
    // Linear: the middle character is an even mix, 0x80 in red and blue.
    QTest::newRow("linear, auto on") << "Linear" << true << linear;
    QTest::newRow("linear, auto off") << "Linear" << false << linear;
    QTest::newRow("oklab, auto on") << "OKLab" << true << oklab;
    QTest::newRow("oklab, auto off") << "OKLab" << false << oklab;
    // The hue the short way from 0 to 240 degrees: 330, 300, 270.
    const QStringList hsv{"#ff0000", "#ff0080", "#ff00ff", "#8000ff", "#0000ff"};
    QTest::newRow("hsv") << "HSV" << true << hsv;
}

void TestMainWindow::previewShowsTheBlend()
{
    QFETCH(QString, blend);
    QFETCH(bool, autoColorize);
    QFETCH(QStringList, colors);

    // The colour of each UTF-16 unit of the preview's first line, as lower-case #rrggbb.
    const auto previewColors = [this] {
        QStringList found;
        const QTextBlock line = child<QTextEdit>("rePreview")->document()->firstBlock();
        for (auto it = line.begin(); !it.atEnd(); ++it) {
            for (int k = 0; k < it.fragment().length(); ++k)
                found << it.fragment().charFormat().foreground().color().name();
        }
        return found;
    };

    clickOption("ckbAutoColorize");
    // A blue end; with AutoColorize turned off just before, nothing colorizes yet.
    child<ColorButton>("btnEnd")->setColor(Qt::blue);
    setInput(QStringLiteral("Fades"));
    clickColorize();
    // Equal integer steps, truncated: the classic fade stops short of the end colour.
    const QStringList steps{"#ff0000", "#c0003f", "#81007e", "#4200bd", "#0300fc"};
    // 255 / 4 truncates to 63, so red runs 255, 192, 129, 66, 3 and blue 0 to 252, short of the
    // end.
    QCOMPARE(previewColors(), steps);
    // The auto-on rows turn AutoColorize back on here.
    if (autoColorize)
        clickOption("ckbAutoColorize");
    // Turning it on alone leaves the preview as it was.
    QCOMPARE(previewColors(), steps);

    chooseFromList("cbxBlend", blend);
    // With AutoColorize on the new blend shows at once; off, the steps stay until a colorize.
    QCOMPARE(previewColors(), autoColorize ? colors : steps);
    clickColorize();
    QCOMPARE(previewColors(), colors);
    // The last letter, s, carries the last colour, in upper case.
    QVERIFY(markup().contains(
        QStringLiteral("<FONT COLOR=\"%1\">s</FONT>").arg(colors.last().toUpper())));
}

void TestMainWindow::newChoicesSurviveARestart()
{
    setInput(QStringLiteral("Kept apart"));
    chooseFromList("cbxFormat", QStringLiteral("HTML span"));
    chooseFromList("cbxBlend", QStringLiteral("OKLab"));
    clickOption("ckbMerge");
    clickOption("ckbPlainSpace");
    // Close and reopen, saving on the way.
    restart();

    // Kept as further values of the window's key, by name.
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Brisklane"), QStringLiteral("Fadewright"));
    // Choices are stored by lower-case name, not by caption or index.
    QCOMPARE(settings.value("cbxFormat_Choice").toString(), QStringLiteral("span"));
    QCOMPARE(settings.value("cbxBlend_Choice").toString(), QStringLiteral("oklab"));
    // Check boxes are stored as the text "True".
    QCOMPARE(settings.value("ckbMerge_Checked").toString(), QStringLiteral("True"));
    QCOMPARE(settings.value("ckbPlainSpace_Checked").toString(), QStringLiteral("True"));

    QCOMPARE(child<QComboBox>("cbxFormat")->currentText(), QStringLiteral("HTML span"));
    QCOMPARE(child<QComboBox>("cbxBlend")->currentText(), QStringLiteral("OKLab"));
    QVERIFY(child<QCheckBox>("ckbMerge")->isChecked());
    QVERIFY(child<QCheckBox>("ckbPlainSpace")->isChecked());
    // Quotes are greyed out, as only the FONT format writes them.
    QVERIFY(!child<QCheckBox>("ckbIncludeQuote")->isEnabled());

    // The span format keeps the HTML title.
    QCOMPARE(child<QLabel>("pnlHTMLLabel")->text(), QStringLiteral("<u>H</u>TML code"));
    QCOMPARE(m_run->messages, QStringList());
}

void TestMainWindow::limitBeingTypedSurvivesTheEnd_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kept");

    // A typed number is kept as typed.
    QTest::newRow("a number") << "123" << 123;
    // The largest limit the box takes.
    QTest::newRow("the largest") << "100000000" << 100000000;
    // What the box would not take leaves the limit it had.
    QTest::newRow("nothing") << "" << 256;
    // 0 is below the box's least value, so 256, the value it had, is kept.
    QTest::newRow("below the least") << "0" << 256;
}

// The window ends (a close, or SIGTERM at a logout) while a limit is still being typed: the limit
// as the box shows it is kept, as a colorize would take it.
void TestMainWindow::limitBeingTypedSurvivesTheEnd()
{
    QFETCH(QString, typed);
    QFETCH(int, kept);

    // Checking the option enables the limit box.
    clickOption("ckbFitTo");
    auto *limit = child<QSpinBox>("spnFitTo");
    QVERIFY(limit->isEnabled());
    // The click puts the focus in the box, where the typing goes.
    QTest::mouseClick(limit, Qt::LeftButton);
    QVERIFY(limit->hasFocus());
    QTest::keyClick(limit, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A and Delete empty the box before the row's text is typed.
    QTest::keyClick(limit, Qt::Key_Delete);
    QTest::keyClicks(limit, typed);
    QCOMPARE(limit->value(), 256); // the box takes it only once the typing ends
    // Close and reopen while the focus is still in the box.
    restart();

    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Brisklane"), QStringLiteral("Fadewright"));
    // Stored as text: the typed value, or 256 where the box would not take it.
    QCOMPARE(settings.value("spnFitTo_Value").toString(), QString::number(kept));
    // The box shows it again after the start.
    QCOMPARE(child<QSpinBox>("spnFitTo")->value(), kept);
    QVERIFY(child<QCheckBox>("ckbFitTo")->isChecked());
    QCOMPARE(m_run->messages, QStringList());
}

// Each character's decorations as the code has them, read back: letters (b, i, u, s, o), "."
// for none, joined by spaces.
QString TestMainWindow::decorationsInCode() const
{
    // The code as UTF-8 bytes, the form the reader takes.
    const QByteArray code = markup().toUtf8();
    const MarkupReading read =
        markupreader::read(std::string_view(code.constData(), size_t(code.size())));
    QStringList out;
    // One Decorations value per character.
    for (const Decorations d : read.decorations) {
        QString letters;
        // Bits 0 to 4 are b, i, u, s and o: a value of 3 gives "bi".
        for (int bit = 0; bit < 5; ++bit) {
            if (d & (1u << bit))
                letters += QLatin1Char("biuso"[bit]);
        }
        // A dot stands for none, so plain "abc" reads ". . ." and every character keeps its place.
        out << (letters.isEmpty() ? QStringLiteral(".") : letters);
    }
    return out.join(u' ');
}

// The same for the preview: bold, italic, underlined and struck-out characters.
QString TestMainWindow::decorationsInPreview() const
{
    QStringList out;
    const QTextBlock block = child<QTextEdit>("rePreview")->document()->firstBlock();
    // One entry per UTF-16 unit of each fragment, with the letters its format gives.
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextCharFormat format = fragment.fragment().charFormat();
        QString letters;
        // Any weight from Bold up counts as bold.
        if (format.fontWeight() >= QFont::Bold)
            letters += u'b';
        if (format.fontItalic())
            letters += u'i';
        if (format.fontUnderline())
            letters += u'u';
        if (format.fontStrikeOut())
            letters += u's';
        // Only b, i, u and s can come from the preview; an o is never read here.
        for (int k = 0; k < fragment.fragment().length(); ++k)
            out << (letters.isEmpty() ? QStringLiteral(".") : letters);
    }
    return out.join(u' ');
}

void TestMainWindow::chooseFormat(const char *name)
{
    // Finds the entry whose data is the stored name, such as "json", and chooses it by its
    // caption.
    auto *list = child<ChoiceComboBox>("cbxFormat");
    for (int row = 0; row < list->count(); ++row) {
        if (list->itemData(row).toString() == QLatin1String(name)) {
            chooseFromList("cbxFormat", list->itemText(row));
            return;
        }
    }
    // A name no entry holds fails the test.
    QFAIL(name);
}

// Selects characters of the input from the keyboard: from the start, count to the right.
void TestMainWindow::selectInput(int from, int count)
{
    // The input takes the focus first, so the keys reach it.
    auto *input = child<QLineEdit>("edInput");
    input->setFocus();
    // Home drops any selection and puts the caret first.
    QTest::keyClick(input, Qt::Key_Home);
    for (int k = 0; k < from; ++k)
        QTest::keyClick(input, Qt::Key_Right);
    // Shift+Right extends the selection one character at a time: selectInput(2, 3) on "abcdef"
    // selects "cde".
    for (int k = 0; k < count; ++k)
        QTest::keyClick(input, Qt::Key_Right, Qt::ShiftModifier);
}

void TestMainWindow::decorateASelection_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    // Each by its key, typed in the input, and by a click on its button, which leaves the
    // input's selection as it is.
    QTest::newRow("minimessage, Ctrl+B")
        << QByteArray("minimessage") << QByteArray("tbtBold") << int(Qt::Key_B) << ". . b b b .";
    QTest::newRow("legacy codes, Ctrl+I")
        << QByteArray("legacy-ampersand") << QByteArray("tbtItalic") << int(Qt::Key_I)
        << ". . i i i .";
    QTest::newRow("HTML FONT, Ctrl+U")
        << QByteArray("font") << QByteArray("tbtUnderline") << int(Qt::Key_U) << ". . u u u .";
    // A key of 0 means the button is clicked instead of a key pressed.
    QTest::newRow("JSON, strikethrough clicked")
        << QByteArray("json") << QByteArray("tbtStrikethrough") << 0 << ". . s s s .";
    QTest::newRow("BBCode, bold clicked")
        << QByteArray("bbcode") << QByteArray("tbtBold") << 0 << ". . b b b .";
}

void TestMainWindow::decorateASelection()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, button);
    QFETCH(int, key);
    QFETCH(QString, expected);

    // A key the desktop gives to the input's editing (Ctrl+U deletes the line on X11) stays its.
    if (key && DecorationControls::isEditingKey(Qt::CTRL | Qt::Key(key)))
        QSKIP("The desktop's key bindings give this key to the input");
    // The format decides which decorations can be used.
    chooseFormat(format.constData());
    setInput(QStringLiteral("abcdef"));
    // c, d and e, the third to fifth characters.
    selectInput(2, 3);
    auto *input = child<QLineEdit>("edInput");
    if (key)
        QTest::keyClick(input, Qt::Key(key), Qt::ControlModifier);
    else
        QTest::mouseClick(child<QToolButton>(button.constData()), Qt::LeftButton);
    // The key decorates and deletes nothing, and the button shows the selection's state.
    QCOMPARE(input->text(), QStringLiteral("abcdef"));
    // The button shows the selection's state.
    QVERIFY(child<QToolButton>(button.constData())->isChecked());
    clickColorize();
    QCOMPARE(decorationsInCode(), expected);
    // The preview shows the same decorations as the code.
    QCOMPARE(decorationsInPreview(), expected);

    // Again on the same selection takes it off.
    selectInput(2, 3);
    // The same three characters are selected again before the second press.
    if (key)
        QTest::keyClick(input, Qt::Key(key), Qt::ControlModifier);
    else
        QTest::mouseClick(child<QToolButton>(button.constData()), Qt::LeftButton);
    QVERIFY(!child<QToolButton>(button.constData())->isChecked());
    clickColorize();
    // Pressed again, the decoration is gone from every character.
    QCOMPARE(decorationsInCode(), QStringLiteral(". . . . . ."));
    QCOMPARE(m_run->messages, QStringList());
}

void TestMainWindow::decorationsFollowAnEdit()
{
    // A format that carries bold and italic, so both keys apply.
    chooseFormat("minimessage");
    setInput(QStringLiteral("abcd"));
    selectInput(1, 2);
    auto *input = child<QLineEdit>("edInput");
    // b and c, the second and third characters, turn bold.
    QTest::keyClick(input, Qt::Key_B, Qt::ControlModifier);
    // Typed before them, after them, and one of them deleted.
    QTest::keyClick(input, Qt::Key_Home);
    // "XY" typed before them gives "XYabcd", bold on the fourth and fifth characters.
    QTest::keyClicks(input, QStringLiteral("XY"));
    QTest::keyClick(input, Qt::Key_End);
    QTest::keyClicks(input, QStringLiteral("Z"));
    QTest::keyClick(input, Qt::Key_Home);
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(input, Qt::Key_Right);
    // The caret sits after "XYa", so Delete removes the bold b: "XYabcdZ" becomes "XYacdZ", its
    // bold c now fourth.
    QTest::keyClick(input, Qt::Key_Delete);
    QCOMPARE(input->text(), QStringLiteral("XYacdZ"));
    clickColorize();
    // Only c is bold; X, Y and Z stay plain.
    QCOMPARE(decorationsInCode(), QStringLiteral(". . . b . ."));
    // A character typed right after a bold one goes on in bold.
    QTest::keyClick(input, Qt::Key_Home);
    for (int k = 0; k < 4; ++k)
        QTest::keyClick(input, Qt::Key_Right);
    // The caret sits after the bold c, so "+" takes bold: "XYac+dZ".
    QTest::keyClicks(input, QStringLiteral("+"));
    clickColorize();
    QCOMPARE(decorationsInCode(), QStringLiteral(". . . b b . ."));
    // Nothing selected: the whole text, a character typed later included.
    QTest::keyClick(input, Qt::Key_End);
    QTest::keyClick(input, Qt::Key_I, Qt::ControlModifier);
    // A character typed afterwards is italic too.
    QTest::keyClicks(input, QStringLiteral("!"));
    clickColorize();
    // All eight characters italic; c and + bold as well.
    QCOMPARE(decorationsInCode(), QStringLiteral("i i i bi bi i i i"));
}

void TestMainWindow::decorationsGreyedOutWhereTheFormatHasNone()
{
    setInput(QStringLiteral("abc"));
    // End drops the selection setInput leaves, so the click below applies to the whole text.
    QTest::keyClick(child<QLineEdit>("edInput"), Qt::Key_End);
    chooseFormat("minimessage");
    QTest::mouseClick(child<QToolButton>("tbtObfuscated"), Qt::LeftButton);
    QVERIFY(child<QToolButton>("tbtObfuscated")->isChecked());
    // The loop ends on the format it started with, after every other.
    for (const char *name : {"font", "span", "bbcode", "legacy-hex", "json", "legacy-section",
                             "legacy-ampersand", "minimessage-gradient", "minimessage"}) {
        chooseFormat(name);
        const MarkupFormat format = *markupFormatFromName(QString::fromLatin1(name));
        // Each button is enabled only where the format can carry its decoration.
        for (const auto &[button, decoration] : {std::pair{"tbtBold", Decoration::Bold},
                                                 {"tbtItalic", Decoration::Italic},
                                                 {"tbtUnderline", Decoration::Underline},
                                                 {"tbtStrikethrough", Decoration::Strikethrough},
                                                 {"tbtObfuscated", Decoration::Obfuscated}})
            QVERIFY2(child<QToolButton>(button)->isEnabled() ==
                         formatHasDecoration(format, decoration),
                     name);
        // The code has what the format can carry; the choice waits for a format that has it.
        clickColorize();
        const QString each = formatHasDecoration(format, Decoration::Obfuscated) ? "o" : ".";
        // Three characters: "o o o" or ". . .", so the choice is kept through formats without it.
        QCOMPARE(decorationsInCode(), QStringList(3, each).join(u' '));
    }
    QCOMPARE(m_run->messages, QStringList());
}

void TestMainWindow::decorationsSurviveARestart()
{
    // A format that carries bold and underline.
    chooseFormat("legacy-section");
    setInput(QStringLiteral("Kept bold"));
    // From the sixth character, four: "bold".
    selectInput(5, 4);
    QTest::keyClick(child<QLineEdit>("edInput"), Qt::Key_B, Qt::ControlModifier);
    // The underline button decorates the same selection.
    QTest::mouseClick(child<QToolButton>("tbtUnderline"), Qt::LeftButton);
    restart();

    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Brisklane"), QStringLiteral("Fadewright"));
    // The stored run starts at 5 and is 4 long, with the letters b and u.
    QCOMPARE(settings.value("pnlDecorations_Decorations").toString(), QStringLiteral(";5+4=bu"));
    clickColorize();
    // After the restart "bold" is bold and underlined, the rest plain.
    QCOMPARE(decorationsInCode(), QStringLiteral(". . . . . bu bu bu bu"));
    QCOMPARE(m_run->messages, QStringList());
}

void TestMainWindow::quietStart_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("colorizes");
    QTest::addColumn<QStringList>("messages");

    // The added choices, each changed from its default.
    const QStringList newChoices{"cbxFormat_Choice=bbcode", "cbxBlend_Choice=oklab",
                                 "ckbMerge_Checked=True", "ckbPlainSpace_Checked=True"};
    // Only the added choices changed, so the start stays quiet.
    QTest::newRow("new choices") << QStringList{"edInput_Text=Kept"} + newChoices << false
                                 << QStringList();
    // The same with an empty text: no message either.
    QTest::newRow("new choices, empty text")
        << QStringList{"edInput_Text="} + newChoices << false << QStringList();
    // A classic option that comes back changed colorizes, as ever, in the restored choices.
    QTest::newRow("a classic option")
        << QStringList{"edInput_Text=Kept", "ckbIncName_Checked=False"} + newChoices << true
        << QStringList();
    // With an empty text the start's colorize meets the refusal and shows it.
    QTest::newRow("a classic option, empty text")
        << QStringList{"edInput_Text=", "ckbIncName_Checked=False"} + newChoices << false
        << QStringList{"You have to enter some text in the Input-Field!"};
}

void TestMainWindow::quietStart()
{
    QFETCH(QStringList, stored);
    QFETCH(bool, colorizes);
    QFETCH(QStringList, messages);

    startWithStored(stored);

    // Every message shown while the window started.
    QCOMPARE(m_run->messages, messages);
    if (!colorizes) {
        QVERIFY(markup().isEmpty());
        return;
    }
    // The restored choices, with the face from the list and size "1".
    FadeOptions options;
    options.format = MarkupFormat::Bbcode;
    options.blend = Blend::Oklab;
    options.merge = true;
    options.plainSpace = true;
    options.faceName = child<FontComboBox>("fcbFonts")->fontName();
    options.incSize = true;
    options.sizeText = QStringLiteral("1");
    // The start colorized "Kept" with them.
    QCOMPARE(markup(), makeFade(QStringLiteral("Kept"), options).markup);
    // The title names the restored format.
    QCOMPARE(child<QLabel>("pnlHTMLLabel")->text(), QStringLiteral("BBCo<u>d</u>e"));
}

void TestMainWindow::storedChoices_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("blend");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<bool>("plainSpace");

    // Settings without the added keys start on the default format and blend.
    QTest::newRow("file from before the new values")
        << QStringList{"edInput_Text=Old", "edSize_Text=3", "ckbAutoColorize_Checked=False"}
        << "font"
        << "steps" << false << false;
    QTest::newRow("every new value")
        << QStringList{"cbxFormat_Choice=minimessage", "cbxBlend_Choice=linear",
                       "ckbMerge_Checked=True", "ckbPlainSpace_Checked=True"}
        << "minimessage"
        << "linear" << true << true;
    // Names match whatever their case and with blanks around them; "true" also counts as checked.
    QTest::newRow("another case, blanks around")
        << QStringList{"cbxFormat_Choice= Legacy-Hex ", "cbxBlend_Choice=OKLAB",
                       "ckbMerge_Checked=true"}
        << "legacy-hex"
        << "oklab" << true << false;
    // Unknown names fall back to the defaults; "Yes" and "1" do not count as checked.
    QTest::newRow("no such choices")
        << QStringList{"cbxFormat_Choice=ansi", "cbxBlend_Choice=gradient", "ckbMerge_Checked=Yes",
                       "ckbPlainSpace_Checked=1"}
        << "font"
        << "steps" << false << false;
    // Empty values fall back too.
    QTest::newRow("empty values") << QStringList{"cbxFormat_Choice=", "cbxBlend_Choice=",
                                                 "ckbMerge_Checked=", "ckbPlainSpace_Checked="}
                                  << "font"
                                  << "steps" << false << false;
}

void TestMainWindow::storedChoices()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, format);
    QFETCH(QString, blend);
    QFETCH(bool, merge);
    QFETCH(bool, plainSpace);

    // AutoColorize stored off ahead of the row's values, so nothing colorizes at the start.
    startWithStored(QStringList{"ckbAutoColorize_Checked=False"} + stored);

    QCOMPARE(child<ChoiceComboBox>("cbxFormat")->choice(), format);
    QCOMPARE(child<ChoiceComboBox>("cbxBlend")->choice(), blend);
    QCOMPARE(child<QCheckBox>("ckbMerge")->isChecked(), merge);
    QCOMPARE(child<QCheckBox>("ckbPlainSpace")->isChecked(), plainSpace);
    // The values that were there come back as ever.
    if (stored.contains("edInput_Text=Old")) {
        // The older keys read as before.
        QCOMPARE(child<QLineEdit>("edInput")->text(), QStringLiteral("Old"));
        QCOMPARE(child<QLineEdit>("edSize")->text(), QStringLiteral("3"));
    }
    // Nothing generated yet: the code box's title names the restored format.
    const bool html = format == QLatin1String("font");
    // Only the FONT format's title reads "HTML code".
    QCOMPARE(child<QLabel>("pnlHTMLLabel")->text().contains(QLatin1String("TML code")), html);
    QVERIFY(markup().isEmpty());
    QCOMPARE(m_run->messages, QStringList());
}

void TestMainWindow::gradientSurvivesARestart()
{
    setInput(QStringLiteral("Kept stops"));
    // A preset with three stops.
    chooseFromList("cbxGradient", QStringLiteral("Trans"));
    // The fit limit on, set to 500 below.
    clickOption("ckbFitTo");
    child<QSpinBox>("spnFitTo")->setValue(500);
    const std::vector<ColorStop> stops = child<GradientStrip>("gstFade")->stops();
    // The preset's three stops, kept to compare after the restart.
    QCOMPARE(stops.size(), size_t(3));
    restart();

    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Brisklane"), QStringLiteral("Fadewright"));
    // Stops stored as colour@position, separated by semicolons.
    QCOMPARE(settings.value("gstFade_Stops").toString(),
             QStringLiteral("#F5A9B8@0.25;#FFFFFF@0.5;#F5A9B8@0.75"));
    // The preset stored by its lower-case name.
    QCOMPARE(settings.value("cbxGradient_Choice").toString(), QStringLiteral("trans"));
    QCOMPARE(settings.value("ckbFitTo_Checked").toString(), QStringLiteral("True"));
    QCOMPARE(settings.value("spnFitTo_Value").toString(), QStringLiteral("500"));

    auto *strip = child<GradientStrip>("gstFade");
    QCOMPARE(strip->stops().size(), stops.size());
    for (size_t k = 0; k < stops.size(); ++k) {
        QCOMPARE(strip->stops()[k].color, stops[k].color);
        QCOMPARE(strip->stops()[k].position, stops[k].position);
    }
    // The strip shows the restored ends, not the ones it was made with.
    QCOMPARE(strip->startColor(), RgbColor::fromRgb(0x5BCEFA));
    // Both ends show the preset's one colour.
    QCOMPARE(strip->endColor(), RgbColor::fromRgb(0x5BCEFA));
    QCOMPARE(child<QComboBox>("cbxGradient")->currentText(), QStringLiteral("Trans"));
    QVERIFY(child<QCheckBox>("ckbFitTo")->isChecked());
    QCOMPARE(child<QSpinBox>("spnFitTo")->value(), 500);
    QCOMPARE(m_run->messages, QStringList());
}

void TestMainWindow::storedGradient_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("stops");
    QTest::addColumn<QString>("gradient");
    QTest::addColumn<int>("limit"); // 0: no limit
    QTest::addColumn<QString>("blend");

    const QString none;
    // Settings without the added keys: no stops, custom, no limit, Steps.
    QTest::newRow("file from before the new values")
        << QStringList{"edInput_Text=Old", "btnStart_Color=255"} << none << "custom" << 0
        << "steps";
    // Colours come back in upper case whatever their stored case.
    QTest::newRow("every new value")
        << QStringList{"gstFade_Stops=#00FF00@0.3;#0000ff@0.6", "cbxGradient_Choice=custom",
                       "ckbFitTo_Checked=True", "spnFitTo_Value=1000", "cbxBlend_Choice=oklch"}
        << "#00FF00@0.3;#0000FF@0.6"
        << "custom" << 1000 << "oklch";
    // Stops under a Steps blend that knows none: the fade goes through them all the same.
    QTest::newRow("stops with steps") << QStringList{"gstFade_Stops= #00FF00@0.5 "} << "#00FF00@0.5"
                                      << "custom" << 0 << "linear";
    // A preset comes back only with stops that match it.
    QTest::newRow("a preset and its colours")
        << QStringList{"btnStart_Color=7340758", "btnEnd_Color=11024384",
                       "gstFade_Stops=#9B4F96@0.5", "cbxGradient_Choice=bi",
                       "cbxBlend_Choice=linear"}
        << "#9B4F96@0.5"
        << "bi" << 0 << "linear";
    // Colours changed by hand are the user's own; the stored colours win over the name.
    QTest::newRow("a preset, other colours")
        << QStringList{"gstFade_Stops=#123456@0.5", "cbxGradient_Choice=bi"} << "#123456@0.5"
        << "custom" << 0 << "linear";
    // An unknown preset name reads as custom.
    QTest::newRow("no such preset")
        << QStringList{"cbxGradient_Choice=rainbows"} << none << "custom" << 0 << "steps";
    // With the limit stored off there is no limit, whatever value is stored.
    QTest::newRow("limit off") << QStringList{"ckbFitTo_Checked=False", "spnFitTo_Value=80"} << none
                               << "custom" << 0 << "steps";
    // Broken values fall back to no stops and no limit, never to half of them.
    QTest::newRow("stops out of order")
        << QStringList{"gstFade_Stops=#00FF00@0.6;#0000FF@0.3"} << none << "custom" << 0 << "steps";
    // Positions going backwards drop every stop.
    QTest::newRow("a stop beyond the end")
        << QStringList{"gstFade_Stops=#00FF00@0.5;#0000FF@1.5"} << none << "custom" << 0 << "steps";
    QTest::newRow("a stop without a position")
        << QStringList{"gstFade_Stops=#00FF00"} << none << "custom" << 0 << "steps";
    QTest::newRow("a colour that is no colour")
        << QStringList{"gstFade_Stops=#00GG00@0.5"} << none << "custom" << 0 << "steps";
    QTest::newRow("a short colour")
        << QStringList{"gstFade_Stops=#0F0@0.5"} << none << "custom" << 0 << "steps";
    // NaN is no position.
    QTest::newRow("a position that is no number")
        << QStringList{"gstFade_Stops=#00FF00@nan"} << none << "custom" << 0 << "steps";
    // Positions take a point, not a comma.
    QTest::newRow("a comma for a point")
        << QStringList{"gstFade_Stops=#00FF00@0,5"} << none << "custom" << 0 << "steps";
    // A limit that is no number leaves no limit.
    QTest::newRow("limit no number") << QStringList{"ckbFitTo_Checked=True", "spnFitTo_Value=lots"}
                                     << none << "custom" << 0 << "steps";
    QTest::newRow("limit zero") << QStringList{"ckbFitTo_Checked=True", "spnFitTo_Value=0"} << none
                                << "custom" << 0 << "steps";
    QTest::newRow("limit negative") << QStringList{"ckbFitTo_Checked=True", "spnFitTo_Value=-40"}
                                    << none << "custom" << 0 << "steps";
    // A value past 32 bits is refused, not wrapped.
    QTest::newRow("limit past 32 bits")
        << QStringList{"ckbFitTo_Checked=True", "spnFitTo_Value=99999999999"} << none << "custom"
        << 0 << "steps";
    // Only a boolean turns the limit on.
    QTest::newRow("limit check no boolean")
        << QStringList{"ckbFitTo_Checked=perhaps", "spnFitTo_Value=300"} << none << "custom" << 0
        << "steps";
    QTest::newRow("empty values") << QStringList{"gstFade_Stops=", "cbxGradient_Choice=",
                                                 "ckbFitTo_Checked=", "spnFitTo_Value="}
                                  << none << "custom" << 0 << "steps";
}

void TestMainWindow::storedGradient()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, stops);
    QFETCH(QString, gradient);
    QFETCH(int, limit);
    QFETCH(QString, blend);

    // AutoColorize stored off ahead of the row's values, so nothing colorizes at the start.
    startWithStored(QStringList{"ckbAutoColorize_Checked=False"} + stored);

    auto *strip = child<GradientStrip>("gstFade");
    // The stops as text, in the stored form; an empty string for none.
    QCOMPARE(strip->stopsText(), stops);
    QCOMPARE(child<ChoiceComboBox>("cbxGradient")->choice(), gradient);
    QCOMPARE(child<ChoiceComboBox>("cbxBlend")->choice(), blend);
    // Checked exactly when a limit came back.
    QCOMPARE(child<QCheckBox>("ckbFitTo")->isChecked(), limit > 0);
    auto *box = child<QSpinBox>("spnFitTo");
    // Even after a refused value the box holds a value it allows.
    QVERIFY(box->value() >= box->minimum());
    if (limit > 0)
        QCOMPARE(box->value(), limit);
    // The strip's ends follow the colour buttons.
    QCOMPARE(strip->startColor(), toRgbColor(child<ColorButton>("btnStart")->color()));
    QCOMPARE(strip->endColor(), toRgbColor(child<ColorButton>("btnEnd")->color()));
    // What came back is colorized as it stands, and the next save keeps it.
    setInput(QStringLiteral("Stored"));
    clickColorize();
    // What came back colorizes, with no message.
    QVERIFY(!markup().isEmpty());
    QCOMPARE(m_run->messages, QStringList());
}

void TestMainWindow::aboutButtonShowsTheAboutWindow()
{
    // Twice, so the dialog must open again after the first one closed.
    for (int opening = 0; opening < 2; ++opening) {
        // Turns null once the dialog is deleted.
        QPointer<AboutDialog> shown;
        bool ownedByTheWindow = false;
        // Queued before the click, so it runs inside the dialog's modal loop once the dialog is
        // shown.
        QTimer::singleShot(0, this, [&] {
            shown = qobject_cast<AboutDialog *>(QApplication::activeModalWidget());
            // With no modal dialog active, nothing is recorded and the checks below fail.
            if (!shown)
                return;
            // The dialog's parent must be the main window.
            ownedByTheWindow = shown->parentWidget() == m_window.get();
            // Rejecting it ends the modal loop.
            shown->reject();
        });
        // Returns only once the dialog has closed.
        QTest::mouseClick(child<QPushButton>("btbHelp"), Qt::LeftButton);
        QVERIFY(ownedByTheWindow);
        // The dialog is deleted after it closes.
        QTRY_VERIFY(!shown);
        // No dialog stays behind as the window's child.
        QVERIFY(m_window->findChildren<AboutDialog *>().isEmpty());
    }
}

namespace {

// The pixels of image at offset (device pixels) that differ from the opaque pixels of sharp,
// a picture drawn for the screen's pixel ratio: none where image shows it pixel for pixel, many
// where a smaller picture was blown up.
int pixelsUnlike(const QImage &image, QPoint offset, const QImage &sharp)
{
    // Counts the pixels of image that differ from sharp's opaque pixels, compared one by one.
    int unlike = 0;
    for (int y = 0; y < sharp.height(); ++y) {
        for (int x = 0; x < sharp.width(); ++x) {
            const QRgb wanted = sharp.pixel(x, y);
            // Pixels with any transparency are skipped, as they blend with what lies beneath; at
            // offset (16, 8), sharp's pixel (0, 0) meets image's (16, 8).
            if (qAlpha(wanted) == 255 && image.pixel(offset + QPoint(x, y)) != wanted)
                ++unlike;
        }
    }
    return unlike;
}

bool onScaledScreen(const QWidget *widget)
{
    // A device pixel ratio of 2 or more counts as scaled.
    return widget->devicePixelRatioF() >= 2;
}

} // namespace

void TestMainWindow::glyphsSharpOnAScaledScreen_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRect>("glyph"); // in the button, device-independent pixels

    // Where the glyph sits in the button, in device-independent pixels: 13 x 16 at (8, 4).
    QTest::newRow("colorize") << "btnGenerate"
                              << ":/mainwin/generate.svg" << QRect(8, 4, 13, 16);
    QTest::newRow("copy") << "btbCopy"
                          << ":/mainwin/copy.svg" << QRect(8, 4, 16, 16);
    QTest::newRow("about") << "btbHelp"
                           << ":/mainwin/help.svg" << QRect(8, 4, 16, 16);
}

void TestMainWindow::glyphsSharpOnAScaledScreen()
{
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(QRect, glyph);

    // On an unscaled screen there is nothing to compare.
    if (!onScaledScreen(m_window.get()))
        QSKIP("Needs a screen scaled by 2 (QT_SCALE_FACTOR=2, as tst_mainwindow_scaled runs)");
    FWR_FIND_CHILD(QPushButton, control, m_window.get(), button);
    // The button as drawn, in device pixels.
    const QImage image = control->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Grabbed at a ratio of 2.
    QCOMPARE(image.devicePixelRatio(), 2.0);
    // The icon drawn at twice the glyph's size: 26 x 32 for 13 x 16.
    const QImage sharp =
        QIcon(file).pixmap(glyph.size(), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(sharp.size(), glyph.size() * 2);
    // The glyph's top left doubled: (8, 4) gives (16, 8) in device pixels.
    const int unlike = pixelsUnlike(image, glyph.topLeft() * 2, sharp);
    QVERIFY2(unlike == 0, qPrintable(QStringLiteral("%1 pixels unlike").arg(unlike)));
}

void TestMainWindow::aboutIconSharpOnAScaledScreen()
{
    if (!onScaledScreen(m_window.get()))
        QSKIP("Needs a screen scaled by 2 (QT_SCALE_FACTOR=2, as tst_mainwindow_scaled runs)");
    // The program's icon has pixels for the scaled screen: it is no 32 x 32 picture blown up.
    QCOMPARE(QApplication::windowIcon().pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
    // Stays -1 if the dialog or its image is not found, so the check below fails.
    int unlike = -1;
    // Runs inside the dialog's modal loop.
    QTimer::singleShot(0, this, [&] {
        auto *about = qobject_cast<AboutDialog *>(QApplication::activeModalWidget());
        if (!about)
            return;
        auto *image = about->findChild<QLabel *>(QStringLiteral("Image1"));
        // Compared only once the dialog is exposed, so its label has been drawn.
        if (image && QTest::qWaitForWindowExposed(about)) {
            // The icon at 32 x 32, drawn for a ratio of 2.
            const QImage sharp = QApplication::windowIcon()
                                     .pixmap(QSize(32, 32), 2.0)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32);
            const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            // Images of different sizes leave unlike at -1.
            if (shown.size() == sharp.size())
                unlike = pixelsUnlike(shown, QPoint(0, 0), sharp);
        }
        // Closes the dialog, whatever was found.
        about->reject();
    });
    // Returns once the dialog has closed.
    QTest::mouseClick(child<QPushButton>("btbHelp"), Qt::LeftButton);
    QCOMPARE(unlike, 0);
}

void TestMainWindow::gradientPresetUntilAColorChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("start colour picked") << "start";
    QTest::newRow("end colour picked") << "end";
    // Adding a stop counts as a colour change too.
    QTest::newRow("stop added on the strip") << "strip";
}

void TestMainWindow::gradientPresetUntilAColorChanges()
{
    QFETCH(QString, change);
    // Nine characters: the stop in the middle falls on the fifth.
    setInput(QStringLiteral("Gradients"));
    auto *gradients = child<ChoiceComboBox>("cbxGradient");
    auto *strip = child<GradientStrip>("gstFade");
    // A first run has no preset and no stops.
    QCOMPARE(gradients->choice(), QStringLiteral("custom"));
    QVERIFY(strip->stops().empty());

    // Choosing the preset colorizes, as AutoColorize is on.
    chooseFromList("cbxGradient", QStringLiteral("Bi"));
    // The bisexual flag: start, one stop, end; Steps knows no stops, so the blend turns linear.
    QCOMPARE(TestSupport::Argb(child<ColorButton>("btnStart")->color()),
             TestSupport::Argb(QColor(0xD6, 0x02, 0x70)));
    QCOMPARE(TestSupport::Argb(child<ColorButton>("btnEnd")->color()),
             TestSupport::Argb(QColor(0x00, 0x38, 0xA8)));
    QCOMPARE(strip->stops().size(), size_t(1));
    QCOMPARE(strip->stops()[0].color, RgbColor::fromRgb(0x9B4F96));
    // The blend turned linear.
    QCOMPARE(child<ChoiceComboBox>("cbxBlend")->choice(), QStringLiteral("linear"));
    // The code holds the stop's colour.
    QVERIFY2(markup().contains(QLatin1String("#9B4F96")), qPrintable(markup()));

    // One change of colour: a start or end pick, or a click on the bar that adds a stop.
    if (change == QLatin1String("start"))
        child<ColorButton>("btnStart")->pickColor(Qt::blue);
    else if (change == QLatin1String("end"))
        child<ColorButton>("btnEnd")->pickColor(Qt::blue);
    else
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->barRect().center());
    // Any of these makes the preset custom.
    QCOMPARE(gradients->choice(), QStringLiteral("custom"));
    QCOMPARE(gradients->currentText(), QStringLiteral("Custom"));
    // The preset's stop stays, a new one beside it.
    QCOMPARE(strip->stops().size(), size_t(change == QLatin1String("strip") ? 2 : 1));
    // The fade as the changed colours and stops give it, blended linearly.
    FadeOptions expected;
    expected.startColor = toRgbColor(child<ColorButton>("btnStart")->color());
    expected.endColor = toRgbColor(child<ColorButton>("btnEnd")->color());
    expected.via = strip->stops();
    expected.blend = Blend::Linear;
    expected.incName = expected.incSize = true;
    expected.faceName = child<FontComboBox>("fcbFonts")->fontName();
    expected.sizeText = QStringLiteral("1");
    // The code matches it.
    QCOMPARE(markup(), makeFade(QStringLiteral("Gradients"), expected).markup);
}

// A preset's stops turn the default Steps linear; Steps chosen afterwards keeps the preset and
// its stop, and the code goes through the stop in integer steps, as the command line's does.
void TestMainWindow::stepsChosenWithStopsPassThroughThem()
{
    setInput(QStringLiteral("Candy floss"));
    // The preset turns the blend linear.
    chooseFromList("cbxGradient", QStringLiteral("Candy"));
    QCOMPARE(child<ChoiceComboBox>("cbxBlend")->choice(), QStringLiteral("linear"));
    // Steps chosen afterwards is kept.
    chooseFromList("cbxBlend", QStringLiteral("Steps"));
    QCOMPARE(child<ChoiceComboBox>("cbxBlend")->choice(), QStringLiteral("steps"));
    // The preset survives the blend change.
    QCOMPARE(child<ChoiceComboBox>("cbxGradient")->choice(), QStringLiteral("candy"));
    auto *strip = child<GradientStrip>("gstFade");
    QCOMPARE(strip->stops().size(), size_t(1));

    // The preset's colours and stop, under Steps.
    FadeOptions expected;
    expected.startColor = RgbColor::fromRgb(0xD6409F);
    expected.endColor = RgbColor::fromRgb(0x6868E8);
    expected.via = strip->stops();
    expected.blend = Blend::Steps;
    expected.incName = expected.incSize = true;
    expected.faceName = child<FontComboBox>("fcbFonts")->fontName();
    expected.sizeText = QStringLiteral("1");
    // Built directly from the fade code.
    const Fade fade = makeFade(QStringLiteral("Candy floss"), expected);
    QCOMPARE(markup(), fade.markup);
    // The stop's colour is met on the character at its place, the sixth of eleven.
    QCOMPARE(fade.charColors[5], RgbColor::fromRgb(0xA75CC0));
    // Another colour edit leaves the chosen Steps alone.
    child<ColorButton>("btnEnd")->pickColor(Qt::blue);
    QCOMPARE(child<ChoiceComboBox>("cbxBlend")->choice(), QStringLiteral("steps"));
}

void TestMainWindow::stripShowsTheCodesColors_data()
{
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QColor>("end");
    QTest::addColumn<QString>("blend");
    QTest::addColumn<QString>("text");
    // Steps over the strip's pixels were flat where the code fades, and ended elsewhere.
    QTest::newRow("dark green to black, steps")
        << QColor(0x00, 0x7F, 0x00) << QColor(Qt::black) << "Steps"
        << "twenty-four characters!!";
    // Blue to orange over 24 characters, in steps.
    QTest::newRow("blue to orange, steps")
        << QColor(Qt::blue) << QColor(0xFF, 0x88, 0x00) << "Steps"
        << "twenty-four characters!!";
    // A single character gives a single colour.
    QTest::newRow("blue to orange, one character")
        << QColor(Qt::blue) << QColor(0xFF, 0x88, 0x00) << "Steps"
        << "x";
    // A perceptual blend over five characters.
    QTest::newRow("blue to orange, oklab")
        << QColor(Qt::blue) << QColor(0xFF, 0x88, 0x00) << "OKLab"
        << "Short";
}

// The strip draws the colours the code gets, character by character, in order.
void TestMainWindow::stripShowsTheCodesColors()
{
    QFETCH(QColor, start);
    QFETCH(QColor, end);
    QFETCH(QString, blend);
    QFETCH(QString, text);
    // Picks, so the strip follows the colours.
    child<ColorButton>("btnStart")->pickColor(start);
    child<ColorButton>("btnEnd")->pickColor(end);
    // The blend under test.
    chooseFromList("cbxBlend", blend);
    setInput(text);
    clickColorize();
    // The preview's colours in order, runs of one colour collapsed.
    std::vector<RgbColor> code;
    const QTextBlock line = child<QTextEdit>("rePreview")->document()->firstBlock();
    for (auto it = line.begin(); !it.atEnd(); ++it) {
        const RgbColor color = toRgbColor(it.fragment().charFormat().foreground().color());
        // Adjacent equal colours count once: red, red, blue becomes red, blue.
        if (code.empty() || code.back() != color)
            code.push_back(color);
    }

    auto *strip = child<GradientStrip>("gstFade");
    // The strip as drawn.
    const QImage image = strip->grab().toImage();
    const QRect bar = strip->barRect();
    std::vector<RgbColor> drawn;
    // Inside the bar's frame.
    for (int x = bar.left() + 1; x < bar.right(); ++x) {
        // Sampled along the bar's middle row, left to right.
        const RgbColor color = toRgbColor(image.pixelColor(x, bar.center().y()));
        if (drawn.empty() || drawn.back() != color)
            drawn.push_back(color);
    }
    // The same distinct colours in the same order, whatever the bar's width.
    QCOMPARE(TestSupport::rgbList(drawn), TestSupport::rgbList(code));
}

void TestMainWindow::stopsFromTheKeyboardAlone()
{
    setInput(QStringLiteral("Keys"));
    auto *strip = child<GradientStrip>("gstFade");
    // From the background button, two Tabs reach the strip, through the gradient list.
    child<ColorButton>("btnBack")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), strip);

    // Insert adds a stop.
    QTest::keyClick(strip, Qt::Key_Insert);
    QCOMPARE(strip->stops().size(), size_t(1));
    QTest::keyClick(strip, Qt::Key_Right, Qt::ShiftModifier);
    // Shift+Right moves it to 0.6.
    QVERIFY(qAbs(*strip->stops()[0].position - 0.6) < 1e-9);

    // Enter opens the palette on the stop; there the arrows and Enter pick a colour.
    QTest::keyClick(strip, Qt::Key_Return);
    QPointer<ColorPopup> palette;
    // The palette is the strip's child and appears once events run.
    QTRY_VERIFY((palette = strip->findChild<ColorPopup *>()));
    QVERIFY(QTest::qWaitForWindowActive(palette));
    // Home and Down leave the hot cell on a valid cell.
    QTest::keyClick(palette, Qt::Key_Home);
    QTest::keyClick(palette, Qt::Key_Down);
    const QPoint hot = palette->hotCell();
    QVERIFY(ColorPopup::isValidCell(hot));
    const QColor picked = palette->cellColor(hot);
    // Return picks the hot cell and closes the palette.
    QTest::keyClick(palette, Qt::Key_Return);
    QTRY_VERIFY(!palette);
    QCOMPARE(strip->stops()[0].color, toRgbColor(picked));
    // The focus returns to the strip.
    QTRY_COMPARE(QApplication::focusWidget(), strip);
    // The code holds the picked colour in upper case.
    QVERIFY2(markup().contains(picked.name().toUpper()), qPrintable(markup()));

    // Delete removes the stop.
    QTest::keyClick(strip, Qt::Key_Delete);
    QVERIFY(strip->stops().empty());
    // The gradient stays custom.
    QCOMPARE(child<ChoiceComboBox>("cbxGradient")->choice(), QStringLiteral("custom"));
}

void TestMainWindow::gradientTagSpacesStopsEvenly()
{
    // A stop at 0.2 and a linear blend.
    startWithStored({"gstFade_Stops=#00FF00@0.2", "cbxBlend_Choice=linear"});
    auto *strip = child<GradientStrip>("gstFade");
    chooseFromList("cbxFormat", QStringLiteral("MiniMessage gradient"));
    setInput(QStringLiteral("Evenly spaced"));
    clickColorize();
    // The tag holds start, stop and end.
    QVERIFY2(markup().startsWith(QLatin1String("<gradient:#ff0000:#00ff00:#000000>")),
             qPrintable(markup()));

    // The server spaces the tag's colours evenly, whatever the stop's place: the preview and the
    // strip show what the server will.
    FadeOptions server;
    // A stop without a position is spaced evenly.
    server.via = {ColorStop(RgbColor::fromRgb(0x00FF00))};
    server.format = MarkupFormat::MiniMessage;
    // The server's blend.
    server.blend = Blend::MiniMessage;
    const Fade expected = makeFade(QStringLiteral("Evenly spaced"), server);
    QList<RgbColor> shown;
    const QTextBlock line = child<QTextEdit>("rePreview")->document()->firstBlock();
    for (auto it = line.begin(); !it.atEnd(); ++it) {
        for (int k = 0; k < it.fragment().length(); ++k)
            shown << toRgbColor(it.fragment().charFormat().foreground().color());
    }
    // The preview shows the evenly spaced colours.
    QCOMPARE(shown, TestSupport::rgbList(expected.charColors));
    // The bar's middle, at the handles' height.
    const QPoint middle(strip->barRect().center().x(), strip->handleRect(0).center().y());
    // In the tag format the stop's handle is drawn in the middle.
    QCOMPARE(strip->stopAt(middle), 0);

    // Another format has the user's placement back, as stored.
    chooseFromList("cbxFormat", QStringLiteral("HTML FONT"));
    QCOMPARE(strip->stops().size(), size_t(1));
    // The stop keeps its 0.2.
    QCOMPARE(strip->stops()[0].position, std::optional<double>(0.2));
    QCOMPARE(strip->stopsText(), QStringLiteral("#00FF00@0.2"));
    // Back at 0.2, no handle sits in the middle.
    QCOMPARE(strip->stopAt(middle), -1);
}

void TestMainWindow::lengthMeter_data()
{
    QTest::addColumn<int>("limit"); // 0: no limit
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("warns");
    QTest::addColumn<bool>("fitted");

    // No limit: the meter gives the length alone.
    QTest::newRow("no limit") << 0 << "%1 characters" << false << false;
    QTest::newRow("within the limit") << 100000 << "%1 characters" << false << false;
    // 250 fits only with the code made shorter, which the meter says.
    QTest::newRow("fitted") << 250 << "%1 characters, fitted to 250 in" << false << true;
    // 20 fits not even in one colour, so the meter warns.
    QTest::newRow("not even in one colour") << 20 << "%1 characters: " << true << false;
}

void TestMainWindow::lengthMeter()
{
    QFETCH(int, limit);
    QFETCH(QString, said);
    QFETCH(bool, warns);
    QFETCH(bool, fitted);

    setInput(QStringLiteral("Fadewright fits"));
    // The limit is typed into its box.
    if (limit > 0) {
        clickOption("ckbFitTo");
        auto *box = child<QSpinBox>("spnFitTo");
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // The box takes the typed value once the focus leaves for the button.
        QTest::keyClicks(box, QString::number(limit));
    }
    clickColorize();
    const QString code = markup();
    // The code's length in code points, the characters the meter counts.
    const qsizetype length = code.toUcs4().size();
    auto *meter = child<QLabel>("lblLength");
    const QLocale locale;
    // A screen reader hears the meter's words as its description, beside its name.
    const QString words = meter->accessibleDescription();
    // The accessible description is the meter's words.
    QCOMPARE(QAccessible::queryAccessibleInterface(meter)->text(QAccessible::Description), words);
    QCOMPARE(meter->accessibleName(), QStringLiteral("Code length"));
    // %1 is the length in the default locale, "1,234 characters" for example.
    QVERIFY2(words.startsWith(said.arg(locale.toString(length))), qPrintable(words));
    if (warns)
        QVERIFY2(words.contains(QStringLiteral("%1 over the limit of %2; a limit of ")
                                    .arg(locale.toString(length - limit), locale.toString(limit))),
                 qPrintable(words));
    else if (limit > 0)
        QVERIFY(length <= limit);
    // What does not fit even in one colour is shown whole, so nothing is lost.
    QCOMPARE(code.count(QLatin1String("<FONT COLOR")) < 15, fitted);
    // The meter's text colour differs from the window's only when it warns.
    const QColor shown = meter->palette().color(QPalette::WindowText);
    QCOMPARE(shown != m_window->palette().color(QPalette::WindowText), warns);
}

void TestMainWindow::leastFittingLimitIsOneKeyAway_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("autoColorize");

    // 15 characters against a limit of 20.
    QTest::newRow("short text") << "Fadewright fits" << 20 << true;
    QTest::newRow("without AutoColorize") << "Fadewright fits" << 20 << false;
    // 300 characters against a limit of 1.
    QTest::newRow("long text, limit 1") << QString(300, QLatin1Char('x')) << 1 << true;
}

// Over the limit, the meter tells the least limit the code fits in (the fade in one colour,
// as fadewright-cli says "it needs"), and its link, reached with Tab, chooses it and colorizes.
void TestMainWindow::leastFittingLimitIsOneKeyAway()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(bool, autoColorize);

    // AutoColorize off for that row.
    if (!autoColorize)
        clickOption("ckbAutoColorize");
    clickOption("ckbFitTo");
    auto *box = child<QSpinBox>("spnFitTo");
    box->setValue(limit);
    setInput(text);
    clickColorize();
    auto *meter = child<LengthMeter>("lblLength");
    // The least limit the code fits in; 0 when it fits already.
    const qsizetype needed = meter->leastFittingLimit();
    // More than the limit set.
    QVERIFY2(needed > limit, qPrintable(meter->accessibleDescription()));
    QVERIFY2(meter->accessibleDescription().contains(
                 QStringLiteral("a limit of %1 fits.").arg(QLocale().toString(needed))),
             qPrintable(meter->accessibleDescription()));
    // One colour is the shortest code there is: one less does not fit.
    box->setValue(int(needed) - 1);
    // One less gives the same over-limit code.
    clickColorize();
    QCOMPARE(meter->leastFittingLimit(), needed);

    // The link takes the focus while it exists.
    QVERIFY(meter->focusPolicy() != Qt::NoFocus);
    // Tab lands on the link itself.
    meter->setFocus(Qt::TabFocusReason);
    // Return follows the link.
    QTest::keyClick(meter, Qt::Key_Return);
    // The box gets the least fitting limit.
    QCOMPARE(box->value(), int(needed));
    // And the code is exactly that long.
    QCOMPARE(markup().toUcs4().size(), needed);
    // No link once the code fits.
    QCOMPARE(meter->leastFittingLimit(), 0);
    QVERIFY(!meter->accessibleDescription().contains(QLatin1String("over the limit")));
    // Without a link the meter takes no focus.
    QCOMPARE(meter->focusPolicy(), Qt::NoFocus);
    QCOMPARE(m_run->messages, QStringList());
}

void TestMainWindow::meterKeepsOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit"); // 0: no limit
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("link");

    const QColor red(Qt::red);
    // A pale grey start, hard to read on white.
    const QColor pale(0xEE, 0xEE, 0xEE);
    QTest::newRow("a length") << "Fadewright fits" << 0 << red << "" << false;
    QTest::newRow("fitted") << "Fadewright fits" << 250 << red << "fitted to 250 in" << false;
    QTest::newRow("over the limit, with its link")
        << "Fadewright fits" << 20 << red << "a limit of" << true;
    // The warning's words for pale colours.
    QTest::newRow("hard to read") << "Fadewright fits" << 0 << pale << "Hard to read" << false;
    // A longer text over a short limit: warning and link together.
    QTest::newRow("over the limit and hard to read")
        << "Fadewright fits, or does it not" << 20 << pale << "Hard to read" << true;
}

// Whatever the meter says, it keeps one line: nothing above or below it moves while the user
// types. Words that do not fit end in "…" before the link; the tool tip and a screen reader
// have them whole.
void TestMainWindow::meterKeepsOneLine()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QColor, start);
    QFETCH(QString, said);
    QFETCH(bool, link);

    auto *meter = child<LengthMeter>("lblLength");
    const QWidget *code = child<QWidget>("memHTML");
    const QWidget *preview = child<QWidget>("rePreview");
    // A short fade first, to measure the places.
    setInput(QStringLiteral("Fade"));
    clickColorize();
    // Waits for the meter's words.
    QTRY_VERIFY(!meter->accessibleDescription().isEmpty());
    // Places in window coordinates.
    const QRect meterBefore = TestSupport::rectIn(meter, m_window.get());
    const QRect codeBefore = TestSupport::rectIn(code, m_window.get());
    const QRect previewBefore = TestSupport::rectIn(preview, m_window.get());

    child<ColorButton>("btnStart")->setColor(start);
    // A black end for the red start, white for the pale one.
    child<ColorButton>("btnEnd")->setColor(start == QColor(Qt::red) ? Qt::black : Qt::white);
    if (limit > 0) {
        clickOption("ckbFitTo");
        child<QSpinBox>("spnFitTo")->setValue(limit);
    }
    // The row's text.
    setInput(text);
    clickColorize();
    const QString words = meter->accessibleDescription();
    QVERIFY2(words.contains(said), qPrintable(words));
    // A least fitting limit exists only in the link rows.
    QCOMPARE(meter->leastFittingLimit() > 0, link);
    // Posted layout requests run before the places are read.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(TestSupport::rectIn(meter, m_window.get()), meterBefore);
    QCOMPARE(TestSupport::rectIn(code, m_window.get()), codeBefore);
    QCOMPARE(TestSupport::rectIn(preview, m_window.get()), previewBefore);

    // The link's text, "Fit to" and the limit; empty without a link.
    const QString linkWords =
        link ? QStringLiteral("Fit to %1").arg(meter->leastFittingLimit()) : QString();
    // The tool tip holds the words without the link and the space before it.
    QCOMPARE(meter->toolTip(), link ? words.chopped(linkWords.size() + 1) : words);
    // The meter's HTML as plain text.
    const QString shown = QTextDocumentFragment::fromHtml(meter->text()).toPlainText();
    QVERIFY2(shown.endsWith(linkWords), qPrintable(shown));
    // The words shown whole, or as far as they fit.
    const QString shownWords = link ? shown.chopped(linkWords.size() + 1) : shown;
    // Where the words were cut, they end in an ellipsis and start as the tool tip does.
    if (shownWords != meter->toolTip()) {
        QVERIFY2(shownWords.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY2(meter->toolTip().startsWith(shownWords.chopped(1)), qPrintable(shown));
    }
    // The shown text fits the meter's width.
    QVERIFY(meter->fontMetrics().horizontalAdvance(shown) <= meter->contentsRect().width());
    // A short length has the room the row leaves it.
    if (said.isEmpty() || said.startsWith(QLatin1String("fitted")))
        QCOMPARE(shownWords, meter->toolTip());
}

void TestMainWindow::typingColorizes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("preview"); // the preview's text; empty: none
    QTest::addColumn<QString>("said");    // how the meter starts; empty: nothing

    QTest::newRow("a word") << "Fade"
                            << "Fade"
                            << "%1 characters";
    // The code gets the space a fade needs; the input keeps what was typed.
    QTest::newRow("one character") << "F"
                                   << "F "
                                   << "%1 characters";
    // An emptied input gives no preview and no meter words.
    QTest::newRow("emptied") << ""
                             << ""
                             << "";
}

// With AutoColorize on, the code, the preview and the meter follow each key; nothing asks, and
// the text being typed stays as typed, with the caret where it was.
void TestMainWindow::typingColorizes()
{
    QFETCH(QString, typed);
    QFETCH(QString, preview);
    QFETCH(QString, said);

    // A first text, colorized as it is typed.
    setInput(QStringLiteral("Before"));
    // Retried: the colorize follows the typing.
    QTRY_VERIFY(markup().contains(QLatin1String(">B<")));
    // The row's text replaces it.
    setInput(typed);
    auto *input = child<QLineEdit>("edInput");
    QTRY_COMPARE(child<QTextEdit>("rePreview")->toPlainText(), preview);
    // Code only for a non-empty text.
    QCOMPARE(markup().isEmpty(), typed.isEmpty());
    // Nothing of the first text remains.
    QVERIFY(!markup().contains(QLatin1String(">B<")));
    // Live typing leaves the input as typed, unlike a colorize from the button.
    QCOMPARE(input->text(), typed);
    // The caret at the end.
    QCOMPARE(input->cursorPosition(), typed.size());
    QVERIFY(input->hasFocus());
    const QString words = child<QLabel>("lblLength")->accessibleDescription();
    // Empty words for an emptied input; otherwise the length in the default locale.
    if (said.isEmpty())
        QCOMPARE(words, QString());
    else
        QCOMPARE(words, said.arg(QLocale().toString(qsizetype(markup().toUcs4().size()))));
    QCOMPARE(m_run->messages, QStringList());

    // Without AutoColorize typing leaves the code alone.
    clickOption("ckbAutoColorize");
    const QString code = markup();
    setInput(typed + QStringLiteral("more"));
    // Lets any pending colorize run.
    QCoreApplication::processEvents();
    // Nothing changed.
    QCOMPARE(markup(), code);
}

// A long text colorizes once the typing pauses, never between two keys: a key is back at once,
// and the keys of a burst share one colorize.
void TestMainWindow::longTextColorizesOnceTypingPauses()
{
    auto *input = child<QLineEdit>("edInput");
    // 20000 characters set at once, not typed.
    input->setText(QString(20000, QLatin1Char('x')));
    // A first colorize for comparison.
    clickColorize();
    const QString before = markup();
    input->setFocus();
    // Caret to the end, nothing selected.
    input->end(false);
    // Records each edit the keys make.
    QSignalSpy edits(input, &QLineEdit::textEdited);
    for (int key = 0; key < 3; ++key) {
        QTest::keyClick(input, Qt::Key_Y);
        // Events run after each key, yet the code stays.
        QCoreApplication::processEvents();
        QCOMPARE(markup(), before);
    }
    // Three edits, one per key.
    QCOMPARE(edits.size(), 3);
    // The colorize comes once the keys stop.
    QTRY_VERIFY(markup() != before);
    QCOMPARE(child<QTextEdit>("rePreview")->toPlainText(), input->text());
    // The text ends with the three typed letters.
    QVERIFY(input->text().endsWith(QLatin1String("xyyy")));
}

// A text the window cannot colorize, pasted with AutoColorize on, empties the code and says
// why in the status bar; no box interrupts the typing.
void TestMainWindow::textTooLongWhileTypingAsksNothing()
{
    setInput(QStringLiteral("Short"));
    QTRY_VERIFY(!markup().isEmpty());
    // 100001 characters, one over the limit.
    pasteInput(QString(100001, QLatin1Char('x')));
    // The code empties.
    QTRY_VERIFY(markup().isEmpty());
    // The status bar gives the reason.
    QVERIFY2(status().startsWith(QLatin1String("The text is 100,001 characters long")),
             qPrintable(status()));
    // The preview empties.
    QCOMPARE(child<QTextEdit>("rePreview")->toPlainText(), QString());
    // The meter says nothing.
    QCOMPARE(child<QLabel>("lblLength")->accessibleDescription(), QString());
    QCOMPARE(m_run->messages, QStringList());
    // The focus stays in the input.
    QVERIFY(child<QLineEdit>("edInput")->hasFocus());
}

namespace {

// What the window did before the keys are typed.
enum class BeforeTyping
{
    Nothing,
    EnterPressed,
    // A too-long text pasted, then replaced.
    TooLongPasted,
};

} // namespace

void TestMainWindow::statusBarWhileTyping_data()
{
    // The enum is carried as int, as BeforeTyping is not registered as a meta-type.
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("hovered"); // the control under the mouse; empty: none with a hint
    QTest::addColumn<QString>("said");    // the bar once the keys are in

    // With nothing hovered the bar ends empty.
    QTest::newRow("typed at once") << int(BeforeTyping::Nothing) << ""
                                   << "";
    QTest::newRow("after Enter") << int(BeforeTyping::EnterPressed) << ""
                                 << "";
    // The copy button's hint comes back.
    QTest::newRow("after Enter, the mouse on the copy button")
        << int(BeforeTyping::EnterPressed) << "btbCopy"
        << "Copy HTML-code to Clipboard.";
    QTest::newRow("after a text too long") << int(BeforeTyping::TooLongPasted) << ""
                                           << "";
}

// Live typing colorizes at every key, and the bar never flashes the message of a colorize; what
// it said of the text before the keys is taken away, and the hint under the mouse is back. A
// colorize the user asks for says it is done, and that stays.
void TestMainWindow::statusBarWhileTyping()
{
    QFETCH(int, before);
    QFETCH(QString, hovered);
    QFETCH(QString, said);

    auto *input = child<QLineEdit>("edInput");
    // The mouse rests on a label with no hint.
    hover(child<QWidget>("lblInput"));
    setInput(QStringLiteral("Hi"));
    // Live typing colorized.
    QTRY_VERIFY(!markup().isEmpty());
    switch (BeforeTyping(before)) {
    case BeforeTyping::Nothing:
        break;
    case BeforeTyping::EnterPressed:
        // Return colorizes and says it is finished.
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(status(), QStringLiteral("Finish! \"Hi\"-fade Generated"));
        break;
    case BeforeTyping::TooLongPasted:
        // Pasting a too-long text puts the reason in the bar.
        pasteInput(QString(100001, QLatin1Char('x')));
        QTRY_VERIFY(status().startsWith(QLatin1String("The text is")));
        // setText puts the short text back.
        input->setText(QStringLiteral("Hi"));
        break;
    }
    // The mouse on the row's control, whose hint shows.
    if (!hovered.isEmpty()) {
        hover(child<QWidget>(qPrintable(hovered)));
        QTRY_COMPARE(status(), said);
    }

    // Records every message shown while typing.
    QSignalSpy shown(child<QStatusBar>("stbMain"), &QStatusBar::messageChanged);
    input->setFocus();
    // Caret at the end, nothing selected.
    input->end(false);
    QTest::keyClicks(input, QStringLiteral(" there"));
    QTRY_COMPARE(child<QTextEdit>("rePreview")->toPlainText(), QStringLiteral("Hi there"));
    // No shown message is a finish message.
    for (const QList<QVariant> &message : std::as_const(shown))
        QVERIFY2(!message.value(0).toString().startsWith(QLatin1String("Finish!")),
                 qPrintable(message.value(0).toString()));
    // The bar ends with the hint or nothing.
    QCOMPARE(status(), said);

    // Return colorizes on request, and the finish message stays.
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(status(), QStringLiteral("Finish! \"Hi there\"-fade Generated"));
    QCOMPARE(m_run->messages, QStringList());
}

void TestMainWindow::contrastWarning_data()
{
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QColor>("end");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("gameChat");
    QTest::addColumn<QString>("warning"); // empty: none
    // Ten characters on white, in equal integer steps.
    const QString html = QStringLiteral("HTML FONT");
    // Ten characters from red to black, all readable on white.
    QTest::newRow("red to black") << QColor(Qt::red) << QColor(Qt::black) << html << false
                                  << QString();
    // From black to yellow, the last four are too pale on white.
    QTest::newRow("black to yellow") << QColor(Qt::black) << QColor(Qt::yellow) << html << false
                                     << "Hard to read on this background: characters 7 to 10";
    // All pale.
    QTest::newRow("all pale") << QColor(0xEE, 0xEE, 0xEE) << QColor(Qt::white) << html << false
                              << "Hard to read on this background: characters 1 to 10";
    // The Game chat look shows the text on the chat's dark backdrop over the page.
    const QString chat = QStringLiteral("MiniMessage");
    // Grey to a lighter grey.
    const QColor grey(0x80, 0x80, 0x80);
    const QColor lighterGrey(0x8C, 0x8C, 0x8C);
    // Readable on the page.
    QTest::newRow("grey on the page") << grey << lighterGrey << chat << false << QString();
    // Too dim on the chat's dark backdrop.
    QTest::newRow("grey on the chat's backdrop")
        << grey << lighterGrey << chat << true
        << "Hard to read on this background: characters 1 to 10";
    // Pale reads well on the dark backdrop.
    QTest::newRow("pale on the chat's backdrop")
        << QColor(0xEE, 0xEE, 0xEE) << QColor(Qt::white) << chat << true << QString();
}

void TestMainWindow::contrastWarning()
{
    QFETCH(QColor, start);
    QFETCH(QColor, end);
    QFETCH(QString, format);
    QFETCH(bool, gameChat);
    QFETCH(QString, warning);

    // The format under test.
    chooseFromList("cbxFormat", format);
    // The game-chat look where the row asks for it.
    if (gameChat)
        clickOption("ckbGameChat");
    QCOMPARE(child<QCheckBox>("ckbGameChat")->isChecked(), gameChat);
    child<ColorButton>("btnStart")->setColor(start);
    child<ColorButton>("btnEnd")->setColor(end);
    setInput(QStringLiteral("Contrasted"));
    clickColorize();
    // The meter's words.
    const QString meter = child<QLabel>("lblLength")->accessibleDescription();
    // No warning: the status is the finish message.
    if (warning.isEmpty()) {
        QVERIFY(status().startsWith(QLatin1String("Finish!")));
        QVERIFY2(!meter.contains(QLatin1String("Hard to read")), qPrintable(meter));
        return;
    }
    // The warning replaces the finish message.
    QCOMPARE(status(), warning);
    // And ends the meter's words.
    QVERIFY2(meter.endsWith(warning), qPrintable(meter));
    // On black the dark start is the hard part.
    if (start == QColor(Qt::black)) {
        // A black background makes the dark start the hard part.
        child<ColorButton>("btnBack")->pickColor(Qt::black);
        QVERIFY2(child<QLabel>("lblLength")
                     ->accessibleDescription()
                     .contains(QLatin1String("characters 1 to")),
                 qPrintable(child<QLabel>("lblLength")->accessibleDescription()));
    }
}

// The warning follows the Game chat look as it is switched, without a new colorize.
void TestMainWindow::contrastWarningFollowsTheChatLook()
{
    chooseFromList("cbxFormat", QStringLiteral("MiniMessage"));
    // Grey to a lighter grey, readable on the page.
    child<ColorButton>("btnStart")->setColor(QColor(0x80, 0x80, 0x80));
    child<ColorButton>("btnEnd")->setColor(QColor(0x8C, 0x8C, 0x8C));
    setInput(QStringLiteral("Contrasted"));
    clickColorize();
    auto *meter = child<LengthMeter>("lblLength");
    // No warning at first.
    QVERIFY2(!meter->isWarning(), qPrintable(meter->accessibleDescription()));
    // Turning the look on warns without a colorize.
    clickOption("ckbGameChat");
    QVERIFY2(meter->accessibleDescription().endsWith(
                 QLatin1String("Hard to read on this background: characters 1 to 10")),
             qPrintable(meter->accessibleDescription()));
    QVERIFY(meter->isWarning());
    // Turning it off takes the warning away.
    clickOption("ckbGameChat");
    QVERIFY2(!meter->isWarning(), qPrintable(meter->accessibleDescription()));
}

void TestMainWindow::readAsWordsWrapsTheHtml()
{
    auto *words = child<QCheckBox>("ckbReadAsWords");
    // Enabled for the default HTML format.
    QVERIFY(words->isEnabled());
    QVERIFY(!words->isChecked());
    setInput(QStringLiteral("Fade"));
    clickColorize();
    // No wrapper without the option.
    QVERIFY(!markup().contains(u"aria-label"));
    clickOption("ckbReadAsWords");
    clickColorize();
    // With it, the whole code is wrapped: an outer span named with the plain text, an inner hidden
    // span.
    QVERIFY2(markup().startsWith(
                 QStringLiteral(R"(<span role="img" aria-label="Fade"><span aria-hidden="true">)")),
             qPrintable(markup()));
    QVERIFY(markup().endsWith(QStringLiteral("</span></span>")));
    // No HTML, no wrapper: the box greys out and the code is the format's alone.
    chooseFromList("cbxFormat", QStringLiteral("BBCode"));
    // Greyed out for BBCode.
    QVERIFY(!words->isEnabled());
    clickColorize();
    QVERIFY(!markup().contains(u"aria-label"));
}

void TestMainWindow::animatePlaysThePreview()
{
    auto *preview = child<QTextEdit>("rePreview");
    // The colour of the preview's first character.
    const auto firstColor = [preview] {
        QTextCursor cursor(preview->document());
        // A cursor after the first character reads that character's format.
        cursor.movePosition(QTextCursor::NextCharacter);
        return cursor.charFormat().foreground().color();
    };
    setInput(QStringLiteral("Animated"));
    clickColorize();
    const QColor still = firstColor();
    // The still fade starts red.
    QCOMPARE(still, QColor(Qt::red));
    // Off until the user starts it.
    auto *animate = child<QCheckBox>("ckbAnimate");
    QVERIFY(!animate->isChecked());
    clickOption("ckbAnimate");
    QVERIFY(animate->isChecked());
    // The animation changes the colour.
    QTRY_VERIFY(firstColor() != still);
    // The code stays the still fade's.
    QVERIFY(markup().startsWith(QStringLiteral(R"(<FONT FACE=)")) ||
            markup().startsWith(QStringLiteral(R"(<FONT COLOR="#FF0000">)")));
    clickOption("ckbAnimate");
    // Stopping brings back the still colour.
    QTRY_COMPARE(firstColor(), still);
}

// The game-chat look shows the frames too, each as the client shows the frame's code; stopped, it
// shows the still code again, whether it was on or off meanwhile.
void TestMainWindow::animatePlaysTheGameChat()
{
    startWithStored({QStringLiteral("ckbGameChat_Checked=True"),
                     QStringLiteral("cbxFormat_Choice=legacy-section")});
    setInput(QStringLiteral("Animated"));
    clickColorize();
    FWR_FIND_CHILD(ChatPreview, chat, m_window.get(), "chpPreview");
    QVERIFY(chat->isVisible());
    // The still fade's colours.
    const QList<RgbColor> still = TestSupport::rgbList(chat->colors());
    clickOption("ckbAnimate");
    // The animation changes them.
    QTRY_VERIFY(TestSupport::rgbList(chat->colors()) != still);
    QCOMPARE(chat->text(), QStringLiteral("Animated"));
    // The look turned off while the animation stops, and on again.
    auto *toggle = child<QCheckBox>("ckbGameChat");
    // The look off while the animation stops.
    toggle->setChecked(false);
    clickOption("ckbAnimate");
    toggle->setChecked(true);
    // Back on, the still colours.
    QCOMPARE(TestSupport::rgbList(chat->colors()), still);
}

int main(int argc, char *argv[])
{
    // The program's application class.
    Application app(argc, argv);
    // Fixes the logical DPI at 96, so fonts come out at the same pixel sizes whatever the screen.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestMainWindow test;
    // Runs the test functions with the command line's options.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
