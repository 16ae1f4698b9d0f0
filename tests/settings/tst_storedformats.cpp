#include "settings/storedformats.h"
#include "settings/storedvalues.h"
#include "tests/support/rgb.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<bool>)

class TestStoredFormats : public QObject
{
    Q_OBJECT

private slots:
    void namesAreTheFilesOwn();
    void booleans_data();
    void booleans();
    void colorsAndIntegers_data();
    void colorsAndIntegers();
    void writesColorList_data();
    void writesColorList();
    void readsColorList_data();
    void readsColorList();
};

// Files of every version hold these names; a renamed row would lose the user's value.
void TestStoredFormats::namesAreTheFilesOwn()
{
    QStringList names;
    for (const StoredValueRow &row : storedValueRows())
        names << row.name;
    QCOMPARE(names, (QStringList{"ckbSeveralLines_Checked",
                                 "edInput_Text",
                                 "btnStart_Color",
                                 "btnEnd_Color",
                                 "btnBack_Color",
                                 "fcbFonts_FontName",
                                 "edSize_Text",
                                 "ckbIncName_Checked",
                                 "ckbIncSize_Checked",
                                 "ckbAutoColorize_Checked",
                                 "ckbIncludeQuote_Checked",
                                 "cbxFormat_Choice",
                                 "cbxBlend_Choice",
                                 "ckbMerge_Checked",
                                 "ckbPlainSpace_Checked",
                                 "gstFade_Stops",
                                 "SavedGradients",
                                 "cbxGradient_Choice",
                                 "ckbFitTo_Checked",
                                 "spnFitTo_Value",
                                 "CustomColors",
                                 "cbxFor_Choice",
                                 "Template_Pattern",
                                 "ckbReadAsWords_Checked",
                                 "pnlDecorations_Decorations",
                                 "ckbOneFade_Checked",
                                 "ckbGameChat_Checked"}));
}

void TestStoredFormats::booleans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<bool>>("expected");

    QTest::newRow("True") << "True" << std::optional<bool>(true);
    QTest::newRow("false, any case") << "fALSE" << std::optional<bool>(false);
    QTest::newRow("yes is nothing") << "yes" << std::optional<bool>();
    QTest::newRow("1 is nothing") << "1" << std::optional<bool>();
    QTest::newRow("empty is nothing") << "" << std::optional<bool>();
}

void TestStoredFormats::booleans()
{
    QFETCH(QString, text);
    QFETCH(std::optional<bool>, expected);
    QCOMPARE(StoredFormats::readBoolean(text), expected);
    if (expected)
        QCOMPARE(StoredFormats::booleanText(*expected), *expected ? "True" : "False");
}

void TestStoredFormats::colorsAndIntegers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("color");
    QTest::addColumn<QString>("written"); // as the colour is written back

    QTest::newRow("plain") << "16711680" << 0xFF0000u << "16711680";
    QTest::newRow("$ hex") << "$FF" << 0xFFu << "255";
    QTest::newRow("a system colour is negative") << "$8000000F" << 0x8000000Fu << "-2147483633";
    QTest::newRow("no number is black") << "red" << 0u << "0";
    QTest::newRow("0x is no number") << "0xFF" << 0u << "0";
    QTest::newRow("past the signed range is no number") << "4294967295" << 0u << "0";
}

void TestStoredFormats::colorsAndIntegers()
{
    QFETCH(QString, text);
    QFETCH(uint, color);
    QFETCH(QString, written);
    QCOMPARE(StoredFormats::readColor(text), StoredColor(color));
    QCOMPARE(StoredFormats::colorText(StoredColor(color)), written);
    QCOMPARE(StoredFormats::readInteger(text), qint32(color));
    QCOMPARE(StoredFormats::integerText(qint32(color)), written);
}

void TestStoredFormats::writesColorList_data()
{
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<QString>("expectedStart");

    QTest::newRow("all white") << false << "$00FFFFFF,$00FFFFFF,$00FFFFFF";
    QTest::newRow("in order, upper-case hex") << true << "$ABCD0101,$ABCD0102,$ABCD0201,$ABCD0202";
}

void TestStoredFormats::writesColorList()
{
    QFETCH(bool, numbered);
    QFETCH(QString, expectedStart);

    QList<StoredColor> colors;
    for (uint col = 1; col <= 8; ++col)
        for (uint row = 1; row <= 2; ++row)
            colors << StoredColor(numbered ? 0xABCD0000 | col << 8 | row : 0xFFFFFF);
    const QString text = StoredFormats::colorListText(colors);
    QCOMPARE(text.size(), 159);
    QVERIFY2(text.startsWith(expectedStart), qPrintable(text));
    QCOMPARE(text.count(QLatin1Char(',')), 15);
    QVERIFY(!text.endsWith(QLatin1Char(',')));

    QList<StoredColor> back;
    StoredFormats::readColorList(text, back);
    QCOMPARE(back, colors);
}

void TestStoredFormats::readsColorList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<uint>>("expected");

    const QList<uint> unchanged(16, 0x111111);
    QList<uint> white(16, 0xFFFFFF);

    QTest::newRow("empty text changes nothing") << QString() << unchanged;
    QTest::newRow("text without a comma changes nothing") << "$00000000" << unchanged;

    QList<uint> sevens = white;
    sevens[0] = 0x12345;
    sevens[1] = 0xABCDEF;
    sevens[2] = 7;
    QTest::newRow("first comma at position 8 makes every entry 7 characters")
        << "$012345,$ABCDEF,0000007" << sevens;

    // "$10," sets the stride: "$10", "$00", "001", "3," (not a number), then nothing left.
    QList<uint> fixedStride = white;
    fixedStride[0] = 0x10;
    fixedStride[1] = 0;
    fixedStride[2] = 1;
    QTest::newRow("every entry is cut at the first entry's length")
        << "$10,$00000123," << fixedStride;

    QList<uint> mixed = white;
    mixed[0] = 255;
    mixed[1] = 0xFFFFFF;
    mixed[2] = uint(-1);
    QTest::newRow("decimal, not a number, negative") << "0255,zzzz,-001" << mixed;

    // Entries are read as the settings store reads integers.
    auto firstTwo = [&white](uint first, uint second) {
        QList<uint> cells = white;
        cells[0] = first;
        cells[1] = second;
        return cells;
    };
    QTest::newRow("\"$0x\" is not a number") << "$0x00001F,$00000002" << firstTwo(0xFFFFFF, 2);
    QTest::newRow("a blank after \"$\" is not a number")
        << "$ 000001F,$00000002" << firstTwo(0xFFFFFF, 2);
    QTest::newRow("a blank after the number is not a number")
        << "012 ,0034" << firstTwo(0xFFFFFF, 34);
    QTest::newRow("blanks before a number are skipped") << "  12,0034" << firstTwo(12, 34);
    QTest::newRow("a sign before \"$\"") << "-$0000001,+$000000F" << firstTwo(uint(-1), 0xF);
    QTest::newRow("all 32 bits, lower-case hex")
        << "$FFFFFFFF,$abcdef01" << firstTwo(0xFFFFFFFF, 0xABCDEF01);
    QTest::newRow("decimal beyond 32 signed bits is not a number")
        << "2147483648,2147483647" << firstTwo(0xFFFFFF, 0x7FFFFFFF);
    QTest::newRow("the smallest 32-bit decimal")
        << "-2147483648,-0000000001" << firstTwo(0x80000000, 0xFFFFFFFF);
}

void TestStoredFormats::readsColorList()
{
    QFETCH(QString, text);
    QFETCH(QList<uint>, expected);

    QList<StoredColor> colors(16, StoredColor(0x111111));
    StoredFormats::readColorList(text, colors);
    QCOMPARE(colors, TestSupport::storedList(expected));
}

QTEST_MAIN(TestStoredFormats)
#include "tst_storedformats.moc"
