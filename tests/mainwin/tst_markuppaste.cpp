#include "colorbutton/colorbutton.h"
#include "fade/fade.h"
#include "fade/formatregistry.h"
#include "mainwin/choicecombobox.h"
#include "mainwin/mainwindow.h"
#include "mainwin/markuppastebar.h"
#include "tests/support/firstrun.h"
#include "tests/support/rgb.h"
#include "widgets/colorconvert.h"
#include "widgets/gradientstrip.h"
#include "widgets/markupview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

class TestMarkupPaste : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pastedCodeFillsTheFade_data();
    void pastedCodeFillsTheFade();
    void decorationsComeWithTheirCharacters();
    void keepAsTextPastesTheCode();
    void escapePastesNothing();
    void plainTextPastesAsEver_data();
    void plainTextPastesAsEver();
    void oneUndoRestoresEverything();
    void readColorsFromTheInput();
    void pasteFromTheInputsMenu();
    void unreadablePartsAreNamed();
    void hostileCode_data();
    void hostileCode();

private:
    template<typename T> T *child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *input() const { return child<QLineEdit>("edInput"); }
    MarkupPasteBar *bar() const { return child<MarkupPasteBar>("barMarkupPaste"); }
    void paste(const QString &code);
    // Pastes code and waits until the bar offers its colours.
    void pasteAndWaitForTheOffer(const QString &code);
    QStringList shown() const;

    std::optional<TestSupport::FirstRun> m_run;
    std::unique_ptr<MainWindow> m_window;
};

void TestMarkupPaste::init()
{
    m_run.emplace();
    QVERIFY(m_run->isValid());
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestMarkupPaste::cleanup()
{
    m_window.reset();
    const QStringList errors = m_run->errors;
    m_run.reset();
    QCOMPARE(errors, QStringList());
}

void TestMarkupPaste::paste(const QString &code)
{
    QGuiApplication::clipboard()->setText(code);
    input()->setFocus();
    QTest::keyClick(input(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(input(), Qt::Key_V, Qt::ControlModifier);
}

void TestMarkupPaste::pasteAndWaitForTheOffer(const QString &code)
{
    const QString before = input()->text();
    paste(code);
    QVERIFY(bar()->isVisible());
    // Held back until the user answers.
    QCOMPARE(input()->text(), before);
    QTRY_VERIFY2(child<QPushButton>("btnUseColors")->isEnabled(), qPrintable(bar()->message()));
}

QStringList TestMarkupPaste::shown() const
{
    QStringList controls{
        input()->text(),
        child<ColorButton>("btnStart")->color().name(),
        child<ColorButton>("btnEnd")->color().name(),
        child<GradientStrip>("gstFade")->stopsText(),
    };
    for (const char *list : {"cbxFormat", "cbxBlend", "cbxGradient"})
        controls << child<ChoiceComboBox>(list)->choice();
    return controls;
}

void TestMarkupPaste::pastedCodeFillsTheFade_data()
{
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<Blend>("blend");
    QTest::addColumn<int>("stops");
    QTest::addColumn<QString>("chosenFormat");
    const auto row = [](const char *name, MarkupFormat format, Blend blend, int stops) {
        QTest::newRow(name) << format << blend << stops
                            << QString::fromLatin1(formatDescriptor(format).name);
    };
    row("MiniMessage", MarkupFormat::MiniMessage, Blend::Linear, 1);
    row("MiniMessage gradient tag", MarkupFormat::MiniMessageGradient, Blend::MiniMessage, 1);
    row("legacy hex", MarkupFormat::LegacyHex, Blend::Oklab, 0);
    row("section codes", MarkupFormat::LegacySection, Blend::Linear, 0);
    row("span", MarkupFormat::Span, Blend::Linear, 1);
    row("BBCode", MarkupFormat::Bbcode, Blend::Linear, 0);
    row("JSON", MarkupFormat::Json, Blend::Linear, 1);
    // The window writes no terminal colours: the text and colours come, the format stays.
    QTest::newRow("ANSI") << MarkupFormat::Ansi << Blend::Linear << 0 << QStringLiteral("font");
}

void TestMarkupPaste::pastedCodeFillsTheFade()
{
    QFETCH(MarkupFormat, format);
    QFETCH(Blend, blend);
    QFETCH(int, stops);
    QFETCH(QString, chosenFormat);
    FadeOptions options;
    options.format = format;
    options.blend = blend;
    options.startColor = RgbColor(0x20, 0xC0, 0x40);
    options.endColor = RgbColor(0x80, 0x10, 0xF0);
    if (stops > 0)
        options.via = {ColorStop(RgbColor(0xF0, 0xE0, 0x10))};
    const QString text = QStringLiteral("Brought back to life");
    const Fade fade = makeFade(text, options);

    pasteAndWaitForTheOffer(fade.markup);
    QTest::mouseClick(child<QPushButton>("btnUseColors"), Qt::LeftButton);
    QVERIFY(!bar()->isVisible());
    QCOMPARE(input()->text(), text);
    QCOMPARE(child<ChoiceComboBox>("cbxFormat")->choice(), chosenFormat);
    QCOMPARE(toRgbColor(child<ColorButton>("btnStart")->color()), options.startColor);
    QCOMPARE(toRgbColor(child<ColorButton>("btnEnd")->color()), options.endColor);
    QCOMPARE(int(child<GradientStrip>("gstFade")->stops().size()), stops);
    QCOMPARE(child<ChoiceComboBox>("cbxGradient")->choice(), QStringLiteral("custom"));
}

// Bold read on part of the text stays on those characters when the code is written again.
void TestMarkupPaste::decorationsComeWithTheirCharacters()
{
    pasteAndWaitForTheOffer(QStringLiteral("<#ff0000>a<bold><#ff0000>b</bold><#ff0000>c"));
    QTest::mouseClick(child<QPushButton>("btnUseColors"), Qt::LeftButton);
    QCOMPARE(input()->text(), QStringLiteral("abc"));
    QTest::keyClick(input(), Qt::Key_Return);
    QTRY_COMPARE(child<MarkupView>("memHTML")->toPlainText(),
                 QStringLiteral("<#ff0000>a<bold><#ff0000>b</bold><#ff0000>c"));
}

void TestMarkupPaste::keepAsTextPastesTheCode()
{
    const QString code = QStringLiteral("<#ff0000>H<#00ff00>i");
    const QStringList before = shown();
    pasteAndWaitForTheOffer(code);
    QTest::mouseClick(child<QPushButton>("btnKeepAsText"), Qt::LeftButton);
    QVERIFY(!bar()->isVisible());
    // The paste replaced the selection, as a paste does, and the colours stayed.
    QCOMPARE(input()->text(), code);
    QStringList after = before;
    after[0] = code;
    QCOMPARE(shown(), after);
    // The input's own undo takes the paste back.
    QTest::keyClick(input(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(input()->text(), before.front());
}

void TestMarkupPaste::escapePastesNothing()
{
    const QStringList before = shown();
    paste(QStringLiteral("&#FF0000H&#0000FFi"));
    QVERIFY(bar()->isVisible());
    QTest::keyClick(input(), Qt::Key_Escape);
    QVERIFY(!bar()->isVisible());
    QCOMPARE(shown(), before);
}

void TestMarkupPaste::plainTextPastesAsEver_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("words") << QStringLiteral("Just words");
    QTest::newRow("angle brackets") << QStringLiteral("a <b> c");
    QTest::newRow("decorations only") << QStringLiteral("<bold>strong</bold>");
    QTest::newRow("ampersand") << QStringLiteral("Tom & Jerry &c");
}

void TestMarkupPaste::plainTextPastesAsEver()
{
    QFETCH(QString, text);
    paste(text);
    QVERIFY(!bar()->isVisible());
    QCOMPARE(input()->text(), text);
}

void TestMarkupPaste::oneUndoRestoresEverything()
{
    const QStringList before = shown();
    FadeOptions options;
    options.format = MarkupFormat::MiniMessage;
    options.blend = Blend::Linear;
    options.startColor = RgbColor(0x00, 0x80, 0xFF);
    options.endColor = RgbColor(0xFF, 0xFF, 0x00);
    options.via = {ColorStop(RgbColor(0xFF, 0x00, 0x80))};
    pasteAndWaitForTheOffer(makeFade(QStringLiteral("Undo me whole"), options).markup);
    QTest::mouseClick(child<QPushButton>("btnUseColors"), Qt::LeftButton);
    const QStringList agreed = shown();
    QVERIFY(agreed != before);
    QCOMPARE(child<QAction>("actUndo")->text(), QStringLiteral("Undo colors read from code"));

    // From the input, which has no typing of its own to undo.
    QTest::keyClick(input(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shown(), before);
    QTest::keyClick(input(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shown(), agreed);
}

void TestMarkupPaste::readColorsFromTheInput()
{
    const QString code = QStringLiteral("[color=#ff0000]A[/color][color=#0000ff]B[/color]");
    input()->setText(code);
    child<QAction>("actReadColors")->trigger();
    QTRY_VERIFY(child<QPushButton>("btnUseColors")->isEnabled());
    QVERIFY(!child<QPushButton>("btnKeepAsText")->isVisible());
    QTest::mouseClick(child<QPushButton>("btnUseColors"), Qt::LeftButton);
    QCOMPARE(input()->text(), QStringLiteral("AB"));
    QCOMPARE(child<ChoiceComboBox>("cbxFormat")->choice(), QStringLiteral("bbcode"));

    input()->setText(QStringLiteral("no code here"));
    child<QAction>("actReadColors")->trigger();
    QVERIFY(bar()->isVisible());
    QVERIFY(!child<QPushButton>("btnUseColors")->isVisible());
    QCOMPARE(input()->text(), QStringLiteral("no code here"));
}

void TestMarkupPaste::pasteFromTheInputsMenu()
{
    const QString before = input()->text();
    QGuiApplication::clipboard()->setText(QStringLiteral("<#ff0000>H<#0000ff>i"));
    input()->setFocus();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              input()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(input(), &request);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QAction *pasteAction = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().endsWith(
                QLatin1Char('\t') +
                QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
            pasteAction = action;
    }
    QVERIFY(pasteAction);
    QVERIFY(menu->actions().contains(child<QAction>("actReadColors")));
    pasteAction->trigger();
    menu->close();
    // The menu's Paste is offered as the keys' is, and pastes nothing before the answer.
    QVERIFY(bar()->isVisible());
    QCOMPARE(input()->text(), before);
}

void TestMarkupPaste::unreadablePartsAreNamed()
{
    pasteAndWaitForTheOffer(QStringLiteral("<#ff0000>a<color:#zzzzzz>b<#00ff00>c"));
    QVERIFY2(bar()->message().contains(
                 QStringLiteral("Not read, kept as text: a tag the reader does not know stays as "
                                "text (at byte 10).")),
             qPrintable(bar()->message()));
    QTest::mouseClick(child<QPushButton>("btnUseColors"), Qt::LeftButton);
    QCOMPARE(input()->text(), QStringLiteral("a<color:#zzzzzz>bc"));
}

void TestMarkupPaste::hostileCode_data()
{
    QTest::addColumn<QString>("code");
    const QString esc(QChar(0x1B));
    QTest::newRow("deep nesting") << QStringLiteral("<#ff0000>") +
                                         QStringLiteral("<bold><italic>").repeated(20000) +
                                         QStringLiteral("deep<#00ff00>er");
    QTest::newRow("unterminated tags")
        << QStringLiteral("<#ff0000>a<gradient:#ff0000:#0000ff>b<color:#zzzzzz c<#00ff00");
    QTest::newRow("cursor and clipboard escapes")
        << esc + QStringLiteral("[38;2;255;0;0mA") + esc + QStringLiteral("]52;c;ZXZpbA==\x07") +
               esc + QStringLiteral("[2J") + esc + QStringLiteral("[38;2;0;0;255mB") + esc +
               QStringLiteral("[10;10H") + esc + QStringLiteral("[0m");
    QTest::newRow("escapes among MiniMessage tags") << esc + QStringLiteral("[38;2;255;0;0mA") +
                                                           esc + QStringLiteral("[2J<#0000ff>B") +
                                                           esc + QStringLiteral("P+q\x1b\\");
    QTest::newRow("huge attribute")
        << QStringLiteral("<span style=\"color:#ff0000;") + QString(200000, QLatin1Char('x')) +
               QStringLiteral("\">A</span><span style=\"color:#0000ff\">B</span>");
    QTest::newRow("line breaks") << QStringLiteral("&#FF0000A\n&#0000FFB\r\n&#00FF00C");
}

void TestMarkupPaste::hostileCode()
{
    QFETCH(QString, code);
    paste(code);
    QVERIFY(bar()->isVisible());
    QTRY_VERIFY2(child<QPushButton>("btnUseColors")->isEnabled(), qPrintable(bar()->message()));
    QTest::mouseClick(child<QPushButton>("btnUseColors"), Qt::LeftButton);
    const QString text = input()->text();
    QVERIFY(!text.isEmpty());
    for (const QChar c : text)
        QVERIFY2(c.category() != QChar::Other_Control,
                 qPrintable(QString::number(c.unicode(), 16)));
}

QTEST_MAIN(TestMarkupPaste)
#include "tst_markuppaste.moc"
