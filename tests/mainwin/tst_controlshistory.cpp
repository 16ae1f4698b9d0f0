#include "colorbutton/colorbutton.h"
#include "mainwin/choicecombobox.h"
#include "mainwin/mainwindow.h"
#include "tests/support/findchild.h"
#include "tests/support/firstrun.h"
#include "widgets/gradientstrip.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QUndoStack>
#include <memory>
#include <optional>

namespace {

// The ways the fade's controls change, one of each kind the history names.
enum class Change
{
    StartColor,
    StopAdded,
    Gradient,
    Format,
    Blend,
    Option,
    SizeText,
};

} // namespace

class TestControlsHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void undoAndRedoEachKind_data();
    void undoAndRedoEachKind();
    void draggedStopIsOneStep();
    void separateClicksAreSeparateSteps();
    void inputUndoesTypingFirst();
    void nothingToUndoAtStart();

private:
    template<typename T> T *child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    // What the fade's controls show, one entry each, so a failure names the control.
    QStringList shown() const;
    void make(Change change);
    void pressUndo() { QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier); }
    void pressRedo()
    {
        QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QAction *undoAction() const { return child<QAction>("actUndo"); }

    std::optional<TestSupport::FirstRun> m_run;
    std::unique_ptr<MainWindow> m_window;
};

void TestControlsHistory::init()
{
    m_run.emplace();
    QVERIFY(m_run->isValid());
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The keys go to the window, away from the input's own undo.
    child<GradientStrip>("gstFade")->setFocus();
}

void TestControlsHistory::cleanup()
{
    m_window.reset();
    const QStringList errors = m_run->errors;
    m_run.reset();
    QCOMPARE(errors, QStringList());
}

QStringList TestControlsHistory::shown() const
{
    QStringList controls{
        QStringLiteral("start ") + child<ColorButton>("btnStart")->color().name(),
        QStringLiteral("end ") + child<ColorButton>("btnEnd")->color().name(),
        QStringLiteral("stops ") + child<GradientStrip>("gstFade")->stopsText(),
        QStringLiteral("size ") + child<QLineEdit>("edSize")->text(),
    };
    for (const char *list : {"cbxFormat", "cbxBlend", "cbxGradient"})
        controls << QLatin1String(list) + QLatin1Char(' ') + child<ChoiceComboBox>(list)->choice();
    for (const char *option : {"ckbIncName", "ckbIncSize", "ckbIncludeQuote", "ckbMerge"})
        controls << QLatin1String(option) + QLatin1Char(' ') +
                        QString::number(child<QCheckBox>(option)->isChecked());
    return controls;
}

void TestControlsHistory::make(Change change)
{
    switch (change) {
    case Change::StartColor: {
        // As the palette gives a colour.
        auto *button = child<ColorButton>("btnStart");
        button->setColor(Qt::blue);
        emit button->colorPicked();
        break;
    }
    case Change::StopAdded: {
        auto *strip = child<GradientStrip>("gstFade");
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->barRect().center());
        break;
    }
    case Change::Gradient:
        child<ChoiceComboBox>("cbxGradient")->setChoice(QStringLiteral("rainbow"));
        break;
    case Change::Format:
        child<ChoiceComboBox>("cbxFormat")->setChoice(QStringLiteral("minimessage"));
        break;
    case Change::Blend:
        child<ChoiceComboBox>("cbxBlend")->setChoice(QStringLiteral("oklab"));
        break;
    case Change::Option: {
        auto *option = child<QCheckBox>("ckbIncludeQuote");
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(7, option->height() / 2));
        break;
    }
    case Change::SizeText: {
        auto *size = child<QLineEdit>("edSize");
        size->setFocus();
        size->selectAll();
        QTest::keyClicks(size, QStringLiteral("4"));
        child<GradientStrip>("gstFade")->setFocus();
        break;
    }
    }
}

void TestControlsHistory::undoAndRedoEachKind_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("start colour") << Change::StartColor << QStringLiteral("Undo color change");
    QTest::newRow("stop added") << Change::StopAdded << QStringLiteral("Undo color change");
    QTest::newRow("gradient") << Change::Gradient << QStringLiteral("Undo gradient choice");
    QTest::newRow("format") << Change::Format << QStringLiteral("Undo format change");
    QTest::newRow("blend") << Change::Blend << QStringLiteral("Undo blend change");
    QTest::newRow("option") << Change::Option << QStringLiteral("Undo option change");
    QTest::newRow("size text") << Change::SizeText << QStringLiteral("Undo option change");
}

void TestControlsHistory::undoAndRedoEachKind()
{
    QFETCH(Change, change);
    QFETCH(QString, undoText);
    const QStringList before = shown();
    make(change);
    const QStringList after = shown();
    QVERIFY(after != before);
    QCOMPARE(undoAction()->text(), undoText);
    QVERIFY(undoAction()->isEnabled());

    pressUndo();
    QCOMPARE(shown(), before);
    QVERIFY(!undoAction()->isEnabled());
    QVERIFY(child<QAction>("actRedo")->isEnabled());
    pressRedo();
    QCOMPARE(shown(), after);
    // Undoing set the controls without recording a step of its own.
    QCOMPARE(child<QUndoStack>("")->count(), 1);
}

void TestControlsHistory::draggedStopIsOneStep()
{
    auto *strip = child<GradientStrip>("gstFade");
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->barRect().center());
    QCOMPARE(strip->stops().size(), size_t(1));
    const QStringList added = shown();

    const QPoint handle = strip->handleRect(0).center();
    QTest::mousePress(strip, Qt::LeftButton, {}, handle);
    const int left = strip->barRect().left();
    for (int x = handle.x() - 2; x > left + strip->barRect().width() / 5; x -= 3)
        QTest::mouseMove(strip, QPoint(x, handle.y()));
    QTest::mouseRelease(strip, Qt::LeftButton, {},
                        QPoint(left + strip->barRect().width() / 5, handle.y()));
    QVERIFY(shown() != added);

    pressUndo();
    QCOMPARE(shown(), added);
    pressUndo();
    QVERIFY(strip->stops().empty());
}

void TestControlsHistory::separateClicksAreSeparateSteps()
{
    // Two options clicked one after the other are two steps, though of one kind.
    const QStringList before = shown();
    make(Change::Option);
    const QStringList first = shown();
    auto *merge = child<QCheckBox>("ckbMerge");
    QTest::mouseClick(merge, Qt::LeftButton, {}, QPoint(7, merge->height() / 2));
    pressUndo();
    QCOMPARE(shown(), first);
    pressUndo();
    QCOMPARE(shown(), before);
}

void TestControlsHistory::inputUndoesTypingFirst()
{
    auto *input = child<QLineEdit>("edInput");
    const QString text = input->text();
    const QStringList before = shown();
    make(Change::Blend);
    input->setFocus();
    input->end(false);
    QTest::keyClicks(input, QStringLiteral("xy"));

    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(input->text(), text);
    QVERIFY(shown() != before);
    // With no typing left to undo, the keys undo the fade.
    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shown(), before);
    QCOMPARE(input->text(), text);
}

void TestControlsHistory::nothingToUndoAtStart()
{
    // The stored controls coming back at the first show are no step.
    QVERIFY(!undoAction()->isEnabled());
    QCOMPARE(undoAction()->text(), QStringLiteral("Undo"));
    pressUndo();
    QCOMPARE(m_run->errors, QStringList());
}

QTEST_MAIN(TestControlsHistory)
#include "tst_controlshistory.moc"
