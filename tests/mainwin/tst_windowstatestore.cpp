#include "colorbutton.h"
#include "errorbox.h"
#include "windowstatestore.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

namespace {

const QString section = QStringLiteral("\\Software\\Brisklane\\Fadewright");
const QStringList storedProps = {
    "edInput.Text",           "btnStart.Color",     "btnEnd.Color",
    "btnBack.Color",          "fcbFonts.FontName",  "edSize.Text",
    "ckbIncName.Checked",     "ckbIncSize.Checked", "ckbAutoColorize.Checked",
    "ckbIncludeQuote.Checked"};
const QStringList fonts = {"Arial", "Courier New", "Times New Roman"};

/// Stands in for the font box: a fixed list, FontName selects without regard to case and raises
/// fontChanged when the name changes.
class FontBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString fontName READ fontName WRITE setFontName)

public:
    explicit FontBox(QWidget *parent)
        : QComboBox(parent)
    {
        addItems(fonts);
        setCurrentIndex(-1);
        connect(this, &QComboBox::activated, this, &FontBox::fontChanged);
    }

    QString fontName() const { return currentIndex() < 0 ? QString() : currentText(); }
    void setFontName(const QString &name)
    {
        const QString old = fontName();
        setCurrentIndex(findText(name, Qt::MatchFixedString));
        if (fontName() != old)
            emit fontChanged();
    }

signals:
    void fontChanged();
};

/// A small window with the controls the settings keep, under their usual names. Every change
/// event that would colorize with AutoColorize on is written to the log with the state seen.
class TestWindow : public QWidget
{
    Q_OBJECT

public:
    TestWindow()
    {
        auto *layout = new QVBoxLayout(this);
        edInput = add<QLineEdit>("edInput", layout);
        edInput->setText("<Type your text here>");
        btnStart = add<ColorButton>("btnStart", layout);
        btnStart->setColor(clRed);
        btnEnd = add<ColorButton>("btnEnd", layout);
        btnBack = add<ColorButton>("btnBack", layout);
        btnBack->setColor(clWhite);
        fcbFonts = add<FontBox>("fcbFonts", layout);
        edSize = add<QLineEdit>("edSize", layout);
        edSize->setText("1");
        for (QCheckBox **box : {&ckbIncName, &ckbIncSize, &ckbIncludeQuote, &ckbAutoColorize}) {
            *box = add<QCheckBox>("", layout);
            (*box)->setChecked(true);
            connect(*box, &QCheckBox::toggled, this, &TestWindow::goColorizeChange);
        }
        ckbIncName->setObjectName("ckbIncName");
        ckbIncSize->setObjectName("ckbIncSize");
        ckbIncludeQuote->setObjectName("ckbIncludeQuote");
        ckbAutoColorize->setObjectName("ckbAutoColorize");
        connect(fcbFonts, &FontBox::fontChanged, this, &TestWindow::goColorizeChange);
        resize(610, 424);

        // As the main window does: the store comes with the layout, before the creation
        // handler.
        store = new WindowStateStore(this);
        store->setObjectName("FormStorage1");
        store->setIniSection(section);
        store->setMinMaxInfo({281, 316});
        store->setStoredProperties(storedProps);

        fcbFonts->setCurrentIndex(0); // what the creation handler does; raises nothing
    }

    QLineEdit *edInput = nullptr;
    QLineEdit *edSize = nullptr;
    ColorButton *btnStart = nullptr;
    ColorButton *btnEnd = nullptr;
    ColorButton *btnBack = nullptr;
    FontBox *fcbFonts = nullptr;
    QCheckBox *ckbIncName = nullptr;
    QCheckBox *ckbIncSize = nullptr;
    QCheckBox *ckbIncludeQuote = nullptr;
    QCheckBox *ckbAutoColorize = nullptr;
    WindowStateStore *store = nullptr;
    bool refuseClose = false;
    QStringList colorized;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refuseClose)
            event->ignore();
    }

private:
    template<typename Control> Control *add(const char *name, QVBoxLayout *layout)
    {
        auto *control = new Control(this);
        control->setObjectName(name);
        layout->addWidget(control);
        return control;
    }

    void goColorizeChange()
    {
        if (!ckbAutoColorize->isChecked())
            return;
        colorized << QStringList{edInput->text(),
                                 fcbFonts->fontName(),
                                 edSize->text(),
                                 ckbIncName->isChecked() ? "name" : "-",
                                 ckbIncSize->isChecked() ? "size" : "-",
                                 ckbIncludeQuote->isChecked() ? "quote" : "-"}
                         .join('|');
    }
};

QSize frameSize(const QWidget *window)
{
    return window->frameGeometry().size() - window->size();
}

/// Clicks the box where a user would: on its indicator.
void clickCheckBox(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

QPoint centredTopLeft(const QWidget *window)
{
    const QRect screen = window->screen()->geometry();
    const QSize outer = window->frameGeometry().size();
    return screen.topLeft() + QPoint(std::max(0, (screen.width() - outer.width()) / 2),
                                     std::max(0, (screen.height() - outer.height()) / 2));
}

} // namespace

class TestWindowStateStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstRunThenSecondRun();
    void storedValues_data();
    void storedValues();
    void restoreOrder_data();
    void restoreOrder();
    void closeAndDestroy_data();
    void closeAndDestroy();
    void maximisedKeepsNormalRectangle();
    void closingMinimisedStoresMinimised();
    void minimumSize();
    void restoreWhileFrameUnknown();
    void writeFailures_data();
    void writeFailures();
    void leftoversOfCrashedSave();
    void lastCopyToCloseWins();

private:
    QString settingsFile() const { return m_dir->path() + "/Brisklane/Fadewright.conf"; }
    void writeSettingsFile(const QByteArray &content) const;
    QString stored(const QString &name) const;
    QByteArray settingsFileContent() const;
    static void showAndSettle(TestWindow *window);

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_errors;
    ErrorBoxPresenter m_previousPresenter;
};

void TestWindowStateStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir->path());
    m_errors.clear();
    m_previousPresenter = setErrorBoxPresenter([this](const QString &text) { m_errors << text; });
}

void TestWindowStateStore::cleanup()
{
    setErrorBoxPresenter(m_previousPresenter);
    m_dir.reset();
}

void TestWindowStateStore::writeSettingsFile(const QByteArray &content) const
{
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).absolutePath()));
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QString TestWindowStateStore::stored(const QString &name) const
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Brisklane",
                             "Fadewright");
    return settings.value(name, "<missing>").toString();
}

QByteArray TestWindowStateStore::settingsFileContent() const
{
    QFile file(settingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

void TestWindowStateStore::showAndSettle(TestWindow *window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Let the frame arrive and the restored size and centring settle.
    QCoreApplication::processEvents();
}

void TestWindowStateStore::firstRunThenSecondRun()
{
    QSize outerAtClose;
    {
        auto window = std::make_unique<TestWindow>();
        showAndSettle(window.get());
        QCOMPARE(window->size(), QSize(610, 424));
        QTRY_COMPARE(window->frameGeometry().topLeft(), centredTopLeft(window.get()));
        QCOMPARE(window->fcbFonts->fontName(), QString("Arial"));
        QCOMPARE(window->edInput->text(), QString("<Type your text here>"));
        QVERIFY(window->colorized.isEmpty());

        // The empty key named after the program file exists, and stays empty.
        const QString programKey =
            m_dir->path() + '/' +
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".conf";
        QVERIFY(QFileInfo(programKey).isFile());
        QCOMPARE(QFileInfo(programKey).size(), 0);

        // The user types a text with blanks around it, picks colours and a font, clears an option
        // and makes the window smaller.
        window->edInput->selectAll();
        QTest::keyClicks(window->edInput, "  Hello, world  ");
        window->btnStart->pickColor(clBlue);
        window->btnBack->pickColor(clBtnFace);
        QTest::keyClick(window->fcbFonts, Qt::Key_Down);
        QCOMPARE(window->fcbFonts->fontName(), QString("Courier New"));
        clickCheckBox(window->ckbIncSize);
        QVERIFY(!window->ckbIncSize->isChecked());
        window->resize(500, 400);
        outerAtClose = window->frameGeometry().size();

        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        QCOMPARE(QFileInfo(programKey).size(), 0);
    }
    QVERIFY(m_errors.isEmpty());

    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Brisklane",
                             "Fadewright");
    QStringList expectedKeys = {"Flags", "ShowCmd", "MinMaxPos", "NormPos", "Visible"};
    for (const QString &entry : storedProps)
        expectedKeys << QString(entry).replace('.', '_');
    expectedKeys.sort();
    QCOMPARE(settings.allKeys(), expectedKeys);
    QCOMPARE(stored("Flags"), QString("0"));
    QCOMPARE(stored("ShowCmd"), QString("1"));
    QCOMPARE(stored("Visible"), QString("0")); // the destruction after the close saved nothing
    QCOMPARE(stored("edInput_Text"), QString("Hello, world"));
    QCOMPARE(stored("btnStart_Color"), QString("16711680"));
    QCOMPARE(stored("btnEnd_Color"), QString("0"));
    QCOMPARE(stored("btnBack_Color"), QString("-2147483633"));
    QCOMPARE(stored("fcbFonts_FontName"), QString("Courier New"));
    QCOMPARE(stored("edSize_Text"), QString("1"));
    QCOMPARE(stored("ckbIncName_Checked"), QString("True"));
    QCOMPARE(stored("ckbIncSize_Checked"), QString("False"));
    const QStringList normPos = stored("NormPos").split(',');
    QCOMPARE(normPos.size(), 4);
    QCOMPARE(
        QSize(normPos[2].toInt() - normPos[0].toInt(), normPos[3].toInt() - normPos[1].toInt()),
        outerAtClose);

    // Second run: everything comes back, the window keeps its size and is centred again.
    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    QTRY_COMPARE(window->frameGeometry().size(), outerAtClose);
    QTRY_COMPARE(window->frameGeometry().topLeft(), centredTopLeft(window.get()));
    QCOMPARE(window->edInput->text(), QString("Hello, world"));
    QCOMPARE(window->btnStart->color(), clBlue);
    QCOMPARE(window->btnEnd->color(), clBlack);
    QCOMPARE(window->btnBack->color(), clBtnFace);
    QCOMPARE(window->fcbFonts->fontName(), QString("Courier New"));
    QVERIFY(window->ckbIncName->isChecked());
    QVERIFY(!window->ckbIncSize->isChecked());
    QVERIFY(m_errors.isEmpty());
}

void TestWindowStateStore::storedValues_data()
{
    // What a settings file holds, and what the window shows after its first show. Expected
    // entries: "<control>.<Qt property>" values, "outer" or "client" sizes, "state", "errors"
    // (the error boxes), "closeWrites" (false: closing must leave the file as it was).
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QVariantMap>("expected");

    const QVariantMap defaults = {{"edInput.text", "<Type your text here>"},
                                  {"btnStart.Color", clRed},
                                  {"client", QSize(610, 424)},
                                  {"state", "normal"}};
    auto with = [&](QVariantMap changes) {
        QVariantMap all = defaults;
        all.insert(changes);
        if (changes.contains("outer") || all.value("state") != "normal")
            all.remove("client");
        return all;
    };

    QTest::newRow("no settings yet") << QByteArray() << defaults;
    QTest::newRow("colour in $ hex")
        << QByteArray("btnEnd_Color=$FF") << with({{"btnEnd.Color", clRed}});
    QTest::newRow("colour with 0x is unreadable")
        << QByteArray("btnBack_Color=0xFF") << with({{"btnBack.Color", clBlack}});
    QTest::newRow("colour not a number")
        << QByteArray("btnBack_Color=red") << with({{"btnBack.Color", clBlack}});
    QTest::newRow("colour empty") << QByteArray("btnBack_Color=")
                                  << with({{"btnBack.Color", clBlack}});
    QTest::newRow("colour with blanks around")
        << QByteArray("btnEnd_Color=\"  $ff \"") << with({{"btnEnd.Color", clRed}});
    QTest::newRow("system colour as negative decimal")
        << QByteArray("btnBack_Color=-2147483633") << with({{"btnBack.Color", clBtnFace}});
    QTest::newRow("colour beyond 32-bit signed")
        << QByteArray("btnEnd_Color=4294967295") << with({{"btnEnd.Color", clBlack}});
    QTest::newRow("text trimmed") << QByteArray("edInput_Text=\"  Hi there \\t\"")
                                  << with({{"edInput.text", "Hi there"}});
    QTest::newRow("text empty") << QByteArray("edInput_Text=") << with({{"edInput.text", ""}});
    QTest::newRow("hand-written text with commas")
        << QByteArray("edInput_Text=a,b,c") << with({{"edInput.text", "a,b,c"}});
    QTest::newRow("text ends at a zero character")
        << QByteArray("edInput_Text=@String(ab\\0\\x63)") << with({{"edInput.text", "ab"}});
    QTest::newRow("check box false in lower case")
        << QByteArray("ckbIncName_Checked=false") << with({{"ckbIncName.checked", false}});
    QTest::newRow("check box other text keeps its state")
        << QByteArray("ckbIncName_Checked=yes") << with({{"ckbIncName.checked", true}});
    QTest::newRow("check box empty keeps its state")
        << QByteArray("ckbIncSize_Checked=") << with({{"ckbIncSize.checked", true}});
    QTest::newRow("font differing in case") << QByteArray("fcbFonts_FontName=courier NEW")
                                            << with({{"fcbFonts.FontName", "Courier New"}});
    QTest::newRow("font not installed")
        << QByteArray("fcbFonts_FontName=Nope") << with({{"fcbFonts.FontName", ""}});
    QTest::newRow("font empty") << QByteArray("fcbFonts_FontName=")
                                << with({{"fcbFonts.FontName", ""}});
    QTest::newRow("foreign data in a property skips only that one")
        << QByteArray("edInput_Text=@Size(1 2)\nedSize_Text=7") << with({{"edSize.text", "7"}});
    QTest::newRow("normal rectangle sets the outer size")
        << QByteArray("NormPos=10,20,300,400") << with({{"outer", QSize(290, 380)}});
    QTest::newRow("normal rectangle quoted, blanks between")
        << QByteArray("NormPos=\"10 20 300 400\"") << with({{"outer", QSize(290, 380)}});
    QTest::newRow("normal rectangle below the minimum")
        << QByteArray("NormPos=10,20,100,100") << with({{"outer", QSize(281, 316)}});
    QTest::newRow("right edge not past the left")
        << QByteArray("NormPos=300,20,10,400\nFlags=2") << defaults;
    // The bottom falls back to the current one, not to 0 (which would give the minimum).
    QTest::newRow("unreadable word takes the current edge")
        << QByteArray("NormPos=0,0,300,x") << with({{"outer", QSize(300, -1)}});
    QTest::newRow("maximised") << QByteArray("ShowCmd=3") << with({{"state", "maximised"}});
    QTest::newRow("maximised in 0x hex")
        << QByteArray("ShowCmd=0x3") << with({{"state", "maximised"}});
    QTest::newRow("minimised") << QByteArray("ShowCmd=2") << with({{"state", "minimised"}});
    QTest::newRow("minimised without activation")
        << QByteArray("ShowCmd=6") << with({{"state", "minimised"}});
    QTest::newRow("other show command opens normal") << QByteArray("ShowCmd=4") << defaults;
    QTest::newRow("unreadable show command opens normal")
        << QByteArray("ShowCmd=abc\nFlags=xyz") << defaults;
    QTest::newRow("foreign show command stops the restore")
        << QByteArray("NormPos=10,20,300,400\nShowCmd=@Size(1 2)\nedInput_Text=xyz")
        << with({{"outer", QSize(290, 380)},
                 {"errors", QStringList{"Invalid data type for 'ShowCmd'"}},
                 {"closeWrites", false}});
    QTest::newRow("foreign flags stop before the placement")
        << QByteArray("Flags=@ByteArray(1)\nNormPos=10,20,300,400\nedInput_Text=xyz")
        << with({{"errors", QStringList{"Invalid data type for 'Flags'"}}, {"closeWrites", false}});
    QTest::newRow("foreign normal rectangle")
        << QByteArray("NormPos=@Rect(1 2 3 4)")
        << with({{"errors", QStringList{"Invalid data type for 'NormPos'"}},
                 {"closeWrites", false}});
}

void TestWindowStateStore::storedValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QVariantMap, expected);
    if (!file.isEmpty())
        writeSettingsFile("[General]\n" + file + "\n");
    const QByteArray before = settingsFileContent();

    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());

    QCOMPARE(m_errors, expected.value("errors").toStringList());
    const QString state = expected.value("state").toString();
    if (state == "minimised")
        QTRY_VERIFY(window->isMinimized());
    else if (state == "maximised")
        QVERIFY(window->isMaximized());
    else
        QCOMPARE(window->windowState(), Qt::WindowNoState);
    const QSize outer = expected.value("outer").toSize();
    if (expected.contains("outer") && outer.height() < 0) {
        QTRY_COMPARE(window->frameGeometry().width(), outer.width());
        QVERIFY(window->frameGeometry().height() >= 424);
    } else if (expected.contains("outer")) {
        QTRY_COMPARE(window->frameGeometry().size(), outer);
    }
    if (expected.contains("client"))
        QCOMPARE(window->size(), expected.value("client").toSize());
    if (state == "normal")
        QTRY_COMPARE(window->frameGeometry().topLeft(), centredTopLeft(window.get()));

    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QStringList control = it.key().split('.');
        if (control.size() != 2)
            continue;
        const QObject *object = window->findChild<QObject *>(control[0]);
        QVERIFY2(object, qPrintable(control[0]));
        QCOMPARE(object->property(qPrintable(control[1])).toString(), it.value().toString());
    }

    window->close();
    QCOMPARE(settingsFileContent() != before, expected.value("closeWrites", true).toBool());
}

void TestWindowStateStore::restoreOrder_data()
{
    // Each entry: the text, font, size and the three options the colorize saw.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("colorized");

    QTest::newRow("font colorizes before the size and options are restored")
        << QByteArray("edInput_Text=abc\nfcbFonts_FontName=Courier New\nedSize_Text=5\n"
                      "ckbIncName_Checked=False\nckbAutoColorize_Checked=True")
        << QStringList{"abc|Courier New|1|name|size|quote", "abc|Courier New|5|-|size|quote"};
    QTest::newRow("AutoColorize switched off by the restore stops the later options")
        << QByteArray("ckbIncName_Checked=False\nckbAutoColorize_Checked=False\n"
                      "ckbIncludeQuote_Checked=False")
        << QStringList{"<Type your text here>|Arial|1|-|size|quote"};
    QTest::newRow("values equal to the current ones raise nothing")
        << QByteArray("fcbFonts_FontName=Arial\nckbIncName_Checked=True\nedInput_Text=x")
        << QStringList{};
}

void TestWindowStateStore::restoreOrder()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, colorized);
    writeSettingsFile("[General]\n" + file + "\n");
    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    QCOMPARE(window->colorized, colorized);
}

void TestWindowStateStore::closeAndDestroy_data()
{
    QTest::addColumn<bool>("refuseClose");
    QTest::addColumn<bool>("close");
    QTest::addColumn<QString>("visibleAfterClose");
    QTest::addColumn<QString>("visibleAfterDestroy");

    QTest::newRow("close saves once") << false << true << "0"
                                      << "0";
    QTest::newRow("refused close saves nothing, destruction does") << true << true << "<missing>"
                                                                   << "1";
    QTest::newRow("destruction without a close") << false << false << "<missing>"
                                                 << "1";
}

void TestWindowStateStore::closeAndDestroy()
{
    QFETCH(bool, refuseClose);
    QFETCH(bool, close);
    QFETCH(QString, visibleAfterClose);
    QFETCH(QString, visibleAfterDestroy);

    auto window = std::make_unique<TestWindow>();
    window->refuseClose = refuseClose;
    showAndSettle(window.get());
    window->edInput->selectAll();
    QTest::keyClicks(window->edInput, "typed");
    if (close)
        QCOMPARE(window->close(), !refuseClose);
    QCOMPARE(stored("Visible"), visibleAfterClose);
    QCOMPARE(window->isVisible(), refuseClose || !close);
    window.reset();
    QCOMPARE(stored("Visible"), visibleAfterDestroy);
    QCOMPARE(stored("edInput_Text"), QString("typed"));
    QVERIFY(m_errors.isEmpty());
}

void TestWindowStateStore::maximisedKeepsNormalRectangle()
{
    writeSettingsFile("[General]\nNormPos=10,20,300,400\nShowCmd=3\n");
    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    QVERIFY(window->isMaximized());
    window->close();
    QCOMPARE(stored("ShowCmd"), QString("3"));
    const QStringList normPos = stored("NormPos").split(',');
    QCOMPARE(normPos.size(), 4);
    QCOMPARE(
        QSize(normPos[2].toInt() - normPos[0].toInt(), normPos[3].toInt() - normPos[1].toInt()),
        QSize(290, 380));

    // Opened again, it is maximised with the same normal size behind it.
    window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    QVERIFY(window->isMaximized());
    window->showNormal();
    QTRY_COMPARE(window->frameGeometry().size(), QSize(290, 380));
}

void TestWindowStateStore::closingMinimisedStoresMinimised()
{
    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());
    window->close();
    QCOMPARE(stored("ShowCmd"), QString("2"));
}

void TestWindowStateStore::minimumSize()
{
    auto window = std::make_unique<TestWindow>();
    // From the moment the store is attached, before the window was ever shown.
    window->resize(100, 100);
    QVERIFY(window->frameGeometry().width() >= 281);
    QVERIFY(window->frameGeometry().height() >= 316);

    showAndSettle(window.get());
    window->resize(100, 100);
    QTRY_COMPARE(window->frameGeometry().size(), QSize(281, 316));
    window->resize(100, 500);
    QTRY_COMPARE(window->frameGeometry().size(),
                 QSize(281, 500 + frameSize(window.get()).height()));
    // The window system keeps mouse sizing to the same limit.
    QCOMPARE(window->windowHandle()->minimumSize(), window->minimumSize());
    QCOMPARE(window->minimumSize() + frameSize(window.get()), QSize(281, 316));
}

void TestWindowStateStore::restoreWhileFrameUnknown()
{
    // Restored before the window system has told the frame (some only do once the window is on
    // screen): the outer size and the centring settle when the frame arrives.
    writeSettingsFile("[General]\nNormPos=10,20,300,400\n");
    auto window = std::make_unique<TestWindow>();
    QCOMPARE(window->frameGeometry().size(), window->size());
    window->store->restore();
    window->store->setActive(false);
    showAndSettle(window.get());
    QVERIFY(frameSize(window.get()).isValid());
    QTRY_COMPARE(window->frameGeometry().size(), QSize(290, 380));
    QTRY_COMPARE(window->frameGeometry().topLeft(), centredTopLeft(window.get()));
}

void TestWindowStateStore::writeFailures_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("error");

    QTest::newRow("settings folder blocked by a file")
        << "file at folder"
        << "Failed to create key \\Software\\Brisklane\\Fadewright.";
    QTest::newRow("settings file is a folder") << "folder at file"
                                               << "Failed to set data for 'Flags'";
    QTest::newRow("read-only settings folder") << "read-only"
                                               << "Failed to set data for 'Flags'";
}

void TestWindowStateStore::writeFailures()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, error);

    const QString folder = QFileInfo(settingsFile()).absolutePath();
    if (obstacle == "file at folder") {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else if (obstacle == "folder at file") {
        QVERIFY(QDir().mkpath(settingsFile()));
    } else {
        writeSettingsFile("[General]\nedInput_Text=kept\n");
        QVERIFY(QFile::setPermissions(settingsFile(), QFile::ReadOwner));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(folder + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("Permissions do not bind this user (root)");
        }
    }
    const QByteArray before = settingsFileContent();

    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    QVERIFY(m_errors.isEmpty()); // an unusable store reads as empty, silently
    window->edInput->selectAll();
    QTest::keyClicks(window->edInput, "new text");

    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QCOMPARE(m_errors, QStringList{error});
    window.reset();
    QCOMPARE(m_errors, (QStringList{error, error})); // tried once more at destruction
    QCOMPARE(settingsFileContent(), before);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestWindowStateStore::leftoversOfCrashedSave()
{
    // A save that died half-way leaves its lock and its unfinished copy behind; the last whole
    // file is what counts, and the next save must not wait on the dead lock.
    writeSettingsFile("[General]\nedInput_Text=kept\n");
    {
        QFile lock(settingsFile() + ".lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("2147483646\nfadewright\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        QFile partial(settingsFile() + ".Xk3fQa");
        QVERIFY(partial.open(QIODevice::WriteOnly));
        partial.write("[General]\nedInput_Te");
    }
    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    QCOMPARE(window->edInput->text(), QString("kept"));
    window->edInput->selectAll();
    QTest::keyClicks(window->edInput, "saved");
    window->close();
    QVERIFY(m_errors.isEmpty());
    QCOMPARE(stored("edInput_Text"), QString("saved"));
}

void TestWindowStateStore::lastCopyToCloseWins()
{
    auto first = std::make_unique<TestWindow>();
    auto second = std::make_unique<TestWindow>();
    showAndSettle(first.get());
    showAndSettle(second.get());
    first->edInput->setText("first");
    second->edInput->setText("second");
    clickCheckBox(first->ckbIncName);

    second->close();
    first->close();
    QCOMPARE(stored("edInput_Text"), QString("first"));
    QCOMPARE(stored("ckbIncName_Checked"), QString("False"));
    QVERIFY(m_errors.isEmpty());
}

QTEST_MAIN(TestWindowStateStore)
#include "tst_windowstatestore.moc"
