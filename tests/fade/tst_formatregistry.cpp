/*
 * Checks the format registry against the README and the fade writer. The README tests read the
 * file from the source directory and compare its format table and its `--format` option row with
 * formatDescriptors(). Data-driven tests run the writer once per descriptor, or once per
 * descriptor and claimed decoration, and check the escapes and decorations the descriptor says it
 * has. The last tests check that each name reads back to its format and that the fields the window
 * shows are set.
 */
#include "fade/fadewriter.h"
#include "fade/formatregistry.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Writes text as one line of markup with the given options and returns the bytes; the output
// writer lives in its own block, so it has ended before the markup is returned.
QByteArray written(const QString &text, const FadeOptions &options)
{
    QByteArray markup;
    {
        ByteArrayWriter out(markup);
        const QByteArray utf8 = text.toUtf8();
        FadeWriter(options).writeLine(std::string_view(utf8.constData(), size_t(utf8.size())), out);
    }
    return markup;
}

// The rows of the README's table that starts with header, first cells only.
QStringList readmeTableColumn(const QString &header)
{
    QFile readme(QStringLiteral(FADEWRIGHT_SOURCE_DIR "/README.md"));
    // An unreadable README or a missing header gives an empty list, and the comparison with the
    // registry then fails.
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(u'\n');
    QStringList cells;
    qsizetype i = lines.indexOf(header);
    if (i < 0)
        return {};
    // Skips the header and the separator row below it; the table ends at the first line that does
    // not start with a bar.
    for (i += 2; i < lines.size() && lines[i].startsWith(u'|'); ++i)
        cells << lines[i].section(u'|', 1, 1).trimmed();
    return cells;
}

} // namespace

// The registry against what reads it and what it describes: the README's format table, and the
// writer's escapes and decorations.
class TestFormatRegistry : public QObject
{
    Q_OBJECT

private slots:
    void readmeTableListsTheWindowsFormats();
    void readmeOptionTableNamesEveryFormat();
    void writerEscapesAsTheDescriptorSays_data();
    void writerEscapesAsTheDescriptorSays();
    void writerWritesTheDescriptorsDecorations_data();
    void writerWritesTheDescriptorsDecorations();
    void namesReadBack();
    void shownNamesSpellAsTheWindowDoes();
};

void TestFormatRegistry::readmeTableListsTheWindowsFormats()
{
    QStringList expected;
    for (const FormatDescriptor &format : formatDescriptors()) {
        if (format.inWindow)
            expected << QString::fromUtf8(
                format.displayName); // sources are UTF-8, as tr() reads them
    }
    // The README marks the first format the window lists as its default.
    expected.first() += QStringLiteral(" (default)");
    QCOMPARE(readmeTableColumn(QStringLiteral("| Format | The box holds | For |")), expected);
}

void TestFormatRegistry::readmeOptionTableNamesEveryFormat()
{
    QFile readme(QStringLiteral(FADEWRIGHT_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // Matches the option table's `--format NAME` row and captures everything after its first cell
    // up to the closing bar.
    const QRegularExpressionMatch row =
        QRegularExpression(QStringLiteral("^\\| `--format NAME` \\|(.*)\\|$"),
                           QRegularExpression::MultilineOption)
            .match(text);
    QVERIFY(row.hasMatch());
    QStringList named;
    QRegularExpressionMatchIterator names =
        QRegularExpression(QStringLiteral("`([a-z0-9-]+)`")).globalMatch(row.captured(1));
    while (names.hasNext())
        named << names.next().captured(1);
    QStringList expected;
    for (const FormatDescriptor &format : formatDescriptors())
        expected << QString::fromLatin1(format.name);
    // Sorting both lists makes the README's order irrelevant, while a missing, extra or repeated
    // name still fails.
    named.sort();
    expected.sort();
    QCOMPARE(named, expected);
}

void TestFormatRegistry::writerEscapesAsTheDescriptorSays_data()
{
    QTest::addColumn<MarkupFormat>("format");
    for (const FormatDescriptor &format : formatDescriptors())
        QTest::newRow(format.name) << format.format;
}

void TestFormatRegistry::writerEscapesAsTheDescriptorSays()
{
    QFETCH(MarkupFormat, format);
    FadeOptions options;
    options.format = format;
    // Merging is turned off for this check.
    options.merge = false;
    // Between "a" and "z" stand a less-than sign, a double quote, a backslash and the control
    // character 0x01, each of which at least one escaping style treats specially.
    const QByteArray markup = written(QStringLiteral("a<\"\\\x01z"), options);
    // What each way of escaping makes of the characters that need it.
    switch (formatDescriptor(format).escaping) {
    case TextEscaping::None:
        QVERIFY2(markup.contains('<') && markup.contains("\\") && markup.contains('\x01'),
                 markup.constData());
        break;
    case TextEscaping::Html:
        QVERIFY2(markup.contains("&lt;") && markup.contains("&quot;"), markup.constData());
        break;
    case TextEscaping::MiniMessage:
        QVERIFY2(markup.contains("\\<") && markup.contains("\\\\"), markup.constData());
        break;
    case TextEscaping::Json:
        QVERIFY2(markup.contains("\\\"") && markup.contains("\\u0001"), markup.constData());
        break;
    case TextEscaping::Terminal:
        // Terminal escaping shows the control character as the visible symbol U+2401 and keeps no
        // raw 0x01 byte.
        QVERIFY2(markup.contains("\u2401") && !markup.contains('\x01'), markup.constData());
        break;
    }
}

void TestFormatRegistry::writerWritesTheDescriptorsDecorations_data()
{
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<Decoration>("decoration");
    for (const FormatDescriptor &format : formatDescriptors()) {
        // Only decorations that the descriptor claims get a row, named like "font Bold".
        for (const Decoration decoration : {Bold, Italic, Underline, Strikethrough, Obfuscated}) {
            if (format.decorations & decoration)
                QTest::addRow("%s %s", format.name, decorationName(decoration))
                    << format.format << decoration;
        }
    }
}

void TestFormatRegistry::writerWritesTheDescriptorsDecorations()
{
    QFETCH(MarkupFormat, format);
    QFETCH(Decoration, decoration);
    FadeOptions options;
    options.format = format;
    const QByteArray plain = written(QStringLiteral("ab"), options);
    options.decorations = decoration;
    // Only checks that turning the decoration on changes the output, not what it adds.
    QVERIFY(written(QStringLiteral("ab"), options) != plain);
}

void TestFormatRegistry::namesReadBack()
{
    for (const FormatDescriptor &format : formatDescriptors()) {
        // Each format's name must read back to that same format.
        QCOMPARE(markupFormatFromName(QString::fromLatin1(format.name)), format.format);
        // Every format needs a summary that is not empty.
        QVERIFY(format.summary && *format.summary);
        // The window shows its formats with a caption and a code box title.
        QCOMPARE(format.inWindow, format.displayName != nullptr && format.texts != nullptr);
    }
}

// The window writes American English ("colors"); the formats' names stand in its list.
void TestFormatRegistry::shownNamesSpellAsTheWindowDoes()
{
    for (const FormatDescriptor &format : formatDescriptors()) {
        if (!format.displayName)
            continue;
        // Display names are UTF-8, and the search ignores case, so "Colour" is caught too.
        const QString shown = QString::fromUtf8(format.displayName);
        QVERIFY2(!shown.contains(QLatin1String("colour"), Qt::CaseInsensitive), qPrintable(shown));
    }
}

QTEST_APPLESS_MAIN(TestFormatRegistry)
#include "tst_formatregistry.moc"
