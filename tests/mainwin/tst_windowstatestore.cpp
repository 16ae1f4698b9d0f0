#include "colorbutton/colorbutton.h"
#include "colorbutton/customcolors.h"
#include "fade/seamguard.h"
#include "mainwin/mainwindow.h"
#include "mainwin/windowstatestore.h"
#include "settings/settingskey.h"
#include "settings/settingssnapshot.h"
#include "settings/storedvalues.h"
#include "settings/wholefile.h"
#include "tests/support/argb.h"
#include "tests/support/findchild.h"
#include "tests/support/framewatching.h"
#include "widgets/errorbox.h"
#include "widgets/framewatch.h"
#include "widgets/gradientstrip.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QLockFile>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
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
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using TestSupport::frameWatched;

namespace {

const QString section = QStringLiteral("\\Software\\Brisklane\\Fadewright");
/// The values TestWindow keeps, as the settings name them.
const QStringList storedNames = {
    "edInput_Text",           "btnStart_Color",     "btnEnd_Color",
    "btnBack_Color",          "fcbFonts_FontName",  "edSize_Text",
    "ckbIncName_Checked",     "ckbIncSize_Checked", "ckbAutoColorize_Checked",
    "ckbIncludeQuote_Checked"};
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
        btnStart->setColor(Qt::red);
        btnEnd = add<ColorButton>("btnEnd", layout);
        btnBack = add<ColorButton>("btnBack", layout);
        btnBack->setColor(Qt::white);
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
        store->setBindings(bindings());

        fcbFonts->setCurrentIndex(0); // what the creation handler does; raises nothing
    }
    ~TestWindow() override { store->saveAtDestruction(); }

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
    // The store is called as the main window calls it.
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (!m_shown) {
            m_shown = true;
            store->restoreAtFirstShow();
        }
    }
    void closeEvent(QCloseEvent *event) override
    {
        if (refuseClose) {
            event->ignore();
            return;
        }
        store->saveAtClose();
        event->accept();
    }

private:
    bool m_shown = false;

    // The main window's first ten values, in its order.
    std::vector<StoredBinding> bindings()
    {
        using V = StoredValue;
        using B = StoredBinding;
        const auto check = [](V value, QCheckBox *box) {
            return B::boolean(value, box, &QCheckBox::isChecked, &QCheckBox::setChecked);
        };
        return {B::text(V::InputText, edInput, &QLineEdit::text, &QLineEdit::setText),
                B::color(V::StartColor, btnStart, &ColorButton::color, &ColorButton::setColor),
                B::color(V::EndColor, btnEnd, &ColorButton::color, &ColorButton::setColor),
                B::color(V::BackColor, btnBack, &ColorButton::color, &ColorButton::setColor),
                B::text(V::FontName, fcbFonts, &FontBox::fontName, &FontBox::setFontName),
                B::text(V::FontSize, edSize, &QLineEdit::text, &QLineEdit::setText),
                check(V::IncludeFontName, ckbIncName),
                check(V::IncludeFontSize, ckbIncSize),
                check(V::AutoColorize, ckbAutoColorize),
                check(V::QuoteColors, ckbIncludeQuote)};
    }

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

/// Counts the moves and resizes a window is sent.
class GeometryEvents : public QObject
{
public:
    explicit GeometryEvents(QWidget *window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            ++count;
        return false;
    }
};

/// Replaces the window system's frame for one test: empty (unknown) until set. Counts the looks
/// at it, so a test can tell that the watch has looked again.
struct FakeFrame
{
    QMargins margins;
    int looks = 0;
    const SeamGuard<QMargins(const QWidget *)> source{FrameWatch::frameSource(),
                                                      [this](const QWidget *) {
                                                          ++looks;
                                                          return margins;
                                                      }};
};

QRect outerOf(const QWidget *window, QMargins frame)
{
    return window->geometry().marginsAdded(frame);
}

QPoint centredTopLeft(const QWidget *window)
{
    const QRect screen = window->screen()->geometry();
    const QSize outer = window->frameGeometry().size();
    return screen.topLeft() + QPoint(std::max(0, (screen.width() - outer.width()) / 2),
                                     std::max(0, (screen.height() - outer.height()) / 2));
}

/// The controls of window that keep state (line edits, check boxes, colour buttons, lists, spin
/// boxes, the strip) but are bound by no row, or by a row named for another control, as
/// "<control>: <why>". The controls inside one (a spin box's line edit) are its own.
QStringList unboundControls(const QWidget *window, const std::vector<StoredBinding> &bindings)
{
    // Controls whose state is the run's alone: the preview's animation starts only when the user
    // starts it in this run.
    const QStringList keepNoState = {QStringLiteral("ckbAnimate"), QStringLiteral("cbxAnimate")};
    const auto keepsState = [](const QWidget *widget) {
        return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QCheckBox *>(widget) ||
               qobject_cast<const QRadioButton *>(widget) ||
               qobject_cast<const ColorButton *>(widget) ||
               qobject_cast<const QComboBox *>(widget) ||
               qobject_cast<const QAbstractSpinBox *>(widget) ||
               qobject_cast<const GradientStrip *>(widget);
    };
    QStringList problems;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (!keepsState(widget) || keepNoState.contains(widget->objectName()))
            continue;
        bool inner = false;
        for (const QWidget *up = widget->parentWidget(); up && up != window;
             up = up->parentWidget())
            inner = inner || keepsState(up);
        if (inner)
            continue;
        const auto binding =
            std::find_if(bindings.cbegin(), bindings.cend(),
                         [&](const StoredBinding &b) { return b.control() == widget; });
        if (binding == bindings.cend())
            problems << widget->objectName() + ": keeps state, but no stored value is bound to it";
        else if (!QString(binding->row().name).startsWith(widget->objectName() + '_'))
            problems << widget->objectName() + ": bound to " + QString(binding->row().name) +
                            ", which names another control";
    }
    return problems;
}

/// For every stored value of window, a text other than its default that the window keeps as it
/// is; together they make one fade that a restore leaves as it is.
QHash<StoredValue, QString> roundTripSamples(const MainWindow &window)
{
    using V = StoredValue;
    QHash<StoredValue, QString> samples = {
        {V::InputText, "Round trip"},
        // The "bi" preset's ends and stops.
        {V::StartColor, "7340758"},
        {V::EndColor, "11024384"},
        {V::BackColor, "8421504"},
        {V::FontSize, "5"},
        {V::IncludeFontName, "False"},
        {V::IncludeFontSize, "False"},
        {V::AutoColorize, "False"},
        {V::QuoteColors, "False"},
        {V::Format, "bbcode"},
        {V::Blend, "linear"},
        {V::MergeEqualColors, "True"},
        {V::PlainSpaces, "True"},
        {V::ReadAsWords, "True"},
        {V::FadeStops, "#9B4F96@0.5"},
        {V::SeveralLines, "True"},
        {V::LinesAsOneFade, "False"},
        {V::SavedGradients, "Mine:#000000 #9B4F96@0.25 #FFFFFF:oklab"},
        {V::Gradient, "bi"},
        {V::FitToLength, "True"},
        {V::LengthLimit, "1000"},
        {V::CustomColors, "$00000001,$00000002,$00000003,$00000004,$00000005,$00000006,"
                          "$00000007,$00000008,$00000009,$0000000A,$0000000B,$0000000C,"
                          "$0000000D,$8000000F,$0000000F,$00000010"},
        {V::Destination, "irc"},
        {V::TemplatePattern, "[c/%hex%:%c%]"},
        // Italic as the whole text's, bold on "und" alone.
        {V::Decorations, "i;2+3=b"},
        {V::GameChatLook, "True"},
    };
    // Whichever font the desktop has besides the first.
    const auto *fonts = window.findChild<QComboBox *>("fcbFonts");
    if (fonts && fonts->count() > 1)
        samples.insert(V::FontName, fonts->itemText(fonts->count() - 1));
    return samples;
}

} // namespace

class TestWindowStateStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstRunThenSecondRun();
    void storedValues_data();
    void storedValues();
    void storedColorsGoBackAsTheyCame_data();
    void storedColorsGoBackAsTheyCame();
    void restoreOrder_data();
    void restoreOrder();
    void everyControlThatKeepsStateHasARow_data();
    void everyControlThatKeepsStateHasARow();
    void everyValueComesBackAfterASave();
    void defaultsAreTheNewWindows();
    void customColorsKeptBetweenRuns_data();
    void customColorsKeptBetweenRuns();
    void closeAndDestroy_data();
    void closeAndDestroy();
    void maximisedKeepsNormalRectangle();
    void closingMinimisedStoresMinimised();
    void minimumSize();
    void restoreWhileFrameUnknown();
    void frameKnownWithoutAnyEvent_data();
    void frameKnownWithoutAnyEvent();
    void threeLifetimesKeepTheOuterRectangle_data();
    void threeLifetimesKeepTheOuterRectangle();
    void fileKinds_data();
    void fileKinds();
    void damagedFileSaves_data();
    void damagedFileSaves();
    void oversizedFile();
    void writeFailures_data();
    void writeFailures();
    void unreadableFile();
    void leftoversOfCrashedSave();
    void lastCopyToCloseWins();
    void noCopyOutsideTheSettingsFolder();
    void twoWindowsKeepWhatEachChanged_data();
    void twoWindowsKeepWhatEachChanged();
    void twoRunsSavingAtOnceKeepBoth_data();
    void twoRunsSavingAtOnceKeepBoth();

private:
    QString settingsFile() const { return m_dir->path() + "/Brisklane/Fadewright.conf"; }
    QString unreadMessage(const QStringList &names) const;
    QString damagedMessage(const QString &copy) const;
    QString saveFailedMessage(const QString &reason) const;
    QStringList settingsFolderEntries() const;
    void writeSettingsFile(const QByteArray &content) const;
    QString stored(const QString &name) const;
    QByteArray settingsFileContent() const;
    static void showAndSettle(TestWindow *window);

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_errors;
    std::optional<SeamGuard<void(const QString &)>> m_errorBox;
};

void TestWindowStateStore::initTestCase()
{
    // Sizes in messages are written as this locale writes them.
    QLocale::setDefault(QLocale::c());
}

void TestWindowStateStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir->path());
    SettingsKey::setUserFolder(m_dir->path());
    m_errors.clear();
    // The custom colours every window shares start all white.
    CustomColors::shared().setCustomColors({});
    m_errorBox.emplace(errorBoxPresenter(), [this](const QString &text) { m_errors << text; });
}

void TestWindowStateStore::cleanup()
{
    m_errorBox.reset();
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

QString TestWindowStateStore::unreadMessage(const QStringList &names) const
{
    return "These settings in " + settingsFile() + " could not be read: " + names.join(", ") +
           ". The window starts without them, and the next save writes them anew.";
}

QString TestWindowStateStore::damagedMessage(const QString &copy) const
{
    return "The settings file " + settingsFile() + " could not be read whole. A copy of it was " +
           "kept as " + copy + ". The settings that could be read are used, the defaults for " +
           "the rest.";
}

QString TestWindowStateStore::saveFailedMessage(const QString &reason) const
{
    return "The settings could not be saved to " + settingsFile() + ": " + reason +
           ". The text and choices of this run were not kept.";
}

QStringList TestWindowStateStore::settingsFolderEntries() const
{
    return QDir(QFileInfo(settingsFile()).absolutePath())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

/// Qt's reading of content, from a file of its own: Qt keeps parsed files in a cache that the
/// program would share, and tells of a damaged file only the first time it reads it.
std::unique_ptr<QSettings> parsed(const QByteArray &content, QTemporaryDir &folder)
{
    QFile file(folder.filePath("parsed.conf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return nullptr;
    file.close();
    auto settings = std::make_unique<QSettings>(file.fileName(), QSettings::IniFormat);
    settings->allKeys();
    return settings;
}

QMap<QString, QVariant> parsedValues(const QByteArray &content)
{
    QTemporaryDir folder;
    QMap<QString, QVariant> values;
    if (const std::unique_ptr<QSettings> settings = parsed(content, folder)) {
        for (const QString &key : settings->allKeys())
            values.insert(key, settings->value(key));
    }
    return values;
}

/// Whether Qt reads content whole.
bool isSound(const QByteArray &content)
{
    QTemporaryDir folder;
    const std::unique_ptr<QSettings> settings = parsed(content, folder);
    return settings && settings->status() == QSettings::NoError && !content.contains('\0');
}

} // namespace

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
        window->btnStart->pickColor(Qt::blue);
        window->btnBack->pickColor(QColor(0x80, 0x80, 0x80));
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
    expectedKeys << storedNames;
    expectedKeys.sort();
    QCOMPARE(settings.allKeys(), expectedKeys);
    QCOMPARE(stored("Flags"), QString("0"));
    QCOMPARE(stored("ShowCmd"), QString("1"));
    QCOMPARE(stored("Visible"), QString("0")); // the destruction after the close saved nothing
    QCOMPARE(stored("edInput_Text"), QString("Hello, world"));
    QCOMPARE(stored("btnStart_Color"), QString("16711680"));
    QCOMPARE(stored("btnEnd_Color"), QString("0"));
    QCOMPARE(stored("btnBack_Color"), QString("8421504"));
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
    QCOMPARE(TestSupport::Argb(window->btnStart->color()), TestSupport::Argb(Qt::blue));
    QCOMPARE(TestSupport::Argb(window->btnEnd->color()), TestSupport::Argb(Qt::black));
    QCOMPARE(TestSupport::Argb(window->btnBack->color()),
             TestSupport::Argb(QColor(0x80, 0x80, 0x80)));
    QCOMPARE(window->fcbFonts->fontName(), QString("Courier New"));
    QVERIFY(window->ckbIncName->isChecked());
    QVERIFY(!window->ckbIncSize->isChecked());
    QVERIFY(m_errors.isEmpty());
}

void TestWindowStateStore::storedValues_data()
{
    // What a settings file holds, and what the window shows after its first show. Expected
    // entries: "<control>.<Qt property>" values, "outer" or "client" sizes, "state", "unread"
    // (the values the one message at start names as unreadable), "closeWrites" (false: closing
    // must leave the file as it was).
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QVariantMap>("expected");
    // "fillsScreen": the outer size is the screen's available size.

    const QVariantMap defaults = {{"edInput.text", "<Type your text here>"},
                                  {"btnStart.Color", QColor(Qt::red)},
                                  {"client", QSize(610, 424)},
                                  {"state", "normal"}};
    auto with = [&](QVariantMap changes) {
        QVariantMap all = defaults;
        all.insert(changes);
        if (changes.contains("outer") || changes.contains("fillsScreen") ||
            all.value("state") != "normal")
            all.remove("client");
        return all;
    };

    QTest::newRow("no settings yet") << QByteArray() << defaults;
    QTest::newRow("colour in $ hex")
        << QByteArray("btnEnd_Color=$FF") << with({{"btnEnd.Color", QColor(Qt::red)}});
    QTest::newRow("colour with 0x is unreadable")
        << QByteArray("btnBack_Color=0xFF") << with({{"btnBack.Color", QColor(Qt::black)}});
    QTest::newRow("colour not a number")
        << QByteArray("btnBack_Color=red") << with({{"btnBack.Color", QColor(Qt::black)}});
    QTest::newRow("colour empty") << QByteArray("btnBack_Color=")
                                  << with({{"btnBack.Color", QColor(Qt::black)}});
    QTest::newRow("colour with blanks around")
        << QByteArray("btnEnd_Color=\"  $ff \"") << with({{"btnEnd.Color", QColor(Qt::red)}});
    QTest::newRow("system colour as negative decimal")
        << QByteArray("btnBack_Color=-2147483633")
        << with({{"btnBack.Color",
                  QApplication::palette().color(QPalette::Active, QPalette::Button)}});
    QTest::newRow("colour beyond 32-bit signed")
        << QByteArray("btnEnd_Color=4294967295") << with({{"btnEnd.Color", QColor(Qt::black)}});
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
        << QByteArray("edInput_Text=@Size(1 2)\nedSize_Text=7")
        << with({{"edSize.text", "7"}, {"unread", QStringList{"edInput_Text"}}});
    QTest::newRow("bytes where a text belongs") << QByteArray("edInput_Text=@ByteArray(abc)")
                                                << with({{"unread", QStringList{"edInput_Text"}}});
    QTest::newRow("a date where a text belongs")
        << QByteArray("edSize_Text=@Variant(\\0\\0\\0\\xe\\0%\\x84\\xe3)\nedInput_Text=xyz")
        << with({{"edInput.text", "xyz"},
                 {"edSize.text", "1"},
                 {"unread", QStringList{"edSize_Text"}}});
    // Everything that could not be read is named in one message, in the order read.
    QTest::newRow("foreign placement and properties, one message")
        << QByteArray("ShowCmd=@Size(1 2)\nedInput_Text=@ByteArray(abc)\nbtnEnd_Color=@Rect(1 2 3 "
                      "4)\nedSize_Text=7")
        << with({{"edSize.text", "7"},
                 {"unread", QStringList{"ShowCmd", "edInput_Text", "btnEnd_Color"}}});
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
    QTest::newRow("normal rectangle at the 32-bit limits")
        << QByteArray("NormPos=-2147483648,-2147483648,2147483647,2147483647")
        << with({{"fillsScreen", true}});
    QTest::newRow("normal rectangle larger than the screen")
        << QByteArray("NormPos=0,0,100000,100000") << with({{"fillsScreen", true}});
    QTest::newRow("normal rectangle far off the screen")
        << QByteArray("NormPos=-100000,-100000,-99700,-99600")
        << with({{"outer", QSize(300, 400)}});
    QTest::newRow("bottom above the top gives the minimum height")
        << QByteArray("NormPos=0,100,300,50") << with({{"outer", QSize(300, 316)}});
    // A value of a foreign type is shown, the rest comes back, and the next save heals the file.
    QTest::newRow("foreign show command")
        << QByteArray("NormPos=10,20,300,400\nShowCmd=@Size(1 2)\nedInput_Text=xyz")
        << with({{"outer", QSize(290, 380)},
                 {"edInput.text", "xyz"},
                 {"unread", QStringList{"ShowCmd"}}});
    QTest::newRow("show command of no type")
        << QByteArray("ShowCmd=@Invalid()\nedInput_Text=xyz")
        << with({{"edInput.text", "xyz"}, {"unread", QStringList{"ShowCmd"}}});
    QTest::newRow("foreign flags stop before the placement")
        << QByteArray("Flags=@ByteArray(1)\nNormPos=10,20,300,400\nedInput_Text=xyz")
        << with({{"edInput.text", "xyz"}, {"unread", QStringList{"Flags"}}});
    QTest::newRow("flags as a size")
        << QByteArray("Flags=@Size(1 2)") << with({{"unread", QStringList{"Flags"}}});
    QTest::newRow("foreign normal rectangle")
        << QByteArray("NormPos=@Rect(1 2 3 4)") << with({{"unread", QStringList{"NormPos"}}});
}

void TestWindowStateStore::storedValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QVariantMap, expected);
    if (!file.isEmpty())
        writeSettingsFile("[General]\n" + file + "\n");
    const QByteArray before = settingsFileContent();
    // Nothing is only logged: what the user must know is in the window.
    QTest::failOnWarning(QRegularExpression("^Stored value"));

    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());

    const QStringList unread = expected.value("unread").toStringList();
    QCOMPARE(m_errors, unread.isEmpty() ? QStringList() : QStringList{unreadMessage(unread)});
    const QString state = expected.value("state").toString();
    if (state == "minimised")
        QTRY_VERIFY(window->isMinimized());
    else if (state == "maximised")
        QTRY_VERIFY(window->isMaximized());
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
    const QRect available = window->screen()->availableGeometry();
    if (expected.contains("fillsScreen"))
        QTRY_COMPARE(window->frameGeometry().size(), available.size());
    if (state == "normal") {
        QTRY_COMPARE(window->frameGeometry().topLeft(), centredTopLeft(window.get()));
        QVERIFY(available.contains(window->frameGeometry()));
    }

    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QStringList control = it.key().split('.');
        if (control.size() != 2)
            continue;
        const QObject *object = window->findChild<QObject *>(control[0]);
        QVERIFY2(object, qPrintable(control[0]));
        // Stored names are matched to properties ignoring case ("Checked" is "checked").
        const QString property = control[1].left(1).toLower() + control[1].mid(1);
        QCOMPARE(object->property(qPrintable(property)).toString(), it.value().toString());
    }

    window->close();
    QCOMPARE(settingsFileContent() != before, expected.value("closeWrites", true).toBool());

    // The next start finds only good values.
    window.reset();
    m_errors.clear();
    window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    QCOMPARE(m_errors, QStringList());
    if (expected.contains("edInput.text"))
        QCOMPARE(window->edInput->text(), expected.value("edInput.text").toString());
}

void TestWindowStateStore::storedColorsGoBackAsTheyCame_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("shown");  // none: the desktop's button face
    QTest::addColumn<QColor>("picked"); // none: the user picks nothing
    QTest::addColumn<QString>("saved");

    const QColor none;
    QTest::newRow("plain") << "16711680" << QColor(Qt::blue) << none << "16711680";
    QTest::newRow("palette-relative") << "33554687" << QColor(Qt::red) << none << "33554687";
    QTest::newRow("system colour") << "-2147483633" << none << none << "-2147483633";
    QTest::newRow("an unknown high byte") << "67108864" << QColor(Qt::black) << none << "67108864";
    QTest::newRow("a system colour picked over is stored plain")
        << "-2147483633" << none << QColor(0x12, 0x34, 0x56) << "5649426";
    QTest::newRow("a palette-relative colour picked over is stored plain")
        << "33554687" << QColor(Qt::red) << QColor(0x80, 0x00, 0x00) << "128";
}

void TestWindowStateStore::storedColorsGoBackAsTheyCame()
{
    QFETCH(QString, stored);
    QFETCH(QColor, shown);
    QFETCH(QColor, picked);
    QFETCH(QString, saved);
    writeSettingsFile("[General]\nbtnBack_Color=" + stored.toLatin1() + "\n");

    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    if (!shown.isValid())
        shown = window->btnBack->palette().color(QPalette::Active, QPalette::Button);
    QCOMPARE(TestSupport::Argb(window->btnBack->color()), TestSupport::Argb(shown));
    if (picked.isValid())
        window->btnBack->pickColor(picked);
    window->close();
    QCOMPARE(this->stored("btnBack_Color"), saved);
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

void TestWindowStateStore::everyControlThatKeepsStateHasARow_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("problems");

    QTest::newRow("the main window") << QString() << QStringList();
    QTest::newRow("a control renamed")
        << "rename edSize"
        << QStringList{"edText: bound to edSize_Text, which names another control"};
    QTest::newRow("a control added without a row")
        << "add ckbNew" << QStringList{"ckbNew: keeps state, but no stored value is bound to it"};
}

// A control that keeps state is bound by a row named after it; renaming the control in the form
// (or adding one) without the table fails here, not silently at the user's next start.
void TestWindowStateStore::everyControlThatKeepsStateHasARow()
{
    QFETCH(QString, change);
    QFETCH(QStringList, problems);

    MainWindow window;
    if (change == "rename edSize") {
        FWR_FIND_CHILD(QLineEdit, edSize, &window, "edSize");
        edSize->setObjectName("edText");
    } else if (change == "add ckbNew")
        (new QCheckBox(&window))->setObjectName("ckbNew");
    const auto *store = window.findChild<WindowStateStore *>("FormStorage1");
    QVERIFY(store);
    // As one text, so that a failure names the controls.
    QCOMPARE(unboundControls(&window, store->bindings()).join('\n'), problems.join('\n'));
}

void TestWindowStateStore::everyValueComesBackAfterASave()
{
    QStringList problems;
    QHash<StoredValue, QString> samples;
    {
        MainWindow window;
        const auto *store = window.findChild<WindowStateStore *>("FormStorage1");
        QVERIFY(store);
        samples = roundTripSamples(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const StoredBinding &binding : store->bindings()) {
            const QString name = binding.row().name;
            const QString sample = samples.value(binding.value());
            if (sample.isEmpty() || sample == binding.row().defaultText) {
                problems << name + ": no sample that differs from the default";
                continue;
            }
            StoredColor kept;
            binding.apply(sample, kept);
            if (binding.text(kept) != sample)
                problems << name + ": the control does not take " + sample;
        }
        QVERIFY(window.close());
    }
    for (const StoredValueRow &row : storedValueRows()) {
        if (stored(row.name) != samples.value(row.value))
            problems << QString(row.name) + ": saved as " + stored(row.name);
    }

    MainWindow next;
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    for (const StoredBinding &binding :
         next.findChild<WindowStateStore *>("FormStorage1")->bindings()) {
        if (binding.text() != samples.value(binding.value()))
            problems << QString(binding.row().name) + ": read back as " + binding.text();
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    QCOMPARE(m_errors, QStringList());
}

// What a new window shows is what the table gives as each value's default.
void TestWindowStateStore::defaultsAreTheNewWindows()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList differ;
    for (const StoredBinding &binding :
         window.findChild<WindowStateStore *>("FormStorage1")->bindings()) {
        // The font list is the desktop's: its first font is the default.
        if (binding.value() != StoredValue::FontName && binding.text() != binding.row().defaultText)
            differ << QString(binding.row().name) + "=" + binding.text();
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join("\n")));
    QCOMPARE(m_errors, QStringList());
}

void TestWindowStateStore::customColorsKeptBetweenRuns_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("unread");

    QTest::newRow("no settings yet") << QByteArray() << QStringList();
    QTest::newRow("a value of a foreign type")
        << QByteArray("[General]\nCustomColors=@Size(1 2)\n") << QStringList{"CustomColors"};
}

// The "Other" dialog's custom colours, shared by every button and the strip, are saved at close
// and read at the next start; one value that cannot be read is told and written anew.
void TestWindowStateStore::customColorsKeptBetweenRuns()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, unread);
    if (!file.isEmpty())
        writeSettingsFile(file);

    ColorGrid white(8, 2);
    white.assign(&CustomColors::shared().grid());
    ColorGrid custom(8, 2);
    for (int col = 1; col <= 8; ++col)
        for (int row = 1; row <= 2; ++row)
            custom.setCell(col, row, StoredColor(0x070000 | uint(row) << 8 | uint(col)));
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(m_errors, unread.isEmpty() ? QStringList() : QStringList{unreadMessage(unread)});
        QVERIFY(CustomColors::shared().grid() == white);
        CustomColors::shared().setGrid(custom);
        QVERIFY(window.close());
    }
    const QString stored = this->stored("CustomColors");
    QCOMPARE(stored.size(), 159);
    QVERIFY2(stored.startsWith("$00070101,$00070201,$00070102"), qPrintable(stored));

    CustomColors::shared().setGrid(white);
    m_errors.clear();
    MainWindow next;
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QVERIFY(CustomColors::shared().grid() == custom);
    QCOMPARE(m_errors, QStringList());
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
    QTRY_VERIFY(window->isMaximized());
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
    QTRY_VERIFY(window->isMaximized());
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
    // What stands in the save's way, and the reason the message gives after the file's name
    // ("%1" the settings folder). "writer": the writing step is replaced and answers as the
    // system would; "/dev/full" writes there, so the reason is the system's own.
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("reason");

    QTest::newRow("settings folder blocked by a file")
        << "file at folder"
        << ""
        << "the folder %1 could not be made (Not a directory)";
    QTest::newRow("settings file is a folder") << "folder at file"
                                               << ""
                                               << "it is a folder";
    QTest::newRow("read-only settings folder") << "read-only"
                                               << ""
                                               << "Permission denied";
    QTest::newRow("writing refused by a read-only file system") << "kept file"
                                                                << "read-only file system"
                                                                << "Read-only file system";
    QTest::newRow("full disk") << "kept file"
                               << "/dev/full"
                               << "No space left on device";
}

void TestWindowStateStore::writeFailures()
{
    // The message names the file and the system's reason, and says what is lost; the old file
    // stays byte for byte, and nothing is left beside it.
    QFETCH(QString, obstacle);
    QFETCH(QString, writer);
    QFETCH(QString, reason);

    const QString folder = QFileInfo(settingsFile()).absolutePath();
    if (obstacle == "file at folder") {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else if (obstacle == "folder at file") {
        QVERIFY(QDir().mkpath(settingsFile()));
    } else {
        writeSettingsFile("[General]\nedInput_Text=kept\n");
    }
    if (obstacle == "read-only") {
        QVERIFY(QFile::setPermissions(settingsFile(), QFile::ReadOwner));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(folder + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("Permissions do not bind this user (root): the other rows stand in");
        }
    }
    if (writer == "/dev/full" && !QFileInfo("/dev/full").isWritable())
        QSKIP("No /dev/full here");
    // No writer of the test's own: the real one meets the real folder.
    const SeamGuard writing(
        SettingsKey::fileWriter(),
        writer.isEmpty() ? std::function<QString(const QString &, const QByteArray &)>()
                         : [writer](const QString &, const QByteArray &content) {
                               if (writer == "read-only file system")
                                   return QString::fromLocal8Bit(std::strerror(EROFS));
                               QFile full("/dev/full");
                               if (!full.open(QIODevice::WriteOnly) ||
                                   full.write(content) != content.size() || !full.flush())
                                   return full.errorString();
                               return QString();
                           });
    const QByteArray before = settingsFileContent();
    const QStringList entriesBefore = settingsFolderEntries();

    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    QVERIFY(m_errors.isEmpty()); // an unusable store reads as empty, silently
    QCOMPARE(window->edInput->text(),
             QString(before.contains("kept") ? "kept" : "<Type your text here>"));
    window->edInput->selectAll();
    QTest::keyClicks(window->edInput, "new text");

    const QString error = saveFailedMessage(QString(reason).replace("%1", folder));
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QCOMPARE(m_errors, QStringList{error});
    window.reset();
    QCOMPARE(m_errors, QStringList{error}); // told once: not tried again at destruction
    QCOMPARE(settingsFileContent(), before);
    QCOMPARE(settingsFolderEntries(), entriesBefore);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestWindowStateStore::unreadableFile()
{
    // A file the system will not let the program read is told of at start and never replaced:
    // no copy of it can be kept.
    const QByteArray content = "[General]\nedInput_Text=private\n";
    writeSettingsFile(content);
    QVERIFY(QFile::setPermissions(settingsFile(), QFile::WriteOwner));
    if (QFile probe(settingsFile()); probe.open(QIODevice::ReadOnly))
        QSKIP("Permissions do not bind this user (root)");

    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    QCOMPARE(m_errors, QStringList{"The settings file " + settingsFile() +
                                   " could not be read (Permission denied). The defaults are "
                                   "used."});
    QCOMPARE(window->edInput->text(), QString("<Type your text here>"));
    m_errors.clear();
    window->close();
    QCOMPARE(m_errors, QStringList{saveFailedMessage("it could not be read (Permission denied), "
                                                     "and a file that cannot be read is not "
                                                     "replaced")});
    window.reset();
    QVERIFY(QFile::setPermissions(settingsFile(), QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(settingsFileContent(), content);
    QCOMPARE(settingsFolderEntries(), QStringList{"Fadewright.conf"});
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

void TestWindowStateStore::twoWindowsKeepWhatEachChanged_data()
{
    QTest::addColumn<bool>("fileBefore"); // a file from an earlier run, or a first run
    QTest::addColumn<bool>("firstClosesFirst");

    QTest::newRow("earlier run, A closes first") << true << true;
    QTest::newRow("earlier run, B closes first") << true << false;
    QTest::newRow("first run, A closes first") << false << true;
    QTest::newRow("first run, B closes first") << false << false;
}

void TestWindowStateStore::twoWindowsKeepWhatEachChanged()
{
    // Two windows (two runs of the program) on one settings file: each keeps what it changed,
    // whichever closes last; what neither changed stays as it was.
    QFETCH(bool, fileBefore);
    QFETCH(bool, firstClosesFirst);
    if (fileBefore) {
        auto earlier = std::make_unique<TestWindow>();
        showAndSettle(earlier.get());
        earlier->edSize->setText("7");
        QVERIFY(earlier->close());
    }
    auto a = std::make_unique<TestWindow>();
    auto b = std::make_unique<TestWindow>();
    showAndSettle(a.get());
    showAndSettle(b.get());
    a->edInput->setText("typed in A");
    clickCheckBox(a->ckbIncName);
    b->edInput->setText("typed in B");
    clickCheckBox(b->ckbIncSize);

    QVERIFY((firstClosesFirst ? a : b)->close());
    QVERIFY((firstClosesFirst ? b : a)->close());
    QCOMPARE(stored("edInput_Text"), QString(firstClosesFirst ? "typed in B" : "typed in A"));
    QCOMPARE(stored("ckbIncName_Checked"), QString("False"));
    QCOMPARE(stored("ckbIncSize_Checked"), QString("False"));
    QCOMPARE(stored("ckbIncludeQuote_Checked"), QString("True"));
    QCOMPARE(stored("edSize_Text"), QString(fileBefore ? "7" : "1"));
    QVERIFY(m_errors.isEmpty());
}

void TestWindowStateStore::twoRunsSavingAtOnceKeepBoth_data()
{
    QTest::addColumn<bool>("fileBefore"); // a file from an earlier run, or a first run
    QTest::addColumn<bool>("deadLock");   // a lock left by a save that died half-way

    QTest::newRow("earlier run") << true << false;
    QTest::newRow("first run") << false << false;
    QTest::newRow("earlier run, a dead save's lock") << true << true;
}

// Two runs of the program end at once (a logout sends both SIGTERM): the other run's save comes
// while this window's save is between reading the file and replacing it. It must wait until this
// one is done, and then keeps what this one wrote, so that neither run loses what it changed.
void TestWindowStateStore::twoRunsSavingAtOnceKeepBoth()
{
    QFETCH(bool, fileBefore);
    QFETCH(bool, deadLock);
    if (fileBefore)
        writeSettingsFile("[General]\nedSize_Text=3\n");
    if (deadLock) {
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).absolutePath()));
        QFile lock(settingsFile() + ".savelock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("2147483646\nfadewright\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    // The other run's save, as it writes: the file as it stands, with the size it changed.
    const auto otherRunSaves = [this] {
        QTemporaryDir scratch;
        const QString copy = scratch.filePath("other.conf");
        QFile::copy(settingsFile(), copy);
        {
            QSettings other(copy, QSettings::IniFormat);
            other.setValue("edSize_Text", "7");
        }
        QFile rendered(copy);
        QVERIFY(rendered.open(QIODevice::ReadOnly));
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).absolutePath()));
        QCOMPARE(replaceWhole(settingsFile(), rendered.readAll()), QString());
    };

    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    window->edInput->setText("typed in this run");
    bool otherRunSaved = false;
    {
        const SeamGuard writer(SettingsKey::fileWriter(),
                               [&](const QString &file, const QByteArray &content) {
                                   QLockFile lock(file + ".savelock");
                                   if (lock.tryLock(0)) {
                                       lock.unlock();
                                       otherRunSaves();
                                       otherRunSaved = true;
                                   }
                                   return replaceWhole(file, content);
                               });
        QVERIFY(window->close());
    }
    // Kept out until this save was done, the other run saves now.
    if (!otherRunSaved)
        otherRunSaves();

    QVERIFY(m_errors.isEmpty());
    QCOMPARE(stored("edInput_Text"), QString("typed in this run"));
    QCOMPARE(stored("edSize_Text"), QString("7"));
    // The lock goes with the save, a dead save's too.
    QCOMPARE(settingsFolderEntries(), QStringList{"Fadewright.conf"});
}

void TestWindowStateStore::noCopyOutsideTheSettingsFolder()
{
    // While the window runs and as the new file is written, no copy of the settings is kept
    // anywhere else (a kill then would leave it behind); none stays beside the file either.
    writeSettingsFile("[General]\nedInput_Text=private\n");
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const auto restoreTemporary = qScopeGuard([&] { qputenv("TMPDIR", oldTemporary); });
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QStringList seenAtWrite;
    QByteArray lockAtWrite;
    const SeamGuard writer(SettingsKey::fileWriter(),
                           [&](const QString &file, const QByteArray &content) {
                               seenAtWrite = QDir(temporary.path()).entryList(all);
                               seenAtWrite += settingsFolderEntries();
                               lockAtWrite = contentOf(file + ".savelock");
                               QFile out(file);
                               out.open(QIODevice::WriteOnly);
                               out.write(content);
                               return QString();
                           });

    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    QCOMPARE(QDir(temporary.path()).entryList(all), QStringList());
    window->edInput->setText("saved");
    QVERIFY(window->close());
    // Beside the file only the save's lock, which holds who saves, and nothing of the settings.
    QCOMPARE(seenAtWrite, (QStringList{"Fadewright.conf", "Fadewright.conf.savelock"}));
    QVERIFY2(!lockAtWrite.contains("private") && !lockAtWrite.contains("saved"),
             lockAtWrite.constData());
    QCOMPARE(settingsFolderEntries(), QStringList{"Fadewright.conf"});
    QCOMPARE(stored("edInput_Text"), QString("saved"));
    QVERIFY(m_errors.isEmpty());
}

void TestWindowStateStore::frameKnownWithoutAnyEvent_data()
{
    // The window system frames the window some time after the show and tells the window
    // nothing: the store settles the restored size, the centring and the state by itself, once.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("frameComes");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("maximised");

    QTest::newRow("stored size, frame comes")
        << QByteArray("NormPos=10,20,300,400") << true << QSize(288, 355) << false;
    QTest::newRow("first start, frame comes") << QByteArray() << true << QSize(610, 424) << false;
    QTest::newRow("maximised start, frame comes")
        << QByteArray("NormPos=10,20,300,400\nShowCmd=3") << true << QSize(288, 355) << true;
    QTest::newRow("stored size, no frame ever")
        << QByteArray("NormPos=10,20,300,400") << false << QSize(290, 380) << false;
    QTest::newRow("maximised start, no frame ever")
        << QByteArray("NormPos=10,20,300,400\nShowCmd=3") << false << QSize(290, 380) << true;
}

void TestWindowStateStore::frameKnownWithoutAnyEvent()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, frameComes);
    QFETCH(QSize, client);
    QFETCH(bool, maximised);
    const QMargins frame(1, 20, 1, 5);
    if (!file.isEmpty())
        writeSettingsFile("[General]\n" + file + "\n");
    FakeFrame fake;
    qint64 now = 0;
    const SeamGuard clock(FrameWatch::clock(), [&now] { return now; });
    auto window = std::make_unique<TestWindow>();
    GeometryEvents events(window.get());
    showAndSettle(window.get());
    const int looks = fake.looks;
    QTRY_VERIFY2(fake.looks > looks + 1, "the watch looks for the frame again");
    QVERIFY(!window->isMaximized()); // the state waits for the frame

    if (frameComes) {
        const int eventsBefore = events.count;
        fake.margins = frame;
        QTRY_VERIFY_WITH_TIMEOUT(events.count > eventsBefore, 500);
    } else if (maximised) {
        now += FrameWatch::patienceMs; // no frame came in time: the state comes without one
    }
    QTRY_COMPARE(window->isMaximized(), maximised);
    if (maximised)
        window->showNormal();
    QTRY_COMPARE(window->size(), client);
    const QMargins known = frameComes ? frame : QMargins();
    const QRect screen = window->screen()->geometry();
    QCOMPARE(outerOf(window.get(), known).center(), screen.center());

    // The user's first move and resize stay.
    const QRect moved(QPoint(30, 40), QSize(500, 400));
    window->setGeometry(moved);
    // Past the time the store waits for a frame where none came.
    now += FrameWatch::patienceMs;
    QTRY_VERIFY2(!frameWatched(window.get()), "the watch has settled");
    QCoreApplication::processEvents();
    QCOMPARE(window->geometry(), moved);
}

void TestWindowStateStore::threeLifetimesKeepTheOuterRectangle_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("maximised");

    QTest::newRow("first start") << QByteArray() << false;
    QTest::newRow("stored size") << QByteArray("NormPos=10,20,712,545") << false;
    QTest::newRow("maximised") << QByteArray("NormPos=10,20,712,545\nShowCmd=3") << true;
}

void TestWindowStateStore::threeLifetimesKeepTheOuterRectangle()
{
    // "NormPos" is the outer rectangle both ways: starts and closes with nothing touched keep
    // position and size to the pixel, whenever the frame becomes known.
    QFETCH(QByteArray, file);
    QFETCH(bool, maximised);
    if (!file.isEmpty())
        writeSettingsFile("[General]\n" + file + "\n");
    const QMargins frame(1, 20, 1, 5);
    FakeFrame fake;
    QStringList normPos;
    for (int lifetime = 0; lifetime < 3; ++lifetime) {
        fake.margins = QMargins();
        auto window = std::make_unique<TestWindow>();
        showAndSettle(window.get());
        fake.margins = frame;
        QTRY_COMPARE(window->isMaximized(), maximised);
        if (!maximised) {
            QTRY_COMPARE(outerOf(window.get(), frame).center(),
                         window->screen()->geometry().center());
        }
        window->close();
        normPos << stored("NormPos");
    }
    QCOMPARE(normPos[1], normPos[0]);
    QCOMPARE(normPos[2], normPos[0]);
    if (!file.isEmpty()) {
        const QStringList words = normPos[0].split(',');
        QCOMPARE(QSize(words[2].toInt() - words[0].toInt(), words[3].toInt() - words[1].toInt()),
                 QSize(702, 525));
    }

    // Un-maximised, the window has the stored normal rectangle.
    if (maximised) {
        auto window = std::make_unique<TestWindow>();
        showAndSettle(window.get());
        QTRY_VERIFY(window->isMaximized());
        window->showNormal();
        QTRY_COMPARE(outerOf(window.get(), frame).size(), QSize(702, 525));
    }
}

void TestWindowStateStore::fileKinds_data()
{
    // What is at the settings path; whether the start shows a message and restores the stored
    // text; whether the save fails with a message.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readsStored");
    QTest::addColumn<bool>("messageAtStart");
    QTest::addColumn<bool>("saves");

    QTest::newRow("regular file") << "regular" << true << false << true;
    QTest::newRow("symbolic link to a regular file") << "link to regular" << true << false << true;
    QTest::newRow("dangling symbolic link") << "dangling link" << false << false << true;
    QTest::newRow("FIFO") << "fifo" << false << true << false;
    QTest::newRow("symbolic link to a FIFO") << "link to fifo" << false << true << false;
    QTest::newRow("socket") << "socket" << false << true << false;
    QTest::newRow("symbolic link to a character device")
        << "link to device" << false << true << false;
}

void TestWindowStateStore::fileKinds()
{
    QFETCH(QString, kind);
    QFETCH(bool, readsStored);
    QFETCH(bool, messageAtStart);
    QFETCH(bool, saves);

    const QString path = settingsFile();
    const QString target = m_dir->path() + "/elsewhere/target";
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    const QByteArray content("[General]\nedInput_Text=stored\n");
    auto writeTo = [&](const QString &file) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    };
    if (kind == "regular") {
        writeTo(path);
    } else if (kind == "link to regular") {
        writeTo(target);
        QVERIFY(QFile::link(target, path));
    } else if (kind == "dangling link") {
        QVERIFY(QFile::link(target, path));
    } else if (kind == "fifo" || kind == "link to fifo") {
        const QString fifo = kind == "fifo" ? path : target;
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (fifo != path)
            QVERIFY(QFile::link(target, path));
    } else if (kind == "socket") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (size_t(name.size()) >= sizeof address.sun_path)
            QSKIP("Temporary folder too deep for a socket name");
        qstrcpy(address.sun_path, name.constData());
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(fd);
    } else if (kind == "link to device") {
        // A null device of the test's own where the user may make one (root), so that a save
        // that goes wrong cannot replace the system's.
        const QByteArray own = QFile::encodeName(target);
        const bool made = ::mknod(own.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
        QVERIFY(QFile::link(made ? target : QStringLiteral("/dev/null"), path));
    }
    const QFileInfo before(path);
    const QString linkTarget = before.symLinkTarget();

    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get()); // a FIFO must not keep the window from showing
    QCOMPARE(window->edInput->text(), QString(readsStored ? "stored" : "<Type your text here>"));
    const QString notRegular = QStringLiteral(" is not a regular file");
    QCOMPARE(m_errors.size(), messageAtStart ? 1 : 0);
    if (messageAtStart)
        QVERIFY2(m_errors[0].contains(notRegular), qPrintable(m_errors[0]));
    m_errors.clear();

    window->edInput->setText("saved");
    window->close();
    QCOMPARE(m_errors.size(), saves ? 0 : 1);
    if (!saves)
        QVERIFY2(m_errors[0].contains(notRegular), qPrintable(m_errors[0]));

    // A link stays a link to the same place; nothing else is replaced.
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.symLinkTarget(), linkTarget);
    if (kind != "dangling link" && kind != "regular" && kind != "link to regular")
        QVERIFY(!after.isFile());
    if (kind == "link to device")
        QVERIFY(!QFileInfo(after.symLinkTarget()).isFile());
    if (saves) {
        const QSettings settings(path, QSettings::IniFormat);
        QCOMPARE(settings.value("edInput_Text").toString(), QString("saved"));
    }
}

void TestWindowStateStore::damagedFileSaves_data()
{
    // A file that cannot be read whole is kept as a copy before anything is written, the user
    // is told once, at start, the values that can be read come back, and the next save writes a
    // sound file that keeps them. A file Qt reads whole is saved without a word.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QString>("text");       // the input's text after the start
    QTest::addColumn<QStringList>("unread"); // foreign values, told in the same message

    const QString typeHere = "<Type your text here>";
    const QByteArray good = "[General]\nedInput_Text=kept text\nbtnStart_Color=16711680\n"
                            "fcbFonts_FontName=Courier New\n[other]\nkey=kept value\n";
    const QString goodText = QString::fromUtf8(good);
    const QByteArray utf16(reinterpret_cast<const char *>(goodText.utf16()), goodText.size() * 2);

    QTest::newRow("zero byte on a line of its own")
        << QByteArray("[a]\n\0\n", 6) << true << typeHere << QStringList();
    QTest::newRow("zero byte after a key")
        << QByteArray("[a]\nk=1\n\0\n", 11) << true << typeHere << QStringList();
    QTest::newRow("zero byte inside a key")
        << QByteArray("[a]\nk\0ey=1\nm=2\n", 15) << true << typeHere << QStringList();
    QTest::newRow("keys after an empty section line")
        << QByteArray("[General]\nx=1\n[]\ny=2\nw=4\n[b]\nz=3\n") << false << typeHere
        << QStringList();
    QTest::newRow("empty section line first")
        << QByteArray("[]\ny=2\n[b]\nz=3\n") << false << typeHere << QStringList();
    QTest::newRow("section line never closed")
        << QByteArray("[b\nz=3\n[c]\nm=1\n") << true << typeHere << QStringList();
    QTest::newRow("unclosed section after good settings")
        << good + "[Broken" << true << "kept text" << QStringList();
    QTest::newRow("line without a value") << good + "stray words\n"
                                          << true << "kept text" << QStringList();
    QTest::newRow("UTF-16 with byte order mark")
        << QByteArray("\xff\xfe", 2) + utf16 << true << typeHere << QStringList();
    QTest::newRow("UTF-16 without byte order mark") << utf16 << true << typeHere << QStringList();
    // The byte that is no UTF-8 is lost in reading; the copy keeps it.
    QTest::newRow("Latin-1 text") << QByteArray("[General]\nedInput_Text=caf\xe9\n") << true
                                  << "caf" << QStringList();
    QTest::newRow("damaged, with a value of a foreign type")
        << "[General]\nedSize_Text=@ByteArray(7)\n" + good + "[Broken" << true << "kept text"
        << QStringList{"edSize_Text"};
}

void TestWindowStateStore::damagedFileSaves()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, damaged);
    QFETCH(QString, text);
    QFETCH(QStringList, unread);
    writeSettingsFile(file);
    const QString copy = settingsFile() + ".bad";
    // The values a save keeps: every one Qt reads, but for names misread from bytes that were
    // no names, and for the ones the store writes itself.
    QStringList written = {"Flags", "ShowCmd", "MinMaxPos", "NormPos", "Visible"};
    written << storedNames;
    const QMap<QString, QVariant> readable = parsedValues(file);

    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    QStringList told;
    if (damaged)
        told << damagedMessage(copy);
    if (!unread.isEmpty())
        told << unreadMessage(unread);
    QCOMPARE(m_errors, told.isEmpty() ? QStringList() : QStringList{told.join("\n\n")});
    QCOMPARE(window->edInput->text(), text);
    if (text == "kept text") {
        // Not only the text: every value the good lines hold comes back.
        QCOMPARE(TestSupport::Argb(window->btnStart->color()), TestSupport::Argb(Qt::blue));
        QCOMPARE(window->fcbFonts->fontName(), QString("Courier New"));
    }
    if (damaged)
        QCOMPARE(QFileInfo(copy).isFile() ? contentOf(copy) : QByteArray("<no copy>"), file);
    else
        QVERIFY(!QFileInfo::exists(copy));
    m_errors.clear();

    window->edInput->setText("saved");
    window->close();
    QCOMPARE(m_errors, QStringList());
    const QByteArray saved = settingsFileContent();
    QVERIFY2(isSound(saved), saved.constData());
    const QMap<QString, QVariant> after = parsedValues(saved);
    QCOMPARE(after.value("edInput_Text").toString(), QString("saved"));
    for (auto it = readable.cbegin(); it != readable.cend(); ++it) {
        const bool misread = std::any_of(it.key().cbegin(), it.key().cend(),
                                         [](QChar c) { return c.unicode() < 0x20; });
        if (!misread && !written.contains(it.key()))
            QCOMPARE(after.value(it.key()), it.value());
    }
    for (const QString &name : after.keys())
        QVERIFY2(!name.contains(QChar(0)), qPrintable(name));

    // The next start has nothing to tell, and the copy is the only one, as it was.
    window.reset();
    window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(window->edInput->text(), QString("saved"));
    window->close();
    const QStringList kept = damaged ? QStringList{"Fadewright.conf", "Fadewright.conf.bad"}
                                     : QStringList{"Fadewright.conf"};
    QCOMPARE(settingsFolderEntries(), kept);
    if (damaged)
        QCOMPARE(contentOf(copy), file);
}

void TestWindowStateStore::oversizedFile()
{
    // Far larger than any settings the program writes: not read (reading one froze the window
    // for seconds), kept, told, and the defaults are used; the next save writes a sound file.
    writeSettingsFile("[General]\nedInput_Text=big\n");
    {
        QFile big(settingsFile());
        QVERIFY(big.resize(3 * SettingsSnapshot::largestFile));
    }
    const QByteArray file = settingsFileContent();
    const QString copy = settingsFile() + ".bad";

    auto window = std::make_unique<TestWindow>();
    showAndSettle(window.get());
    QCOMPARE(m_errors, QStringList{"The settings file " + settingsFile() +
                                   " is 24.0 MB, larger than any settings file the program "
                                   "writes (at most 8.0 MB), so it was not read. A copy of it "
                                   "was kept as " +
                                   copy + ". The defaults are used."});
    QCOMPARE(window->edInput->text(), QString("<Type your text here>"));
    QVERIFY(contentOf(copy) == file);
    m_errors.clear();

    window->edInput->setText("saved");
    window->close();
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(stored("edInput_Text"), QString("saved"));
    QVERIFY(QFileInfo(settingsFile()).size() < 4096);
    QVERIFY(contentOf(copy) == file);
    QCOMPARE(settingsFolderEntries(), (QStringList{"Fadewright.conf", "Fadewright.conf.bad"}));
}

QTEST_MAIN(TestWindowStateStore)
#include "tst_windowstatestore.moc"
