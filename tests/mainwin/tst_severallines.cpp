#include "fade/fade.h"
#include "mainwin/mainwindow.h"
#include "tests/support/findchild.h"
#include "tests/support/firstrun.h"
#include "widgets/markupview.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <memory>
#include <optional>
#include <utility>

// A text of several lines: typed with Shift+Enter, colorized with Enter, faded as one across the
// lines or line by line, each line a line of code, kept between runs.
class TestSeveralLines : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typedLinesBecomeLinesOfCode_data();
    void typedLinesBecomeLinesOfCode();
    void keptBetweenRunsAndJoinedWhenOff();
    void limitHoldsForEachLine();
    void inputLabelLeadsToTheShownEditor();
    void focusSelectsAsTheInputDoes_data();
    void focusSelectsAsTheInputDoes();
    void refusedTextLeavesTheFocusInTheEditor_data();
    void refusedTextLeavesTheFocusInTheEditor();
    void typingInTheEditorColorizesLive();

private:
    void openWindow();
    QWidget *shownInput() const;
    template<typename T> T *child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }

    std::optional<TestSupport::FirstRun> m_run;
    std::unique_ptr<MainWindow> m_window;
};

void TestSeveralLines::init()
{
    m_run.emplace();
    QVERIFY(m_run->isValid());
}

void TestSeveralLines::cleanup()
{
    m_window.reset();
    const QStringList errors = m_run->errors;
    m_run.reset();
    QCOMPARE(errors, QStringList());
}

void TestSeveralLines::openWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// The one-line input, or the editor that stands in for it.
QWidget *TestSeveralLines::shownInput() const
{
    auto *editor = child<QPlainTextEdit>("edLines");
    return editor && editor->isVisible() ? static_cast<QWidget *>(editor)
                                         : child<QLineEdit>("edInput");
}

void TestSeveralLines::typedLinesBecomeLinesOfCode_data()
{
    QTest::addColumn<bool>("oneFade");
    QTest::newRow("one fade across lines") << true;
    QTest::newRow("each line its own fade") << false;
}

void TestSeveralLines::typedLinesBecomeLinesOfCode()
{
    QFETCH(bool, oneFade);

    openWindow();
    FWR_FIND_CHILD(QCheckBox, option, m_window.get(), QStringLiteral("ckbSeveralLines"));
    FWR_FIND_CHILD(QCheckBox, oneFadeOption, m_window.get(), QStringLiteral("ckbOneFade"));
    FWR_FIND_CHILD(QPlainTextEdit, editor, m_window.get(), QStringLiteral("edLines"));
    QVERIFY(!oneFadeOption->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_V, Qt::AltModifier);
    // A check box's accelerator clicks it as a pressed button comes up, a moment later.
    QTRY_VERIFY(option->isChecked());
    QTRY_VERIFY(oneFadeOption->isVisible());
    QTRY_VERIFY(editor->isVisible());
    QVERIFY(!child<QLineEdit>("edInput")->isVisible());
    if (!oneFade)
        oneFadeOption->setChecked(false);

    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("ab"));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, QStringLiteral("cde"));
    QCOMPARE(child<QLineEdit>("edInput")->text(), QStringLiteral("ab\ncde"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter colorized and added no line.
    QCOMPARE(editor->toPlainText(), QStringLiteral("ab\ncde"));

    FadeOptions options;
    options.incName = options.incSize = true;
    options.faceName = m_window->findChild<QWidget *>("fcbFonts")->property("fontName").toString();
    options.sizeText = QStringLiteral("1");
    const Fade expected =
        makeLinesFade(QStringLiteral("ab\ncde"), options,
                      oneFade ? LinesFade::OneFade : LinesFade::EachOnItsOwn, 0, nullptr);
    QCOMPARE(child<MarkupView>("memHTML")->toPlainText(), expected.markup);
    QCOMPARE(expected.markup.count(u'\n'), 1);
    // The preview shows the two lines as two.
    auto *preview = child<QTextEdit>("rePreview");
    QCOMPARE(preview->document()->blockCount(), 2);
    QCOMPARE(preview->document()->lastBlock().text(), QStringLiteral("cde"));
}

void TestSeveralLines::keptBetweenRunsAndJoinedWhenOff()
{
    openWindow();
    child<QCheckBox>("ckbSeveralLines")->setChecked(true);
    child<QPlainTextEdit>("edLines")->setPlainText(QStringLiteral("one\ntwo"));
    QVERIFY(m_window->close());
    openWindow();
    QVERIFY(child<QCheckBox>("ckbSeveralLines")->isChecked());
    QCOMPARE(child<QPlainTextEdit>("edLines")->toPlainText(), QStringLiteral("one\ntwo"));
    child<QCheckBox>("ckbSeveralLines")->setChecked(false);
    QCOMPARE(child<QLineEdit>("edInput")->text(), QStringLiteral("one two"));
    QTRY_VERIFY(child<QLineEdit>("edInput")->isVisible());
}

// Fit to fits each line, and the meter measures the longest, as a chat box's limit holds
// for each line.
void TestSeveralLines::limitHoldsForEachLine()
{
    openWindow();
    child<QCheckBox>("ckbSeveralLines")->setChecked(true);
    child<QPlainTextEdit>("edLines")->setPlainText(QStringLiteral("abc\ndefgh"));
    child<QWidget>("cbxFormat")->setProperty("choice", QStringLiteral("legacy-hex"));
    child<QCheckBox>("ckbFitTo")->setChecked(true);
    child<QWidget>("spnFitTo")->setProperty("value", 30);
    QTest::mouseClick(child<QPushButton>("btnGenerate"), Qt::LeftButton);
    const QStringList code = child<MarkupView>("memHTML")->toPlainText().split(u'\n');
    QCOMPARE(code.size(), 2);
    // The whole code is longer than the limit; each line is within it.
    QVERIFY(code.join(u'\n').size() > 30);
    for (const QString &line : code)
        QVERIFY2(line.size() <= 30, qPrintable(line));
    const QString meter = child<QWidget>("lblLength")->property("text").toString();
    QVERIFY2(!meter.contains(QStringLiteral("over the limit")), qPrintable(meter));
    QVERIFY2(meter.startsWith(QString::number(code[1].size()) + QStringLiteral(" characters")),
             qPrintable(meter));
}

// Alt+I takes the focus to the editor shown, so that what is typed next lands in it and not on
// the check box that had the focus.
void TestSeveralLines::inputLabelLeadsToTheShownEditor()
{
    openWindow();
    FWR_FIND_CHILD(QCheckBox, option, m_window.get(), QStringLiteral("ckbSeveralLines"));
    FWR_FIND_CHILD(QPlainTextEdit, editor, m_window.get(), QStringLiteral("edLines"));
    FWR_FIND_CHILD(QLineEdit, input, m_window.get(), QStringLiteral("edInput"));
    option->setFocus(Qt::TabFocusReason);
    QTest::keyClick(option, Qt::Key_Space);
    QTRY_VERIFY(editor->isVisible());
    QTRY_VERIFY(option->hasFocus());

    QTest::keyClick(m_window.get(), Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY2(editor->hasFocus(), QApplication::focusWidget()
                                         ? QApplication::focusWidget()->metaObject()->className()
                                         : "no focus");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a b"));
    QVERIFY(option->isChecked());
    QCOMPARE(editor->toPlainText(), QStringLiteral("a b"));

    // Off again, the accelerator leads to the one-line input.
    option->setFocus(Qt::TabFocusReason);
    QTest::keyClick(option, Qt::Key_Space);
    QTRY_VERIFY(input->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY(input->hasFocus());
}

namespace {

// How the focus comes to the input.
enum class FocusWay
{
    Accelerator, // Alt+I
    Tab,         // Tab from the control before it
    Backtab,     // Shift+Tab from the control after it
    Start,       // the window opens with the text kept from the run before
    Click,       // a click into the text
};

} // namespace

void TestSeveralLines::focusSelectsAsTheInputDoes_data()
{
    QTest::addColumn<bool>("severalLines");
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("selectsAll");

    const std::pair<const char *, FocusWay> ways[] = {
        {"Alt+I", FocusWay::Accelerator}, {"Tab", FocusWay::Tab},
        {"Shift+Tab", FocusWay::Backtab}, {"start", FocusWay::Start},
        {"click", FocusWay::Click},
    };
    for (const auto &[name, way] : ways) {
        const bool selectsAll = way != FocusWay::Click;
        QTest::addRow("one line, %s", name) << false << int(way) << selectsAll;
        QTest::addRow("several lines, %s", name) << true << int(way) << selectsAll;
    }
}

// The editor of several lines takes the focus as the one-line input does: from the keyboard or
// at the start with all its text selected, so that what is typed replaces the starting text;
// from a click with the caret where the click was.
void TestSeveralLines::focusSelectsAsTheInputDoes()
{
    QFETCH(bool, severalLines);
    QFETCH(int, way);
    QFETCH(bool, selectsAll);

    openWindow();
    FWR_FIND_CHILD(QCheckBox, option, m_window.get(), QStringLiteral("ckbSeveralLines"));
    FWR_FIND_CHILD(QLineEdit, input, m_window.get(), QStringLiteral("edInput"));
    option->setChecked(severalLines);
    QTRY_VERIFY(shownInput()->isVisible());
    input->setText(QStringLiteral("<Type your text here>"));
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        // The key moved the focus away from the input.
        QVERIFY(QApplication::focusWidget() != nullptr);
    };

    switch (FocusWay(way)) {
    case FocusWay::Accelerator:
        option->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window.get(), Qt::Key_I, Qt::AltModifier);
        break;
    case FocusWay::Tab:
        shownInput()->setFocus(Qt::MouseFocusReason);
        press(Qt::Key_Backtab);
        QVERIFY(!shownInput()->hasFocus());
        press(Qt::Key_Tab);
        break;
    case FocusWay::Backtab:
        shownInput()->setFocus(Qt::MouseFocusReason);
        press(Qt::Key_Tab);
        QVERIFY(!shownInput()->hasFocus());
        press(Qt::Key_Backtab);
        break;
    case FocusWay::Start:
        QVERIFY(m_window->close());
        openWindow();
        break;
    case FocusWay::Click: {
        option->setFocus(Qt::TabFocusReason);
        auto *editor = child<QPlainTextEdit>("edLines");
        QWidget *text = severalLines ? editor->viewport() : static_cast<QWidget *>(input);
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
        break;
    }
    }
    QTRY_VERIFY2(shownInput()->hasFocus(),
                 QApplication::focusWidget()
                     ? QApplication::focusWidget()->metaObject()->className()
                     : "no focus");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    // The window of a start is a new one.
    const QString text = child<QLineEdit>("edInput")->text();
    QVERIFY2(selectsAll ? text == QStringLiteral("x")
                        : text == QStringLiteral("x<Type your text here>"),
             qPrintable(text));
}

void TestSeveralLines::refusedTextLeavesTheFocusInTheEditor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("told"); // how the message starts

    QTest::newRow("empty") << QString() << "You have to enter some text in the Input-Field!";
    QTest::newRow("too long") << QString(100001, QLatin1Char('x')) << "The text is 100";
}

// A text the window refuses to colorize sends the focus back to where it is typed, the editor
// while it stands in for the input, so that the user can go on typing.
void TestSeveralLines::refusedTextLeavesTheFocusInTheEditor()
{
    QFETCH(QString, text);
    QFETCH(QString, told);

    openWindow();
    child<QCheckBox>("ckbAutoColorize")->setChecked(false);
    child<QCheckBox>("ckbSeveralLines")->setChecked(true);
    FWR_FIND_CHILD(QPlainTextEdit, editor, m_window.get(), QStringLiteral("edLines"));
    QTRY_VERIFY(editor->isVisible());
    editor->setPlainText(text);
    // Enter from the colorize button, which hands the focus on to nobody.
    auto *button = child<QPushButton>("btnGenerate");
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(m_run->messages.size(), 1);
    QVERIFY2(m_run->messages.front().startsWith(told), qPrintable(m_run->messages.front()));
    QTRY_VERIFY2(editor->hasFocus(), QApplication::focusWidget()
                                         ? QApplication::focusWidget()->metaObject()->className()
                                         : "no focus");
}

// With AutoColorize on, the code follows each key typed in the editor, as it does in the input.
void TestSeveralLines::typingInTheEditorColorizesLive()
{
    openWindow();
    child<QCheckBox>("ckbAutoColorize")->setChecked(true);
    child<QCheckBox>("ckbSeveralLines")->setChecked(true);
    FWR_FIND_CHILD(QPlainTextEdit, editor, m_window.get(), QStringLiteral("edLines"));
    auto *code = child<MarkupView>("memHTML");
    auto *preview = child<QTextEdit>("rePreview");
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("xy"));
    QTRY_COMPARE(preview->toPlainText(), QStringLiteral("xy"));
    QVERIFY(!code->toPlainText().isEmpty());
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, QStringLiteral("qz"));
    QTRY_COMPARE(preview->toPlainText(), QStringLiteral("xy\nqz"));
    QCOMPARE(code->toPlainText().count(u'\n'), 1);
}

QTEST_MAIN(TestSeveralLines)
#include "tst_severallines.moc"
