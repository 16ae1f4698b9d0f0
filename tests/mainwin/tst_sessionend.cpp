#include "fade/seamguard.h"
#include "mainwin/mainwindow.h"
#include "settings/settingskey.h"
#include "tests/support/smalldisk.h"
#include "widgets/errorbox.h"
#include "widgets/messagebox.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

/// The values of an INI file, read from a copy of their own: Qt keeps parsed files in a cache.
QMap<QString, QString> valuesOf(const QString &path)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath("copy.conf");
    QMap<QString, QString> values;
    if (!QFile::copy(path, copy))
        return values;
    const QSettings settings(copy, QSettings::IniFormat);
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key).toString());
    return values;
}

/// The real program's world: a home of its own, the platform with no screen.
QProcessEnvironment programEnvironment(const QTemporaryDir &home)
{
    QDir().mkpath(home.filePath("runtime"));
    QFile::setPermissions(home.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
    environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
}

/// What is in a folder, and what each holds, to tell that a failed save changed nothing.
QMap<QString, QByteArray> folderState(const QString &folder)
{
    QMap<QString, QByteArray> state;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // The program's empty key and a disk's filler are no settings.
        const QString program =
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        if (entry.fileName() == "fadewright.conf" || entry.fileName() == program + ".conf" ||
            entry.fileName() == "filler")
            continue;
        QByteArray what = entry.isSymLink() ? "link to " + QFile::encodeName(entry.symLinkTarget())
                          : entry.isDir()   ? QByteArray("folder")
                          : entry.isFile()  ? contentOf(entry.filePath())
                                            : QByteArray("special");
        what += " mode " + QByteArray::number(entry.permissions(), 16);
        state.insert(entry.fileName(), what);
    }
    return state;
}

/// Whether the program has taken over SIGTERM, as it does before its window is made: a signal
/// from then on is answered once the window is up, and its settings have been read.
bool catchesTermination(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            bool ok = false;
            const qulonglong caught = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (caught & (1ULL << (SIGTERM - 1))) != 0;
        }
    }
    return false;
}

/// Waits until the program catches SIGTERM, or has ended.
bool awaitSignalsTaken(const QProcess &program)
{
    QDeadlineTimer patience(60000);
    while (program.state() == QProcess::Running && !catchesTermination(program.processId()) &&
           !patience.hasExpired())
        QTest::qWait(10);
    return program.state() == QProcess::Running && catchesTermination(program.processId());
}

/// Every file below folder, by its path from there.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        files << QDir(folder).relativeFilePath(entries.next());
    files.sort();
    return files;
}

int countOf(const QStringList &texts, const QString &part)
{
    return int(std::count_if(texts.cbegin(), texts.cend(),
                             [&](const QString &text) { return text.contains(part); }));
}

/// A shown window whose input holds text, typed as a user types it; none when the window did not
/// show or has no input box.
std::unique_ptr<MainWindow> windowWithTypedText(const char *text)
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    auto *input = window->findChild<QLineEdit *>("edInput");
    if (!QTest::qWaitForWindowExposed(window.get()) || !input)
        return nullptr;
    input->selectAll();
    QTest::keyClicks(input, text);
    return window;
}

} // namespace

/// The end of the window with the session: the session manager's request to keep the data
/// before a logout, and the signals that end the program (SIGTERM at a logout or shutdown,
/// SIGHUP, SIGINT) save the inputs as a close does.
class TestSessionEnd : public QObject
{
    Q_OBJECT

private slots:
    void signalSavesAndEnds_data();
    void signalSavesAndEnds();
    void commitRequestSaves();
    void startLeavesOnlyItsOwnFiles_data();
    void startLeavesOnlyItsOwnFiles();
    void failedSaveEndsOnce_data();
    void failedSaveEndsOnce();
};

void TestSessionEnd::signalSavesAndEnds_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("damaged");       // the start shows a message box and waits in it
    QTest::addColumn<bool>("hangUpsFollow"); // SIGHUP again and again until the program is gone

    QTest::newRow("SIGTERM") << int(SIGTERM) << false << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false << false;
    QTest::newRow("SIGTERM while a start-up message waits") << int(SIGTERM) << true << false;
    QTest::newRow("SIGTERM, then SIGHUP until the program has ended")
        << int(SIGTERM) << false << true;
}

void TestSessionEnd::signalSavesAndEnds()
{
    // The real program, in a home of its own; the settings file's text has blanks around it,
    // which only a save takes away.
    QFETCH(int, signalNumber);
    QFETCH(bool, damaged);
    QFETCH(bool, hangUpsFollow);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString config = home.filePath("config");
    const QString settingsFile = config + "/Brisklane/Fadewright.conf";
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile).absolutePath()));
    QVERIFY(QDir().mkpath(home.filePath("runtime")));
    QFile::setPermissions(home.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray stored = QByteArray("[General]\nedInput_Text=\"  typed before the end  \"\n") +
                              (damaged ? "[Broken" : "");
    {
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(stored);
    }

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", config);
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
    environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(FADEWRIGHT_PROGRAM, {});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

    QVERIFY2(awaitSignalsTaken(program), program.readAllStandardError().constData());
    const auto pid = pid_t(program.processId());
    QCOMPARE(::kill(pid, signalNumber), 0);
    // A program that is ending is not ended again half-way by the next signal, whenever in its
    // end that comes.
    QDeadlineTimer patience(60000);
    while (hangUpsFollow && program.state() != QProcess::NotRunning && !patience.hasExpired()) {
        ::kill(pid, SIGHUP);
        program.waitForFinished(1);
    }
    QVERIFY(program.state() == QProcess::NotRunning || program.waitForFinished(60000));
    const QByteArray errors = program.readAllStandardError();
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, errors.constData());
    QVERIFY2(program.exitCode() == 0, errors.constData());

    const QMap<QString, QString> saved = valuesOf(settingsFile);
    QCOMPARE(saved.value("edInput_Text"), QString("typed before the end"));
    QCOMPARE(saved.value("Visible"), QString("0")); // saved by the close, not at the end
    if (damaged)
        QCOMPARE(contentOf(settingsFile + ".bad"), stored);
}

void TestSessionEnd::startLeavesOnlyItsOwnFiles_data()
{
    QTest::addColumn<bool>("configHomeSet"); // XDG_CONFIG_HOME names the folder, else HOME does
    QTest::newRow("XDG_CONFIG_HOME") << true;
    QTest::newRow("HOME alone") << false;
}

// A start and an end of the real program leave the settings file and the empty key named after
// the program in the configuration folder, and nothing else: no lock, no copy.
void TestSessionEnd::startLeavesOnlyItsOwnFiles()
{
    QFETCH(bool, configHomeSet);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = programEnvironment(home);
    const QString config = configHomeSet ? home.filePath("config") : home.filePath(".config");
    if (!configHomeSet)
        environment.remove("XDG_CONFIG_HOME");

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(FADEWRIGHT_PROGRAM, {});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    QVERIFY2(awaitSignalsTaken(program), program.readAllStandardError().constData());
    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);

    QCOMPARE(filesBelow(config), (QStringList{"Brisklane/Fadewright.conf", "fadewright.conf"}));
    QCOMPARE(QFileInfo(config + "/fadewright.conf").size(), 0);
}

void TestSessionEnd::commitRequestSaves()
{
    // Before a logout the session manager asks for the data: the typed text is saved, and the
    // window stays, for the session may yet go on.
    QTemporaryDir settingsDir;
    QVERIFY(settingsDir.isValid());
    SettingsKey::setUserFolder(settingsDir.path());
    QStringList errors;
    const SeamGuard errorBox(errorBoxPresenter(), [&](const QString &text) { errors << text; });
    const SeamGuard messageBox(MessageBox::presenter(), [](const QString &) {});
    std::unique_ptr<MainWindow> window = windowWithTypedText("typed in this session");
    QVERIFY(window);

    QGuiApplicationPrivate::instance()->commitData();

    const QString settingsFile = settingsDir.path() + "/Brisklane/Fadewright.conf";
    const QMap<QString, QString> saved = valuesOf(settingsFile);
    QCOMPARE(saved.value("edInput_Text"), QString("typed in this session"));
    QVERIFY(window->isVisible());
    QCOMPARE(errors, QStringList());
    window.reset();
    SettingsKey::setUserFolder(QString());
}

void TestSessionEnd::failedSaveEndsOnce_data()
{
    // What stands in the save's way, and how the window ends: closed by the user (told once in
    // the error box) or by SIGTERM (told once on standard error, and the program exits 0).
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("bySignal");
    QTest::addColumn<QString>("reason");

    const QList<std::pair<QString, QString>> obstacles = {
        {"folder", "it is a folder"},
        {"fifo", "it is not a regular file"},
        {"dangling link", "No such file or directory"},
        {"read-only file", "Permission denied"},
        {"Brisklane a file", "could not be made (Not a directory)"},
        {"full disk", "No space left on device"},
    };
    for (const auto &[obstacle, reason] : obstacles) {
        QTest::addRow("%s, close", qPrintable(obstacle)) << obstacle << false << reason;
        QTest::addRow("%s, SIGTERM", qPrintable(obstacle)) << obstacle << true << reason;
    }
}

void TestSessionEnd::failedSaveEndsOnce()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, bySignal);
    QFETCH(QString, reason);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString config = home.filePath("config");
    const QString folder = config + "/Brisklane";
    const QString settingsFile = folder + "/Fadewright.conf";
    std::optional<TestSupport::SmallDisk> disk;
    if (obstacle == "full disk") {
        disk.emplace(config);
        if (!disk->isMounted())
            QSKIP("No tmpfs may be mounted here: the writer's own tests stand in");
    }
    QVERIFY(QDir().mkpath(obstacle == "Brisklane a file" ? config : folder));
    auto writeTo = [](const QString &path) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nedInput_Text=kept\n");
    };
    if (obstacle == "folder")
        QVERIFY(QDir().mkpath(settingsFile));
    else if (obstacle == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(settingsFile).constData(), 0600), 0);
    else if (obstacle == "dangling link")
        QVERIFY(QFile::link(home.filePath("gone/Fadewright.conf"), settingsFile));
    else if (obstacle == "Brisklane a file")
        writeTo(folder);
    else
        writeTo(settingsFile);
    if (obstacle == "read-only file")
        QVERIFY(QFile::setPermissions(settingsFile, QFile::ReadOwner | QFile::ReadGroup));
    const QString watched = obstacle == "Brisklane a file" ? config : folder;
    const QMap<QString, QByteArray> before = folderState(watched);

    QStringList told;
    if (bySignal) {
        QProcess program;
        program.setProcessEnvironment(programEnvironment(home));
        program.start(FADEWRIGHT_PROGRAM, {});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        QVERIFY2(awaitSignalsTaken(program), program.readAllStandardError().constData());
        if (disk)
            disk->fill();
        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
        const bool ended = program.waitForFinished(20000);
        if (!ended)
            program.kill();
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(ended, qPrintable("The program did not end: " + errors));
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 qPrintable(errors));
        told = errors.split('\n');
    } else {
        SettingsKey::setUserFolder(config);
        const SeamGuard errorBox(errorBoxPresenter(), [&](const QString &text) { told << text; });
        const SeamGuard messageBox(MessageBox::presenter(), [](const QString &) {});
        std::unique_ptr<MainWindow> window = windowWithTypedText("typed in this run");
        QVERIFY(window);
        if (disk)
            disk->fill();
        QVERIFY(window->close());
        window.reset();
        SettingsKey::setUserFolder(QString());
    }
    const QString failed = "The settings could not be saved to " + settingsFile + ": ";
    QCOMPARE(countOf(told, failed), 1);
    QVERIFY2(countOf(told, reason) >= 1, qPrintable(told.join('\n')));
    QCOMPARE(folderState(watched), before);
}

QTEST_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
