#include "fade/seamguard.h"
#include "mainwin/mainwindow.h"
#include "settings/settingskey.h"
#include "tests/support/findchild.h"
#include "widgets/errorbox.h"
#include "widgets/messagebox.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <csignal>
#include <memory>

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
};

void TestSessionEnd::signalSavesAndEnds_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("damaged"); // the start shows a message box and waits in it

    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    QTest::newRow("SIGTERM while a start-up message waits") << int(SIGTERM) << true;
}

void TestSessionEnd::signalSavesAndEnds()
{
    // The real program, in a home of its own; the settings file's text has blanks around it,
    // which only a save takes away.
    QFETCH(int, signalNumber);
    QFETCH(bool, damaged);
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

    // The empty key named after the program appears as the window restores its settings at
    // its first show, after the signals are taken over.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(config + "/fadewright.conf") ||
                                 program.state() == QProcess::NotRunning,
                             60000);
    QCOMPARE(program.state(), QProcess::Running);
    QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
    QVERIFY(program.waitForFinished(60000));
    const QByteArray errors = program.readAllStandardError();
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, errors.constData());
    QVERIFY2(program.exitCode() == 0, errors.constData());

    const QMap<QString, QString> saved = valuesOf(settingsFile);
    QCOMPARE(saved.value("edInput_Text"), QString("typed before the end"));
    QCOMPARE(saved.value("Visible"), QString("0")); // saved by the close, not at the end
    if (damaged)
        QCOMPARE(contentOf(settingsFile + ".bad"), stored);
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
    auto window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    FWR_FIND_CHILD(QLineEdit, input, window.get(), "edInput");
    input->selectAll();
    QTest::keyClicks(input, "typed in this session");

    QGuiApplicationPrivate::instance()->commitData();

    const QString settingsFile = settingsDir.path() + "/Brisklane/Fadewright.conf";
    const QMap<QString, QString> saved = valuesOf(settingsFile);
    QCOMPARE(saved.value("edInput_Text"), QString("typed in this session"));
    QVERIFY(window->isVisible());
    QCOMPARE(errors, QStringList());
    window.reset();
    SettingsKey::setUserFolder(QString());
}

QTEST_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
