#include "widgets/colordescription.h"

#include <QTest>

class TestColorDescription : public QObject
{
    Q_OBJECT

private slots:
    void nearestName_data();
    void nearestName();
    void describe_data();
    void describe();
};

void TestColorDescription::nearestName_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("name");

    QTest::newRow("exact red") << QColor(0xFF, 0x00, 0x00) << "red";
    QTest::newRow("exact black") << QColor(0, 0, 0) << "black";
    QTest::newRow("exact white") << QColor(0xFF, 0xFF, 0xFF) << "white";
    QTest::newRow("exact navy") << QColor(0x00, 0x00, 0x80) << "navy";
    QTest::newRow("one step off red") << QColor(0xFE, 0x01, 0x01) << "red";
    // Synonyms: one name each, whatever order Qt lists them in.
    QTest::newRow("cyan, not aqua") << QColor(0x00, 0xFF, 0xFF) << "cyan";
    QTest::newRow("magenta, not fuchsia") << QColor(0xFF, 0x00, 0xFF) << "magenta";
    QTest::newRow("gray, not grey") << QColor(0x80, 0x80, 0x80) << "gray";
    QTest::newRow("darkslategray, not darkslategrey")
        << QColor(0x2F, 0x4F, 0x4F) << "darkslategray";
    // The palette's dark shades sit between named colours.
    QTest::newRow("palette's dark blue is navy") << QColor(0x00, 0x00, 0x7F) << "navy";
    QTest::newRow("palette's dark red is maroon") << QColor(0x7F, 0x00, 0x00) << "maroon";
    QTest::newRow("palette's light grey") << QColor(0xBF, 0xBF, 0xBF) << "silver";
    // Transparency is no colour a reader is told.
    QTest::newRow("alpha ignored") << QColor(0xFF, 0x00, 0x00, 0x10) << "red";
    QTest::newRow("transparent black is black") << QColor(0, 0, 0, 0) << "black";
    QTest::newRow("an HSV colour") << QColor::fromHsv(120, 255, 255) << "lime";
}

void TestColorDescription::nearestName()
{
    QFETCH(QColor, color);
    QFETCH(QString, name);
    QCOMPARE(ColorDescription::nearestName(color), name);
}

void TestColorDescription::describe_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");

    QTest::newRow("red") << QColor(0xFF, 0x00, 0x00) << "#FF0000, red";
    QTest::newRow("upper-case hex digits") << QColor(0xAB, 0xCD, 0xEF) << "#ABCDEF, lightsteelblue";
    QTest::newRow("leading zeros kept") << QColor(0x00, 0x00, 0x08) << "#000008, black";
}

void TestColorDescription::describe()
{
    QFETCH(QColor, color);
    QFETCH(QString, text);
    QCOMPARE(ColorDescription::describe(color), text);
}

QTEST_MAIN(TestColorDescription)
#include "tst_colordescription.moc"
