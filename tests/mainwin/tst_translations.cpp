/*
 * Tests that the program's own translations and Qt's are installed for the chosen languages, and
 * that they show in the main window, its messages, the About dialog, the status bar hints, the
 * accelerators and the plural counts. Before each test, init gives a fresh first run. Each test
 * that needs the window opens it with openWindow, which installs the translations as the program
 * does, before clickButton or status can be used. After each test, cleanup destroys the window,
 * removes every installed translator, and fails if the run logged errors. The helpers in the
 * anonymous namespace read the .ts files directly, so that each translation can be checked against
 * its source for placeholders and accelerator marks.
 */
#include "about/aboutdialog.h"
#include "fade/linefitter.h"
#include "fade/seamguard.h"
#include "mainwin/application.h"
#include "mainwin/lengthmeter.h"
#include "mainwin/mainwindow.h"
#include "mainwin/programtranslations.h"
#include "mainwin/templatedialog.h"
#include "settings/settingskey.h"
#include "tests/support/findchild.h"
#include "tests/support/firstrun.h"
#include "tests/support/layoutcheck.h"
#include "widgets/errorbox.h"
#include "widgets/messagebox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>
#include <map>
#include <memory>
#include <optional>

namespace {

// The folder of the built translations, taken from the build's FADEWRIGHT_TRANSLATIONS macro.
const QString translationsFolder = QStringLiteral(FADEWRIGHT_TRANSLATIONS);

// Only translators that are children of the application object are found here, so a translator
// installed without that parent stays installed across tests.
void removeTranslations()
{
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        // Each translator is removed before it is deleted, so the application never holds a
        // pointer to a freed translator.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// The placeholders (%1, %2, the count %n or %Ln) of a text, in order.
QStringList placeholdersOf(const QString &text)
{
    // Matches %1, %L1, %n and %Ln. The list is sorted, so a translation that swaps the order still
    // matches: "%2 of %1" and "%1 von %2" both give ["%1", "%2"].
    static const QRegularExpression placeholder(QStringLiteral("%L?(\\d+|n)"));
    QStringList found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

// How many accelerator marks a text holds: an ampersand before a letter or digit, of any
// alphabet ("F&ür" marks the Ü key of a German keyboard); "&&" is a plain ampersand, as is "&"
// between words of a hint.
qsizetype acceleratorsIn(QString text)
{
    // Escaped ampersands go first, so "A && &B" becomes "A  &B" and counts one mark.
    text.remove(QStringLiteral("&&"));
    qsizetype marks = 0;
    // The loop stops before the last character, so a trailing "&" is never counted; a space after
    // "&" fails isLetterOrNumber, so "a & b" counts none.
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == QLatin1Char('&') && text[at + 1].isLetterOrNumber())
            ++marks;
    }
    return marks;
}

// The shown text of a control with one.
QString textOf(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(control))
        return group->title();
    if (const auto *list = qobject_cast<const QComboBox *>(control))
        return list->currentText();
    // Any other widget gives an empty text, which QKeySequence::mnemonic turns into an empty key.
    return {};
}

// The texts of the translation ts is at: its one text, or each of its plural forms.
QStringList translationTexts(QXmlStreamReader &ts)
{
    // Expects the reader to stand on a translation start element. It reads up to that element's
    // end tag and leaves the reader there for the caller's loop.
    QStringList forms;
    QString text;
    while (!ts.atEnd()) {
        const QXmlStreamReader::TokenType token = ts.readNext();
        if (token == QXmlStreamReader::Characters)
            text += ts.text();
        else if (token == QXmlStreamReader::StartElement &&
                 ts.name() == QLatin1String("numerusform"))
            forms << ts.readElementText();
        else if (token == QXmlStreamReader::EndElement && ts.name() == QLatin1String("translation"))
            break;
    }
    // For a plural message, the whitespace between numerusform elements has also gone into text,
    // but it is dropped because forms wins. A message with no text gives [""], which the caller
    // rejects.
    return forms.isEmpty() ? QStringList{text} : forms;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chosenLanguage_data();
    void chosenLanguage();
    void everyMessageTranslatedWhole_data();
    void everyMessageTranslatedWhole();
    void windowInGerman_data();
    void windowInGerman();
    void messagesInGerman();
    void nothingCutInGerman_data();
    void nothingCutInGerman();
    void aboutWindowInGerman();
    void hintsFitTheStatusBar_data();
    void hintsFitTheStatusBar();
    void acceleratorsApart_data();
    void acceleratorsApart();
    void everyLabelOfAControlHasAnAccelerator_data();
    void everyLabelOfAControlHasAnAccelerator();
    void countsInTheirPluralForms_data();
    void countsInTheirPluralForms();

private:
    void openWindow(const QStringList &languages);
    void clickButton(const char *name);
    QString status() const;

    // Optional, so that init can build a fresh run for each test and cleanup can destroy it before
    // the next one.
    std::optional<TestSupport::FirstRun> m_run;
    // Null until openWindow; clickButton and status dereference it unchecked.
    std::unique_ptr<MainWindow> m_window;
};

void TestTranslations::init()
{
    // Every window starts as on a first run, with settings of its own.
    m_run.emplace();
    QVERIFY(m_run->isValid());
}

void TestTranslations::cleanup()
{
    // The window goes before the translators and the run, so that it never outlives the settings
    // it was made with.
    m_window.reset();
    removeTranslations();
    // The errors are copied before the run is destroyed. QCOMPARE returns on failure, so it comes
    // last, after the reset.
    const QStringList errors = m_run->errors;
    m_run.reset();
    QCOMPARE(errors, QStringList());
}

// Installs the translations for languages as the program does at start, and opens the window.
void TestTranslations::openWindow(const QStringList &languages)
{
    // Failures from the QVERIFY below return only from openWindow; QTest still marks the test as
    // failed.
    installTranslations(languages, {translationsFolder});
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestTranslations::clickButton(const char *name)
{
    // FWR_FIND_CHILD declares button as the QPushButton of that object name under the window.
    FWR_FIND_CHILD(QPushButton, button, m_window.get(), QLatin1String(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

QString TestTranslations::status() const
{
    const auto *bar = m_window->findChild<QStatusBar *>(QStringLiteral("stbMain"));
    // A missing status bar gives a marker text instead of a crash, so the comparisons that use it
    // fail with a readable value.
    return bar ? bar->currentMessage() : QStringLiteral("<no status bar>");
}

void TestTranslations::chosenLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    // The language whose translation was installed, or empty when none was.
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("cancel"); // Qt's own text, from Qt's translation

    QTest::newRow("German") << QStringList{"de-DE", "de"} << "de-DE"
                            << "Abbrechen";
    // Only "de-AT" is asked for, yet it installs: the German translation has to serve a region it
    // has no file of its own for.
    QTest::newRow("German of Austria") << QStringList{"de-AT"} << "de-AT"
                                       << "Abbrechen";
    QTest::newRow("French, then German") << QStringList{"fr-FR", "fr", "de-DE"} << "de-DE"
                                         << "Abbrechen";
    // English comes before German and nothing is installed, because the program's own English ends
    // the search.
    QTest::newRow("English, then German") << QStringList{"en-GB", "de-DE"} << ""
                                          << "Cancel";
    QTest::newRow("no language (C)") << QStringList{"C"} << ""
                                     << "Cancel";
    QTest::newRow("none at all") << QStringList() << ""
                                 << "Cancel";
}

void TestTranslations::chosenLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, installed);
    QFETCH(QString, cancel);

    // The nonexistent folder comes first, so a folder that does not exist must be passed over
    // rather than end the search.
    QCOMPARE(installTranslations(languages, {QStringLiteral("/nonexistent"), translationsFolder}),
             installed);
    const QString ownText = QCoreApplication::translate("MainWindow", "Nothing to Copy!");
    // The program's text must be German exactly when a translation was installed, and English
    // otherwise.
    QCOMPARE(ownText == QStringLiteral("Nichts zu kopieren!"), !installed.isEmpty());
    // The Cancel of QPlatformTheme shows whether Qt's own translation was installed alongside the
    // program's.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
}

void TestTranslations::everyMessageTranslatedWhole_data()
{
    QTest::addColumn<QString>("file");

    QTest::newRow("German") << "fadewright_de.ts";
    QTest::newRow("English plural forms") << "fadewright_en.ts";
}

void TestTranslations::everyMessageTranslatedWhole()
{
    QFETCH(QString, file);

    // Whatever a translator wrote keeps what the program fills in and what the keyboard reaches,
    // in each plural form.
    QFile ts_file(QStringLiteral(FADEWRIGHT_SOURCE_DIR "/translations/") + file);
    QVERIFY2(ts_file.open(QIODevice::ReadOnly), qPrintable(ts_file.errorString()));
    QXmlStreamReader ts(&ts_file);
    QString source;
    int messages = 0;
    while (!ts.atEnd()) {
        if (ts.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (ts.name() == QLatin1String("source")) {
            // source keeps the last source read, which in each message precedes its translation,
            // so the failure texts name the right message.
            source = ts.readElementText();
        } else if (ts.name() == QLatin1String("translation")) {
            // A translation that carries any type attribute (such as an unfinished one) fails, and
            // the failure names the type and the source.
            const QString type = ts.attributes().value(QLatin1String("type")).toString();
            ++messages;
            QVERIFY2(type.isEmpty(), qPrintable(type + QStringLiteral(": ") + source));
            // Each plural form must keep the source's placeholders and its count of marks.
            for (const QString &translation : translationTexts(ts)) {
                QVERIFY2(!translation.isEmpty(), qPrintable(source));
                QVERIFY2(placeholdersOf(translation) == placeholdersOf(source), qPrintable(source));
                QVERIFY2(acceleratorsIn(translation) == acceleratorsIn(source), qPrintable(source));
            }
        }
    }
    QVERIFY2(!ts.hasError(), qPrintable(ts.errorString()));
    // A file with no messages at all fails, rather than passing with nothing checked.
    QVERIFY(messages > 0);
}

void TestTranslations::windowInGerman_data()
{
    // The object name of the control, and its expected text with its & marks as written.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    QTest::newRow("input title") << "lblInput"
                                 << "Eingabe&text";
    // This title is rich text, so its letter is underlined in HTML rather than marked with &.
    QTest::newRow("code box title") << "pnlHTMLLabel"
                                    << "<u>H</u>TML-Code";
    QTest::newRow("blend list") << "cbxBlend"
                                << "Stufen";
    QTest::newRow("colorize") << "btnGenerate"
                              << "Text einfä&rben";
    QTest::newRow("options") << "grbOptions"
                             << "&Optionen";
    QTest::newRow("classic option") << "ckbAutoColorize"
                                    << "Automatisch einfärben";
    QTest::newRow("new option") << "ckbPlainSpace"
                                << "&Leerzeichen ungefärbt";
    // The named gradients and the way colours are blended have names of their own.
    QTest::newRow("gradient list") << "lblGradient"
                                   << "Farb&verlauf";
    QTest::newRow("blend list") << "lblBlend"
                                << "Misch&ung";
}

void TestTranslations::windowInGerman()
{
    QFETCH(QString, control);
    QFETCH(QString, text);

    openWindow({QStringLiteral("de-DE")});
    FWR_FIND_CHILD(QWidget, widget, m_window.get(), control);
    // textOf reads whichever kind of text the control has: a label's, a button's, a group's title
    // or a list's current entry.
    QCOMPARE(textOf(widget), text);
}

void TestTranslations::messagesInGerman()
{
    openWindow({QStringLiteral("de-DE")});
    FWR_FIND_CHILD(QLineEdit, input, m_window.get(), QStringLiteral("edInput"));
    // The input starts with the German prompt text in it.
    QCOMPARE(input->text(), QStringLiteral("<Hier Text eingeben>"));

    // Copying before anything was generated, then colorizing an empty input, gives the two
    // messages in that order, as the run recorded them.
    clickButton("btbCopy");
    input->clear();
    clickButton("btnGenerate");
    QCOMPARE(m_run->messages, (QStringList{QStringLiteral("Nichts zu kopieren!"),
                                           QStringLiteral("Bitte geben Sie einen Text in das "
                                                          "Eingabefeld ein!")}));

    // Typing instead of setting the text goes through the edit's own key handling.
    QTest::keyClicks(input, QStringLiteral("Hallo"));
    clickButton("btnGenerate");
    // The status quotes the input with German quotation marks.
    QCOMPARE(status(), QStringLiteral("Fertig! Verlauf für „Hallo“ erzeugt"));
    clickButton("btbCopy");
    QCOMPARE(status(), QStringLiteral("HTML in die Zwischenablage kopiert!"));
}

void TestTranslations::nothingCutInGerman_data()
{
    QTest::addColumn<QSize>("size");
    // The index of the entry in the format list; the loop below reaches it with that many Down
    // keys.
    QTest::addColumn<int>("format"); // entry of the format list

    // The legacy hex codes have the longest title.
    for (const auto &[name, format] : {std::pair{"HTML FONT", 0}, {"Legacy-Hex", 4}}) {
        QTest::addRow("first size, %s", name) << QSize(610, 472) << format;
        // A size of (0, 0) is raised to the window's minimum by expandedTo below.
        QTest::addRow("the minimum, %s", name) << QSize(0, 0) << format;
    }
}

void TestTranslations::nothingCutInGerman()
{
    QFETCH(QSize, size);
    QFETCH(int, format);

    openWindow({QStringLiteral("de-DE")});
    FWR_FIND_CHILD(QComboBox, formats, m_window.get(), QStringLiteral("cbxFormat"));
    // The focus puts the Down keys into the format list.
    formats->setFocus();
    for (int step = 0; step < format; ++step)
        QTest::keyClick(formats, Qt::Key_Down);
    // Colorizing fills the code box, so its longest content is laid out as well.
    clickButton("btnGenerate");
    m_window->resize(size.expandedTo(m_window->minimumSize()));
    QStringList problems;
    // QTRY_VERIFY2 retries while layout requests are still pending after the resize.
    QTRY_VERIFY2((problems = TestSupport::layoutProblems(m_window.get())).isEmpty(),
                 qPrintable(problems.join(QStringLiteral("; "))));
    // Only a window short of its minimum scrolls: the longer German texts fit the first size.
    if (!size.isEmpty()) {
        FWR_FIND_CHILD(QScrollArea, body, m_window.get(), QStringLiteral("scrBody"));
        QTRY_VERIFY(!body->verticalScrollBar()->isVisible());
        QVERIFY(!body->horizontalScrollBar()->isVisible());
    }
}

void TestTranslations::aboutWindowInGerman()
{
    openWindow({QStringLiteral("de-DE")});
    QString title;
    QString date;
    // Starts as a failure, so a dialog that never showed fails the last check instead of passing
    // with nothing checked.
    QStringList problems{QStringLiteral("the about window did not open")};
    // The timer fires from the event loop that runs while the dialog is shown. If no About dialog
    // is modal by then, the lambda leaves everything as it was.
    QTimer::singleShot(0, this, [&] {
        auto *about = qobject_cast<AboutDialog *>(QApplication::activeModalWidget());
        if (!about)
            return;
        if (QTest::qWaitForWindowExposed(about)) {
            title = about->windowTitle();
            if (const auto *label = about->findChild<QLabel *>(QStringLiteral("lblReleaseDate")))
                date = label->text();
            problems = TestSupport::layoutProblems(about);
        }
        // Rejecting the dialog closes it, so the click can return and the checks run.
        about->reject();
    });
    clickButton("btbHelp");
    QCOMPARE(title, QStringLiteral("Über..."));
    // The release date is written in German form, with the month spelled out.
    QCOMPARE(date, QStringLiteral("10. Dezember 1997"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

void TestTranslations::hintsFitTheStatusBar_data()
{
    QTest::addColumn<QStringList>("languages");

    QTest::newRow("English") << QStringList{"en-US"};
    QTest::newRow("German") << QStringList{"de-DE"};
}

// A control's hint shows whole in the status bar of the window at its first size.
void TestTranslations::hintsFitTheStatusBar()
{
    QFETCH(QStringList, languages);

    openWindow(languages);
    FWR_FIND_CHILD(QStatusBar, bar, m_window.get(), QStringLiteral("stbMain"));
    const auto *grip = bar->findChild<QSizeGrip *>();
    // QStatusBar draws its message with a margin of a few pixels on either side.
    const int room = bar->contentsRect().width() - (grip ? grip->width() : 0) - 12;
    QStringList cut;
    for (QWidget *control : m_window->findChildren<QWidget *>()) {
        const QString hint = control->statusTip();
        // Hidden controls are skipped, since the mouse cannot reach them to show their hint.
        if (hint.isEmpty() || !control->isVisible())
            continue;
        QTest::mouseMove(control, control->rect().center());
        // Hovering shows the hint in the status bar; QTRY_COMPARE waits until it is there before
        // it is measured.
        QTRY_COMPARE(status(), hint);
        if (bar->fontMetrics().horizontalAdvance(hint) > room)
            cut << control->objectName() + ": " + hint;
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestTranslations::acceleratorsApart_data()
{
    QTest::addColumn<QStringList>("languages");

    QTest::newRow("English") << QStringList{"en-US"};
    QTest::newRow("German") << QStringList{"de-DE"};
}

void TestTranslations::acceleratorsApart()
{
    QFETCH(QStringList, languages);

    openWindow(languages);
    FWR_FIND_CHILD(QComboBox, formats, m_window.get(), QStringLiteral("cbxFormat"));
    // Custom… asks for its pattern; here nothing is asked.
    const SeamGuard<std::optional<QString>(QWidget *, const QString &)> noPattern(
        TemplateDialog::asker(), [](QWidget *, const QString &) { return std::nullopt; });
    // The code box's title changes with the format, and with it its accelerator.
    for (int format = 0; format < formats->count(); ++format) {
        // The focus is set again each round, so the Down key lands in the format list; the first
        // round stays on the first entry.
        formats->setFocus();
        if (format > 0)
            QTest::keyClick(formats, Qt::Key_Down);
        std::map<QString, QString> owners;
        for (QWidget *control : m_window->findChildren<QWidget *>()) {
            const auto *label = qobject_cast<QLabel *>(control);
            const auto *button = qobject_cast<QAbstractButton *>(control);
            // A control takes part only if its mark reaches something: a label with a buddy, a
            // button whose text gave it a shortcut, or a group box.
            const bool active = (label && label->buddy()) ||
                                (button && !button->shortcut().isEmpty()) ||
                                qobject_cast<QGroupBox *>(control);
            // For example, "&Optionen" gives Alt+O.
            const QKeySequence key = QKeySequence::mnemonic(textOf(control));
            if (!active || key.isEmpty())
                continue;
            const QString keyText = key.toString();
            // emplace keeps the first owner of a key; a second control with the same key fails,
            // naming both controls.
            const auto [owner, added] = owners.emplace(keyText, control->objectName());
            QVERIFY2(added, qPrintable(QStringLiteral("%1: %2 and %3 share %4")
                                           .arg(formats->currentText(), owner->second,
                                                control->objectName(), keyText)));
        }
        // At least 13 distinct keys for each format, so that losing many marks at once also fails.
        QVERIFY2(owners.size() >= 13, qPrintable(formats->currentText()));
    }
}

void TestTranslations::everyLabelOfAControlHasAnAccelerator_data()
{
    // The same English and German rows as acceleratorsApart.
    acceleratorsApart_data();
}

// A label that names a control moves the focus to it from the keyboard. "For" has none: each
// of its letters already leads to another control, and a shared one would only take turns.
void TestTranslations::everyLabelOfAControlHasAnAccelerator()
{
    QFETCH(QStringList, languages);

    openWindow(languages);
    QStringList without;
    for (const QLabel *label : m_window->findChildren<QLabel *>()) {
        if (label->objectName() == QLatin1String("lblFor"))
            continue;
        // Only labels that name a control need a mark; a plain label without one is left alone.
        if (label->buddy() && QKeySequence::mnemonic(label->text()).isEmpty())
            without << label->objectName() + QStringLiteral(": ") + label->text();
    }
    QVERIFY2(without.isEmpty(), qPrintable(without.join(QLatin1Char('\n'))));
}

void TestTranslations::countsInTheirPluralForms_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<qsizetype>("length"); // of the code
    QTest::addColumn<qsizetype>("colors"); // fitted into a limit of 20; 0: no limit
    QTest::addColumn<bool>("bytes");       // else characters
    QTest::addColumn<QString>("said");

    const QStringList english{"en-US"};
    const QStringList german{"de-DE"};
    // Named values, so that each row shows its unit by name.
    const bool chars = false;
    const bool bytes = true;
    QTest::newRow("English, one color") << english << qsizetype(12) << qsizetype(1) << chars
                                        << "12 characters, fitted to 20 in 1 color";
    QTest::newRow("English, two colors") << english << qsizetype(12) << qsizetype(2) << chars
                                         << "12 characters, fitted to 20 in 2 colors";
    QTest::newRow("English, one byte")
        << english << qsizetype(1) << qsizetype(0) << bytes << "1 byte";
    QTest::newRow("English, one character")
        << english << qsizetype(1) << qsizetype(0) << chars << "1 character";
    QTest::newRow("English, 1,000 characters")
        << english << qsizetype(1000) << qsizetype(0) << chars << "1,000 characters";
    // The program is written in English: no language at all counts in English too.
    QTest::newRow("no language (C), one color")
        << QStringList{"C"} << qsizetype(12) << qsizetype(1) << chars
        << "12 characters, fitted to 20 in 1 color";
    QTest::newRow("German, one color") << german << qsizetype(12) << qsizetype(1) << chars
                                       << "12 Zeichen, auf 20 begrenzt mit 1 Farbe";
    QTest::newRow("German, two colors") << german << qsizetype(12) << qsizetype(2) << chars
                                        << "12 Zeichen, auf 20 begrenzt mit 2 Farben";
    QTest::newRow("German, one byte")
        << german << qsizetype(1) << qsizetype(0) << bytes << "1 Byte";
    // German groups the thousands with a dot, because the default locale follows the first
    // language.
    QTest::newRow("German, 1.000 bytes")
        << german << qsizetype(1000) << qsizetype(0) << bytes << "1.000 Bytes";
}

// The meter counts with the noun in the form its count takes.
void TestTranslations::countsInTheirPluralForms()
{
    QFETCH(QStringList, languages);
    QFETCH(qsizetype, length);
    QFETCH(qsizetype, colors);
    QFETCH(bool, bytes);
    QFETCH(QString, said);

    installTranslations(languages, {translationsFolder});
    // The default locale before the test; the scope guard puts it back even when QCOMPARE returns
    // early.
    const QLocale before;
    QLocale::setDefault(QLocale(languages.first()));
    const auto restoreLocale = qScopeGuard([&] { QLocale::setDefault(before); });
    // The fit is built by hand. A maximum difference is set only when colors are counted.
    LineFitter::Fit fit;
    fit.fits = true;
    fit.colors = colors;
    fit.largestDifference = colors > 0 ? 1.0 : 0.0;
    LengthMeter meter;
    // A string of length x's. The limit is 20 when there are colors, and 0 (no limit) otherwise;
    // bytes chooses the unit the meter counts in.
    meter.showLength(QString(length, QLatin1Char('x')), colors > 0 ? 20 : 0, fit,
                     bytes ? LengthUnit::Bytes : LengthUnit::CodePoints);
    QCOMPARE(meter.accessibleDescription(), said);
}

int main(int argc, char *argv[])
{
    // The program's own Application class rather than a plain QApplication.
    Application app(argc, argv);
    // A fixed 96 DPI makes the font sizes, and so the widths and layouts checked above, the same
    // on any screen.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
