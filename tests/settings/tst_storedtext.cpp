#include "settings/storedtext.h"

#include <QTest>

using Syntax = StoredIntegerSyntax;
Q_DECLARE_METATYPE(std::optional<qint32>)

class TestStoredText : public QObject
{
    Q_OBJECT

private slots:
    void integer_data();
    void integer();
    void words_data();
    void words();
    void trimming_data();
    void trimming();
};

void TestStoredText::integer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Syntax>("syntax");
    QTest::addColumn<std::optional<qint32>>("expected");

    const std::optional<qint32> none;
    QTest::newRow("decimal") << "255" << Syntax::Plain << std::optional<qint32>(255);
    QTest::newRow("leading blanks and sign")
        << "  -12" << Syntax::Plain << std::optional<qint32>(-12);
    QTest::newRow("plus sign") << "+7" << Syntax::Plain << std::optional<qint32>(7);
    QTest::newRow("dollar hex") << "$FF" << Syntax::Plain << std::optional<qint32>(255);
    QTest::newRow("dollar hex lower case") << "$ff" << Syntax::Plain << std::optional<qint32>(255);
    QTest::newRow("hex uses all 32 bits")
        << "$8000000F" << Syntax::Plain << std::optional<qint32>(-2147483633);
    QTest::newRow("largest decimal")
        << "2147483647" << Syntax::Plain << std::optional<qint32>(2147483647);
    QTest::newRow("smallest decimal")
        << "-2147483648" << Syntax::Plain << std::optional<qint32>(-2147483647 - 1);
    QTest::newRow("decimal past the range") << "2147483648" << Syntax::Plain << none;
    QTest::newRow("unsigned colour in decimal") << "4294967295" << Syntax::Plain << none;
    QTest::newRow("hex past 32 bits") << "$100000000" << Syntax::Plain << none;
    QTest::newRow("empty") << "" << Syntax::Plain << none;
    QTest::newRow("only blanks") << "   " << Syntax::Plain << none;
    QTest::newRow("sign alone") << "-" << Syntax::Plain << none;
    QTest::newRow("dollar alone") << "$" << Syntax::Plain << none;
    QTest::newRow("trailing blank") << "12 " << Syntax::Plain << none;
    QTest::newRow("word") << "red" << Syntax::Plain << none;
    QTest::newRow("hex digits without dollar") << "FF" << Syntax::Plain << none;
    QTest::newRow("other digits than ASCII")
        << QString::fromUtf8("\u0663") << Syntax::Plain << none;
    QTest::newRow("0x only where allowed") << "0x10" << Syntax::Plain << none;
    QTest::newRow("0x read as hex") << "0x10" << Syntax::AllowZeroXHex << std::optional<qint32>(16);
    QTest::newRow("0X read as hex") << "0X3" << Syntax::AllowZeroXHex << std::optional<qint32>(3);
    QTest::newRow("bare 0x is no number") << "0x" << Syntax::AllowZeroXHex << none;
    QTest::newRow("0x with no hex digit") << "0xg" << Syntax::AllowZeroXHex << none;
    QTest::newRow("decimal still fine with 0x allowed")
        << "3" << Syntax::AllowZeroXHex << std::optional<qint32>(3);
}

void TestStoredText::integer()
{
    QFETCH(QString, text);
    QFETCH(Syntax, syntax);
    QFETCH(std::optional<qint32>, expected);
    QCOMPARE(parseStoredInteger(text, syntax), expected);
}

void TestStoredText::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("commas") << "91,74,709,525" << QStringList{"91", "74", "709", "525"};
    QTest::newRow("runs of blanks and commas")
        << "10 ,, 20   30,40" << QStringList{"10", "20", "30", "40"};
    QTest::newRow("separators at the ends") << " ,1,2, " << QStringList{"1", "2"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("only separators") << ", ," << QStringList{};
}

void TestStoredText::words()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(splitStoredWords(text), expected);
}

void TestStoredText::trimming_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("blanks") << "  Hello world  "
                            << "Hello world";
    QTest::newRow("control characters") << QString("\t\r\n\x01Hi\x1f") << "Hi";
    QTest::newRow("zero character") << QString(QChar(0)) + "x"
                                    << "x";
    QTest::newRow("non-breaking space stays")
        << QString::fromUtf8("\u00a0x") << QString::fromUtf8("\u00a0x");
    QTest::newRow("nothing but blanks") << "   "
                                        << "";
}

void TestStoredText::trimming()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(trimStored(text), expected);
}

QTEST_GUILESS_MAIN(TestStoredText)
#include "tst_storedtext.moc"
