/*
 * Tests gradients saved under the user's own names, driven through a real main window: saving from
 * the menu beside the Gradient list, refused names, samples in the list, the width of the open
 * list, undo, renaming and removing in their dialog, damaged stored entries, and the menu button's
 * look and accessibility. init gives each test, and each data row, a fresh FirstRun whose folder
 * holds the settings file and whose messages and errors the tests read. openWindow builds and
 * shows the window, and restart closes and rebuilds it so a test sees only what was stored. saveAs
 * and chooseFromMenu work the button's menu from the keyboard, with a zero-delay timer acting
 * inside the menu's own loop.
 */
#include "colorbutton/colorbutton.h"
#include "mainwin/choicecombobox.h"
#include "mainwin/gradientchoices.h"
#include "mainwin/mainwindow.h"
#include "tests/support/argb.h"
#include "tests/support/findchild.h"
#include "tests/support/firstrun.h"
#include "tests/support/rgb.h"
#include "widgets/colorconvert.h"
#include "widgets/gradientstrip.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <optional>

namespace {

// Captions of the Gradient list after the named gradients.
QStringList savedCaptions(const ChoiceComboBox *list)
{
    QStringList captions;
    // Starts one past the entry whose data is "candy", so named gradients are left out. If no
    // entry has that data, findData gives -1, the loop starts at row 0 and every caption is
    // returned.
    for (int row = list->findData(QStringLiteral("candy")) + 1; row < list->count(); ++row)
        captions << list->itemText(row);
    return captions;
}

} // namespace

// Gradients saved under the user's names: offered by the Gradient list with a sample, renamed
// and removed in their dialog, kept between runs.
class TestSavedGradients : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveAsBringsBackColorsStopsAndBlend();
    void refusedNames_data();
    void refusedNames();
    void everyEntryHasASample();
    void openListShowsWholeEntries_data();
    void openListShowsWholeEntries();
    void undoKeepsTheSavedChoice_data();
    void undoKeepsTheSavedChoice();
    void renameAndRemoveFromTheKeyboard();
    void brokenStoredEntryIsSkipped();
    void menuButtonShowsItsDotsAlone();

private:
    void openWindow();
    void restart();
    void saveAs(const QString &name);
    void chooseFromMenu(Qt::Key key);
    QString settingsFile() const;
    template<typename T> T *child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }

    // Emplaced anew for each test function and data row, so no test sees another's stored
    // settings, messages or errors.
    std::optional<TestSupport::FirstRun> m_run;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<QStyle> m_style; ///< a test's own style of a control; outlives the window
};

void TestSavedGradients::init()
{
    m_run.emplace();
    QVERIFY(m_run->isValid());
}

// The window goes first, then the style its list may still point to, and both before the run whose
// folder they use. The errors are copied out before the run is reset, since the reset destroys
// them.
void TestSavedGradients::cleanup()
{
    m_window.reset();
    m_style.reset();
    const QStringList errors = m_run->errors;
    m_run.reset();
    QCOMPARE(errors, QStringList());
}

QString TestSavedGradients::settingsFile() const
{
    // The same path the window's settings are read from and written to, so tests can seed entries
    // before openWindow and inspect them after a close.
    return m_run->folder() + QStringLiteral("/Brisklane/Fadewright.conf");
}

void TestSavedGradients::openWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// close() must return true, meaning the window accepted the close. Destroying it before openWindow
// makes the new window start only from what the old one stored.
void TestSavedGradients::restart()
{
    QVERIFY(m_window->close());
    m_window.reset();
    openWindow();
}

// As a user does, from the keyboard: the button beside the list, Space, S for "Save as…", the
// name typed, Enter.
void TestSavedGradients::saveAs(const QString &name)
{
    // S picks "Save as…" from the open menu, and the input dialog is then waited for as the active
    // modal widget.
    chooseFromMenu(Qt::Key_S);
    QInputDialog *box = nullptr;
    QTRY_VERIFY((box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())));
    auto *field = box->findChild<QLineEdit *>();
    QVERIFY(field);
    // Selecting first makes the typed name replace any text the dialog proposes rather than add to
    // it.
    field->selectAll();
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Return);
    // The box closes only once the name is taken, so this also proves the name was accepted.
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TestSavedGradients::chooseFromMenu(Qt::Key key)
{
    FWR_FIND_CHILD(QToolButton, button, m_window.get(), QStringLiteral("btnSavedGradients"));
    button->setFocus(Qt::TabFocusReason);
    bool chosen = false;
    // The menu runs its own loop until an entry is chosen.
    QTimer::singleShot(0, this, [&] {
        QWidget *menu = QApplication::activePopupWidget();
        if (!menu)
            return;
        QTest::keyClick(menu, key);
        chosen = true;
    });
    // Space opens the menu, and the call returns only after the menu's loop ends. By then the
    // timer has pressed the key. If no popup was active when it fired, chosen stays false and the
    // check below fails once its wait runs out.
    QTest::keyClick(button, Qt::Key_Space);
    QTRY_VERIFY(chosen);
}

void TestSavedGradients::saveAsBringsBackColorsStopsAndBlend()
{
    openWindow();
    auto *list = child<ChoiceComboBox>("cbxGradient");
    auto *strip = child<GradientStrip>("gstFade");
    auto *blend = child<ChoiceComboBox>("cbxBlend");
    child<ColorButton>("btnStart")->pickColor(QColor(0x12, 0x34, 0x56));
    child<ColorButton>("btnEnd")->pickColor(QColor(0xAB, 0xCD, 0xEF));
    strip->setStopsText(QStringLiteral("#00FF00@0.3;#FF00FF@0.8"));
    blend->setChoice(QStringLiteral("oklch"));
    // Read back after it was set, so the later comparison uses the strip's own form of the text
    // and not the literal above.
    const QString stops = strip->stopsText();
    saveAs(QStringLiteral("Deep sea"));
    QCOMPARE(list->choice(), QStringLiteral("Deep sea"));
    QCOMPARE(savedCaptions(list), QStringList{QStringLiteral("Deep sea")});

    restart();
    list = child<ChoiceComboBox>("cbxGradient");
    strip = child<GradientStrip>("gstFade");
    blend = child<ChoiceComboBox>("cbxBlend");
    QCOMPARE(savedCaptions(list), QStringList{QStringLiteral("Deep sea")});
    // Another gradient in between, then the saved one again.
    list->setChoice(QStringLiteral("fire"));
    // Picking "fire" first proves the colours really changed before the saved gradient restores
    // them: its start is not the saved start.
    QCOMPARE(toRgbColor(child<ColorButton>("btnStart")->color()), RgbColor::fromRgb(0xD00000));
    list->setChoice(QStringLiteral("Deep sea"));
    QCOMPARE(toRgbColor(child<ColorButton>("btnStart")->color()), RgbColor::fromRgb(0x123456));
    QCOMPARE(toRgbColor(child<ColorButton>("btnEnd")->color()), RgbColor::fromRgb(0xABCDEF));
    QCOMPARE(strip->stopsText(), stops);
    QCOMPARE(blend->choice(), QStringLiteral("oklch"));

    // A second save under the same name, in another case, replaces it.
    child<ColorButton>("btnEnd")->pickColor(Qt::white);
    saveAs(QStringLiteral("DEEP SEA"));
    QCOMPARE(savedCaptions(list), QStringList{QStringLiteral("DEEP SEA")});
    // Replacing a saved gradient under the same name raises no message; the list keeps one entry,
    // with the newer spelling.
    QCOMPARE(m_run->messages, QStringList());
}

void TestSavedGradients::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    QTest::newRow("a named gradient's")
        << "Ocean"
        << "\"Ocean\" is the name of a gradient of the list; choose another.";
    QTest::newRow("in another case")
        << "oCeAn"
        << "\"oCeAn\" is the name of a gradient of the list; choose another.";
    QTest::newRow("the list's first entry")
        << "custom"
        << "\"custom\" is the name of a gradient of the list; choose another.";
    // A name of spaces alone is refused as empty, with the wording for empty or badly spaced
    // names.
    QTest::newRow("nothing") << "   "
                             << "A gradient's name must not be empty, start or end with a "
                                "space, or hold control characters.";
}

void TestSavedGradients::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);

    openWindow();
    chooseFromMenu(Qt::Key_S);
    QPointer<QInputDialog> box;
    QTRY_VERIFY((box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())));
    QPointer<QLineEdit> field = box->findChild<QLineEdit *>();
    QVERIFY(field);
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Return);
    // The refusal records exactly one message. The check at the end proves the accepted name adds
    // none.
    QCOMPARE(m_run->messages, QStringList{message});
    QCOMPARE(savedCaptions(child<ChoiceComboBox>("cbxGradient")), QStringList());
    // The box stays, the refused name selected: the next keys replace it.
    QVERIFY(box && box->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), box);
    QCOMPARE(field->selectedText(), name);
    QTest::keyClicks(field, QStringLiteral("Mine"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(savedCaptions(child<ChoiceComboBox>("cbxGradient")),
             QStringList{QStringLiteral("Mine")});
    QCOMPARE(m_run->messages, QStringList{message});
}

// A gradient saved from a named one has its colours; undoing a colour change shows again the
// entry that was chosen, not the named gradient of the same colours.
void TestSavedGradients::undoKeepsTheSavedChoice_data()
{
    QTest::addColumn<bool>("chosenAgain");
    QTest::newRow("just saved") << false;
    QTest::newRow("chosen from the list") << true;
}

void TestSavedGradients::undoKeepsTheSavedChoice()
{
    QFETCH(bool, chosenAgain);

    openWindow();
    auto *list = child<ChoiceComboBox>("cbxGradient");
    list->setChoice(QStringLiteral("ocean"));
    // "Deep sea" is saved with ocean's colours, so this start colour is what undo must bring back.
    const QColor oceanStart = child<ColorButton>("btnStart")->color();
    saveAs(QStringLiteral("Deep sea"));
    if (chosenAgain) {
        list->setChoice(QStringLiteral("ocean"));
        list->setChoice(QStringLiteral("Deep sea"));
    }
    QCOMPARE(list->choice(), QStringLiteral("Deep sea"));
    child<ColorButton>("btnStart")->pickColor(QColor(0x12, 0x34, 0x56));
    // Any colour change turns the list's choice to "custom", which is the state undo has to leave.
    QCOMPARE(list->choice(), QStringLiteral("custom"));

    FWR_FIND_CHILD(QAction, undo, m_window.get(), QStringLiteral("actUndo"));
    undo->trigger();
    // Compared as Argb, so the alpha channel must match too, not only the red, green and blue.
    QCOMPARE(TestSupport::Argb(child<ColorButton>("btnStart")->color()),
             TestSupport::Argb(oceanStart));
    QCOMPARE(list->choice(), QStringLiteral("Deep sea"));
}

// Named and saved gradients alike show a sample of their fade.
void TestSavedGradients::everyEntryHasASample()
{
    QDir().mkpath(QFileInfo(settingsFile()).path());
    {
        QSettings file(settingsFile(), QSettings::IniFormat);
        // One stored entry: the name, start and end colours, and blend, separated by colons.
        file.setValue("SavedGradients", "Mine:#000000 #FFFFFF:linear");
    }
    openWindow();
    auto *list = child<ChoiceComboBox>("cbxGradient");
    QCOMPARE(savedCaptions(list), QStringList{QStringLiteral("Mine")});
    // Starts at row 1, past the list's first entry, so the named gradients and the saved one are
    // checked.
    for (int row = 1; row < list->count(); ++row) {
        const QImage sample = GradientChoices::sampleOf(list, row).pixmap(QSize(36, 12)).toImage();
        QVERIFY2(!sample.isNull(), qPrintable(list->itemText(row)));
        // The middle of a sample is the fade's middle, not the list's background.
        const QColor middle = sample.pixelColor(sample.width() / 2, sample.height() / 2);
        // A fully opaque middle pixel shows the sample fills its centre and is not left as
        // background.
        QVERIFY2(middle.alpha() == 255, qPrintable(list->itemText(row)));
    }
    const int mine = list->findText(QStringLiteral("Mine"));
    const QImage sample = GradientChoices::sampleOf(list, mine).pixmap(QSize(36, 12)).toImage();
    const QColor left = sample.pixelColor(2, sample.height() / 2);
    const QColor right = sample.pixelColor(sample.width() - 3, sample.height() / 2);
    // "Mine" fades black to white. Pixels two in from each edge stay clear of any border, so the
    // left one must be dark and the right one light.
    QVERIFY2(left.lightness() < 40 && right.lightness() > 215,
             qPrintable(left.name() + " to " + right.name()));
}

// The open list is wide enough for each entry's name and sample, though the closed one is narrow.
void TestSavedGradients::openListShowsWholeEntries_data()
{
    QTest::addColumn<QString>("style");
    // Fusion opens a list as wide as its names; Windows as wide as the closed list.
    QTest::newRow("fusion") << "Fusion";
    QTest::newRow("windows") << "Windows";
}

void TestSavedGradients::openListShowsWholeEntries()
{
    QFETCH(QString, style);

    QDir().mkpath(QFileInfo(settingsFile()).path());
    {
        QSettings file(settingsFile(), QSettings::IniFormat);
        // The long name makes the entry wider than the closed list, which is what the open list
        // must make room for.
        file.setValue("SavedGradients", "The deep sea at dusk, far out:#000080 #00FFFF:linear");
    }
    openWindow();
    auto *list = child<ChoiceComboBox>("cbxGradient");
    // The style is owned by m_style, which cleanup resets only after the window that uses it.
    m_style.reset(QStyleFactory::create(style));
    QVERIFY(m_style);
    list->setStyle(m_style.get());
    list->setFocus(Qt::TabFocusReason);
    // Alt+Down opens the list's popup from the keyboard.
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView *view = list->view();
    QTRY_VERIFY(view->isVisible());
    // The popup's window is wider than the closed list, under either style.
    QVERIFY(view->window()->width() > list->width());
    for (int row = 0; row < list->count(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        // Each row is given at least the width its size hint asks for, so no name or sample is
        // clipped.
        QVERIFY2(view->visualRect(index).width() >= view->sizeHintForIndex(index).width(),
                 qPrintable(list->itemText(row)));
    }
    // The popup is closed before cleanup destroys the window.
    list->hidePopup();
}

void TestSavedGradients::renameAndRemoveFromTheKeyboard()
{
    QDir().mkpath(QFileInfo(settingsFile()).path());
    {
        QSettings file(settingsFile(), QSettings::IniFormat);
        file.setValue("SavedGradients",
                      "First:#000000 #FFFFFF:linear;Second:#FF0000 #0000FF:oklab");
        file.setValue("cbxGradient_Choice", "First");
        file.setValue("btnStart_Color", "0");
        // The decimal value of white. With a start of 0, these stored colours match First's own,
        // so the window starts with First chosen.
        file.setValue("btnEnd_Color", "16777215");
    }
    openWindow();
    auto *list = child<ChoiceComboBox>("cbxGradient");
    QCOMPARE(list->choice(), QStringLiteral("First"));

    // M opens the dialog for renaming and removing saved gradients.
    chooseFromMenu(Qt::Key_M);
    QDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())));
    FWR_FIND_CHILD(QListWidget, names, dialog, QStringLiteral("lstSavedGradients"));
    QCOMPARE(names->count(), 2);
    // The dialog's entries carry their gradient's sample as an icon.
    QVERIFY(!names->item(0)->icon().isNull());

    // F2 edits the name; the list's choice follows it.
    QTest::keyClick(names, Qt::Key_F2);
    QLineEdit *editor = nullptr;
    QTRY_VERIFY((editor = names->findChild<QLineEdit *>()) && editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Night"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(savedCaptions(list), (QStringList{"Night", "Second"}));
    QCOMPARE(list->choice(), QStringLiteral("Night"));

    // A taken name is refused and the old one stays.
    QTest::keyClick(names, Qt::Key_F2);
    QTRY_VERIFY((editor = names->findChild<QLineEdit *>()) && editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("second"));
    QTest::keyClick(editor, Qt::Key_Return);
    // "second" differs only in case from "Second" and is still refused, the first entry keeping
    // its name.
    QTRY_COMPARE(m_run->messages,
                 QStringList{QStringLiteral("A saved gradient is already called \"second\".")});
    QCOMPARE(names->item(0)->text(), QStringLiteral("Night"));
    QCOMPARE(savedCaptions(list), (QStringList{"Night", "Second"}));

    // Delete removes the chosen one: the list reads Custom, the colours stay.
    names->setFocus();
    // Delete removes the current entry, which is Night, the one the Gradient list has chosen.
    QTest::keyClick(names, Qt::Key_Delete);
    QCOMPARE(savedCaptions(list), QStringList{QStringLiteral("Second")});
    QTRY_COMPARE(names->count(), 1);
    QCOMPARE(list->choice(), QStringLiteral("custom"));
    // Removing the chosen gradient leaves its colours in place; only the list's caption falls back
    // to custom.
    QCOMPARE(toRgbColor(child<ColorButton>("btnEnd")->color()), RgbColor::fromRgb(0xFFFFFF));
    QTest::keyClick(names, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // After the restart only Second is listed, which shows the removal was stored.
    restart();
    QCOMPARE(savedCaptions(child<ChoiceComboBox>("cbxGradient")),
             QStringList{QStringLiteral("Second")});
}

// A hand-edited or damaged entry costs that entry alone.
void TestSavedGradients::brokenStoredEntryIsSkipped()
{
    QDir().mkpath(QFileInfo(settingsFile()).path());
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Of three stored entries, only Kept is expected in the list, and dropping the others must
    // leave no message.
    file.write("[General]\nSavedGradients=\"Broken:#12 #FFFFFF:linear;ocean:#000000 #FFFFFF:linear;"
               "Kept:#000000 #FFFFFF:steps\"\n");
    file.close();
    openWindow();
    QCOMPARE(savedCaptions(child<ChoiceComboBox>("cbxGradient")),
             QStringList{QStringLiteral("Kept")});
    QCOMPARE(m_run->messages, QStringList());
}

QTEST_MAIN(TestSavedGradients)
// The "…" beside the list: no drop-down arrow over its dots, yet a screen reader hears that it
// opens a menu, and the keyboard reaches it.
void TestSavedGradients::menuButtonShowsItsDotsAlone()
{
    openWindow();
    FWR_FIND_CHILD(QToolButton, button, m_window.get(), QStringLiteral("btnSavedGradients"));

    // Drawn as a plain button of its size with its text.
    QToolButton plain;
    plain.setText(button->text());
    plain.setFont(button->font());
    plain.setPalette(button->palette());
    plain.resize(button->size());
    // Marks the button visible without showing it, so grab() paints it.
    plain.setAttribute(Qt::WA_WState_Visible);
    // With no focus and no mouse over it, the button paints its plain state, as the reference
    // does.
    QVERIFY(!button->hasFocus() && !button->underMouse());
    const auto image = [](QWidget *widget) {
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Both images are converted to RGB32 so the comparison ignores alpha and format differences
    // between the two grabs.
    QVERIFY2(image(button) == image(&plain), "the button draws something besides its dots");

    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(button);
    QVERIFY(reader);
    QCOMPARE(reader->role(), QAccessible::ButtonMenu);
    QVERIFY(reader->state().hasPopup);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Saved gradients"));
    // The button must take Tab focus, so it can be reached from the keyboard.
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
}

#include "tst_savedgradients.moc"
