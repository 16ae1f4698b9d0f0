/*
 * Tests how SettingsKey reads, keeps and saves the settings file under a fresh temporary user
 * folder, which init sets before each test and cleanup clears after it. Files are written and read
 * directly with QFile, and the folder listing is compared after each step. The tests cover the
 * largest file that is still read, the copies kept of a damaged file, a save refused when no copy
 * can be kept, an oversized save, a full disk and how the user folder follows the environment. The
 * oversized-save test swaps the file writer through a SeamGuard.
 */
#include "fade/seamguard.h"
#include "settings/settingserror.h"
#include "settings/settingskey.h"
#include "settings/settingssnapshot.h"
#include "tests/support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace {

// Under the temporary user folder this key maps to Brisklane/Fadewright.conf, the path that
// folder() and settingsFile() build.
const QString keyPath = QStringLiteral("\\Software\\Brisklane\\Fadewright");
constexpr qint64 limit = SettingsSnapshot::largestFile;

/// A settings file of exactly size bytes whose one text value fills what the lines leave.
QByteArray fileOfSize(qint64 size)
{
    QByteArray content = "[General]\nedInput_Text=";
    // The header is 23 bytes and the final newline is one more, so the value gets size - 24 bytes.
    // For example, size 100 gives 76 'x'. The size must be at least 24.
    content += QByteArray(size - content.size() - 1, 'x');
    content += '\n';
    return content;
}

} // namespace

class TestSettingsKey : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sizeLimit_data();
    void sizeLimit();
    void keptCopies_data();
    void keptCopies();
    void noCopyNoSave();
    void oversizedSaveRefused();
    void fullDisk_data();
    void fullDisk();
    void configurationFolder_data();
    void configurationFolder();

private:
    // init points the user folder at m_dir, so each test works inside its own empty directory.
    QString folder() const { return m_dir->path() + "/Brisklane"; }
    QString settingsFile() const { return folder() + "/Fadewright.conf"; }
    void writeFile(const QString &path, const QByteArray &content) const;
    QByteArray contentOf(const QString &path) const;
    // Lists files only, sorted by name, so tests can compare it to a list in a fixed order.
    QStringList entries() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

    // Held by pointer so that cleanup can delete the directory and init can make a new one for
    // each test.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsKey::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Every SettingsKey built afterwards resolves its file under this directory instead of the
    // real configuration folder.
    SettingsKey::setUserFolder(m_dir->path());
}

void TestSettingsKey::cleanup()
{
    // The user folder is cleared before the directory is removed, so it never names a deleted
    // folder.
    SettingsKey::setUserFolder(QString());
    m_dir.reset();
}

void TestSettingsKey::writeFile(const QString &path, const QByteArray &content) const
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QByteArray TestSettingsKey::contentOf(const QString &path) const
{
    QFile file(path);
    // The marker makes a missing file differ from a file that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void TestSettingsKey::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");

    QTest::newRow("the largest file is read") << limit << true;
    QTest::newRow("one byte more is not") << limit + 1 << false;
}

void TestSettingsKey::sizeLimit()
{
    // The limit is the one a save keeps to: what the program wrote, it reads.
    QFETCH(qint64, size);
    QFETCH(bool, read);
    const QByteArray file = fileOfSize(size);
    writeFile(settingsFile(), file);

    const SettingsKey key(keyPath);
    const std::optional<QString> text = key.readString("edInput_Text");
    QCOMPARE(text.has_value(), read);
    if (read)
        QCOMPARE(text->size(), size - 24);
    QCOMPARE(key.readProblem().isEmpty(), read);
    const QStringList kept = read ? QStringList{"Fadewright.conf"}
                                  : QStringList{"Fadewright.conf", "Fadewright.conf.bad"};
    QCOMPARE(entries(), kept);
    if (!read)
        QVERIFY(contentOf(settingsFile() + ".bad") == file);
}

void TestSettingsKey::keptCopies_data()
{
    // Copies already in the folder when a damaged file is opened (name and content; "same" is
    // the damaged file's), and the copy the file is then kept as ("dated" for a new dated name).
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("keptAs");

    QTest::newRow("first copy") << QStringList() << "Fadewright.conf.bad";
    QTest::newRow("the same copy kept before")
        << QStringList{"Fadewright.conf.bad=same"} << "Fadewright.conf.bad";
    QTest::newRow("another file's copy is not overwritten")
        << QStringList{"Fadewright.conf.bad=older"} << "dated";
    QTest::newRow("the same copy kept under a date")
        << QStringList{"Fadewright.conf.bad=older", "Fadewright.conf.bad-20240102-030405=same"}
        << "Fadewright.conf.bad-20240102-030405";
    QTest::newRow("a copy of the same size is compared whole")
        << QStringList{"Fadewright.conf.bad=[b\nz=4\n"} << "dated";
}

void TestSettingsKey::keptCopies()
{
    QFETCH(QStringList, before);
    QFETCH(QString, keptAs);
    const QByteArray damaged = "[b\nz=3\n";
    writeFile(settingsFile(), damaged);
    QMap<QString, QByteArray> others;
    for (const QString &entry : before) {
        const QString name = entry.section('=', 0, 0);
        const QString content = entry.section('=', 1);
        // "same" means the damaged bytes. Any other text is written as the file's content.
        const QByteArray bytes = content == "same" ? damaged : content.toUtf8();
        writeFile(folder() + '/' + name, bytes);
        others.insert(name, bytes);
    }

    // Opened twice, as for a start and a save: kept once.
    for (int open = 0; open < 2; ++open) {
        const SettingsKey key(keyPath);
        // The damaged file still gives up the value it does contain.
        QCOMPARE(key.readString("b/z"), std::optional<QString>("3"));
        QVERIFY2(key.readProblem().contains("could not be read whole"),
                 qPrintable(key.readProblem()));
    }

    // After the known names are removed, only copies made by the opens are left.
    QStringList added = entries();
    added.removeOne("Fadewright.conf");
    for (const QString &name : others.keys())
        added.removeOne(name);
    QString copy = keptAs;
    if (keptAs == "dated") {
        QCOMPARE(added.size(), 1);
        QVERIFY2(QRegularExpression("^Fadewright\\.conf\\.bad-\\d{8}-\\d{6}$")
                     .match(added.front())
                     .hasMatch(),
                 qPrintable(added.front()));
        copy = added.front();
    } else {
        // If keptAs was already there with the same content, nothing is added. Otherwise keptAs is
        // the single new file.
        QCOMPARE(added, others.contains(keptAs) ? QStringList() : QStringList{keptAs});
    }
    QCOMPARE(contentOf(folder() + '/' + copy), damaged);
    for (auto it = others.cbegin(); it != others.cend(); ++it)
        QCOMPARE(contentOf(folder() + '/' + it.key()), it.value());
    const SettingsKey key(keyPath);
    // Each later open names the full path of the kept copy in its problem text.
    QVERIFY2(key.readProblem().contains(" kept as " + folder() + '/' + copy + '.'),
             qPrintable(key.readProblem()));
}

void TestSettingsKey::noCopyNoSave()
{
    // Where no copy can be made (here: the copy's name would be longer than a file name may
    // be), the damaged file is never replaced, and both the start and the save say why.
    const QString application(250, 'n');
    // The name is 250 + 5 = 255 characters, and the copy's ".bad" suffix would make it 259.
    const QString path = folder() + '/' + application + ".conf";
    const QByteArray damaged = "[General]\nedInput_Text=mine\n[Broken";
    writeFile(path, damaged);

    SettingsKey key("\\Software\\Brisklane\\" + application);
    QCOMPARE(key.readString("edInput_Text"), std::optional<QString>("mine"));
    QVERIFY2(key.readProblem().contains("No copy of it could be kept beside it (File name too "
                                        "long)"),
             qPrintable(key.readProblem()));
    key.writeString("edInput_Text", "new");
    QString error;
    try {
        key.commit();
    } catch (const SettingsError &refused) {
        error = QString::fromUtf8(refused.what());
    }
    QCOMPARE(error, "The settings could not be saved to " + path +
                        ": no copy of the damaged file could be kept beside it (File name too "
                        "long). The text and choices of this run were not kept.");
    // The save was refused, so the damaged bytes are still on disk and no copy or other file was
    // made beside them.
    QVERIFY(contentOf(path) == damaged);
    QCOMPARE(entries(), QStringList{application + ".conf"});
}

void TestSettingsKey::oversizedSaveRefused()
{
    // A save never writes a file it would not read back; the old file stays.
    const QByteArray old = "[General]\nedInput_Text=old\n";
    writeFile(settingsFile(), old);
    int writes = 0;
    // Counts writes and writes nothing, so the file on disk shows whether a save went through. It
    // returns an empty string, and the later commit of fits accepts that without throwing.
    const SeamGuard writer(SettingsKey::fileWriter(), [&](const QString &, const QByteArray &) {
        ++writes;
        return QString();
    });

    SettingsKey key(keyPath);
    // A value of limit characters plus the header is over the limit, so commit throws before it
    // calls the writer.
    key.writeString("edInput_Text", QString(limit, 'x'));
    QVERIFY_THROWS_EXCEPTION(SettingsError, key.commit());
    QCOMPARE(writes, 0);
    QVERIFY(contentOf(settingsFile()) == old);

    SettingsKey fits(keyPath);
    // With 100 bytes left for the header and newlines, the file fits under the limit and is
    // written once.
    fits.writeString("edInput_Text", QString(limit - 100, 'x'));
    fits.commit();
    QCOMPARE(writes, 1);
}

void TestSettingsKey::fullDisk_data()
{
    // The file on the disk before the save (empty: none), and the length of a value the save
    // sets: Qt tells of a failed write of a long file, not of a short one.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("length");

    const QByteArray sound = "[General]\nedInput_Text=old\n";
    for (const int length : {10, 30000}) {
        // The rows cross three starting states with a short and a long value, making six runs.
        QTest::addRow("no file yet, %d characters", length) << QByteArray() << length;
        QTest::addRow("a sound file, %d characters", length) << sound << length;
        QTest::addRow("a damaged file, %d characters", length) << sound + "[Broken" << length;
    }
}

void TestSettingsKey::fullDisk()
{
    // A real small disk, filled after the file was read: the old file stays byte for byte, the
    // reason is the system's, and nothing is left beside it.
    QFETCH(QByteArray, before);
    QFETCH(int, length);
    // Mounts a small tmpfs over the temporary directory. Where mounting fails, the test is
    // skipped.
    const TestSupport::SmallDisk disk(m_dir->path());
    if (!disk.isMounted())
        QSKIP("No tmpfs may be mounted here: the writer's seam stands in");
    if (!before.isEmpty())
        writeFile(settingsFile(), before);
    else
        QVERIFY(QDir().mkpath(folder()));
    // The key is built, and so reads the file, before the disk is filled, which matches the case
    // of a disk filling during a run.
    SettingsKey key(keyPath);
    const QStringList entriesBefore = entries();
    disk.fill();
    key.writeString("edInput_Text", "new");
    key.writeString("edSize_Text", QString(length, 'n'));
    QString error;
    try {
        key.commit();
    } catch (const SettingsError &refused) {
        error = QString::fromUtf8(refused.what());
    }
    QCOMPARE(error, "The settings could not be saved to " + settingsFile() +
                        ": No space left on device. The text and choices of this run were not "
                        "kept.");
    // No temporary or partial file is left beside the settings file.
    QCOMPARE(entries(), entriesBefore);
    if (!before.isEmpty())
        QVERIFY(contentOf(settingsFile()) == before);
}

void TestSettingsKey::configurationFolder_data()
{
    // $XDG_CONFIG_HOME and $HOME ("<unset>" where missing), and the folder of the settings
    // ("<home of the user>" for the system's user database's).
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("folder");

    QTest::newRow("absolute XDG_CONFIG_HOME") << "/x/config"
                                              << "/h"
                                              << "/x/config";
    QTest::newRow("relative XDG_CONFIG_HOME is ignored") << "rel/config"
                                                         << "/h"
                                                         << "/h/.config";
    QTest::newRow("empty XDG_CONFIG_HOME") << ""
                                           << "/h"
                                           << "/h/.config";
    QTest::newRow("XDG_CONFIG_HOME unset") << "<unset>"
                                           << "/h/"
                                           << "/h/.config";
    QTest::newRow("HOME unset") << "<unset>"
                                << "<unset>"
                                << "<home of the user>/.config";
    QTest::newRow("relative HOME") << "<unset>"
                                   << "h"
                                   << "<home of the user>/.config";
    QTest::newRow("relative XDG_CONFIG_HOME, HOME unset") << "rel"
                                                          << "<unset>"
                                                          << "<home of the user>/.config";
}

void TestSettingsKey::configurationFolder()
{
    QFETCH(QString, config);
    QFETCH(QString, home);
    QFETCH(QString, folder);
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldHome = qgetenv("HOME");
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const bool hadHome = qEnvironmentVariableIsSet("HOME");
    // Puts both variables back as they were, set or unset, and points the user folder at the test
    // directory again, however the test ends.
    const auto restore = qScopeGuard([&] {
        hadConfig ? qputenv("XDG_CONFIG_HOME", oldConfig) : qunsetenv("XDG_CONFIG_HOME");
        hadHome ? qputenv("HOME", oldHome) : qunsetenv("HOME");
        SettingsKey::setUserFolder(m_dir->path());
    });
    auto set = [](const char *name, const QString &value) {
        value == "<unset>" ? qunsetenv(name) : qputenv(name, value.toUtf8());
    };
    set("XDG_CONFIG_HOME", config);
    set("HOME", home);
    // With no folder set, userFolder() is worked out from the environment set just above.
    SettingsKey::setUserFolder(QString());

    const passwd *user = ::getpwuid(::getuid());
    QVERIFY(user && user->pw_dir);
    // Where HOME is missing or relative, the expected folder comes from the user database entry
    // for the current user.
    folder.replace("<home of the user>", QFile::decodeName(user->pw_dir));
    // cleanPath on the expected value lets HOME "/h/" match "/h/.config" without a doubled slash.
    QCOMPARE(SettingsKey::userFolder(), QDir::cleanPath(folder));
    // An empty home must never produce a folder at the root.
    QVERIFY(!SettingsKey::userFolder().startsWith("/.config"));
}

QTEST_GUILESS_MAIN(TestSettingsKey)
#include "tst_settingskey.moc"
