/*
 * Tests ColorGrid, a grid of colours addressed from 1 by column and row, and the palette filler
 * that reshapes a grid to 4 by 5. Most tests fill a grid with fillNumbered so that each cell's
 * value gives its position. They then check index bounds, resizing, assignment, and the
 * saved-colours stream in both directions through an in-memory QBuffer. Refused calls must throw
 * and leave the grid's shape and cells as they were, except where a stream read fails part way
 * through. Each data-driven slot takes its rows from the matching _data table.
 */
#include "colorbutton/colorgrid.h"
#include "colorbutton/palettecolors.h"
#include "tests/support/rgb.h"

#include <QBuffer>
#include <QTest>
#include <QTimer>

namespace {

// Every cell gets a value that tells its place: 0xCCRR.
void fillNumbered(ColorGrid &array)
{
    // Both loops run from 1 up to and including the current size. Column 4, row 5 gets 4 << 8 | 5
    // = 0x405, the value later tests read back from the last cell of a 4 by 5 grid.
    for (int col = 1; col <= array.columns(); ++col)
        for (int row = 1; row <= array.rows(); ++row)
            array.setCell(col, row, StoredColor(col << 8 | row));
}

QByteArray savedColors(const ColorGrid &array)
{
    // With no array passed in, the buffer keeps its own bytes, so data() returns everything
    // written once writeSavedColors returns.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    array.writeSavedColors(buffer);
    return buffer.data();
}

// Reads bytes into array; returns the error message, empty on success.
QString readInto(ColorGrid &array, const QByteArray &bytes)
{
    // The copy is needed because QBuffer takes a pointer to a non-const QByteArray and the
    // parameter is const.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // Any std::exception becomes its message, so data rows can compare error text directly; an
    // empty result means the read finished.
    try {
        array.readSavedColors(buffer);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

class TestColorGrid : public QObject
{
    Q_OBJECT

private slots:
    void cellIndexCheck_data();
    void cellIndexCheck();
    void resizeKeepsCellsOnlyWhenUnchanged_data();
    void resizeKeepsCellsOnlyWhenUnchanged();
    void dimensionsOutOfRangeAreRefused_data();
    void dimensionsOutOfRangeAreRefused();
    void assignCopiesShapeAndCells();
    void assignRefusesOtherSources_data();
    void assignRefusesOtherSources();
    void writeSavedColors_data();
    void writeSavedColors();
    void readSavedColors_data();
    void readSavedColors();
    void roundTripIntoAnotherShape();
    void paletteColors_data();
    void paletteColors();
};

// For the 4 by 5 grid used below, valid columns are 1 to 4 and valid rows are 1 to 5, so zero,
// negatives, a fifth column and a sixth row are all refused.
void TestColorGrid::cellIndexCheck_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("valid");

    QTest::newRow("column 0") << 0 << 1 << false;
    QTest::newRow("row 0") << 1 << 0 << false;
    QTest::newRow("negative column") << -1 << 1 << false;
    QTest::newRow("column past the end") << 5 << 1 << false;
    QTest::newRow("row past the end") << 1 << 6 << false;
    QTest::newRow("first cell") << 1 << 1 << true;
    QTest::newRow("last cell") << 4 << 5 << true;
}

void TestColorGrid::cellIndexCheck()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, valid);

    ColorGrid array(4, 5);
    fillNumbered(array);
    // The assigned copy is a separate grid, so the final comparison proves that the failing calls
    // changed no cell.
    ColorGrid before(4, 5);
    before.assign(&array);

    if (valid) {
        array.setCell(col, row, StoredColor(0xABCDEF));
        QCOMPARE(StoredColor(array.cell(col, row)), StoredColor(0xABCDEF));
        return;
    }
    // Each bad index is tried as a read and then as a write, and both must throw
    // ColorGridIndexError with the same message.
    for (const bool write : {false, true}) {
        try {
            if (write)
                array.setCell(col, row, StoredColor(0xABCDEF));
            else
                (void)array.cell(col, row);
            // This is reached only when the call returned instead of throwing.
            QFAIL("no error raised");
        } catch (const ColorGridIndexError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Array index out of bounds"));
        }
    }
    QVERIFY(array == before);
}

void TestColorGrid::resizeKeepsCellsOnlyWhenUnchanged_data()
{
    QTest::addColumn<bool>("rowsChanged");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("kept");

    // Setting a dimension to its current size (4 columns, 5 rows) keeps the cells; any other size
    // does not.
    QTest::newRow("same column count") << false << 4 << true;
    QTest::newRow("other column count") << false << 3 << false;
    QTest::newRow("same row count") << true << 5 << true;
    QTest::newRow("other row count") << true << 6 << false;
}

void TestColorGrid::resizeKeepsCellsOnlyWhenUnchanged()
{
    QFETCH(bool, rowsChanged);
    QFETCH(int, value);
    QFETCH(bool, kept);

    ColorGrid array(4, 5);
    fillNumbered(array);
    if (rowsChanged)
        array.setRows(value);
    else
        array.setColumns(value);

    QCOMPARE(rowsChanged ? array.rows() : array.columns(), value);
    // Tracking both "any" and "all" makes the test all-or-nothing: a changed dimension must lose
    // every cell in the overlap, not just some of them.
    bool anyKept = false;
    bool allKept = true;
    // Only the region present both before and after is checked; for 3 columns that is columns 1 to
    // 3 and rows 1 to 5.
    for (int col = 1; col <= std::min(4, array.columns()); ++col) {
        for (int row = 1; row <= std::min(5, array.rows()); ++row) {
            const bool same = array.cell(col, row) == StoredColor(col << 8 | row);
            anyKept = anyKept || same;
            allKept = allKept && same;
        }
    }
    QCOMPARE(allKept, kept);
    QCOMPARE(anyKept, kept);
}

void TestColorGrid::dimensionsOutOfRangeAreRefused_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("negative") << -1;
    QTest::newRow("most negative") << std::numeric_limits<int>::min();
    // This is the smallest value past maxDimension.
    QTest::newRow("just above the bound") << ColorGrid::maxDimension + 1;
    QTest::newRow("largest") << std::numeric_limits<int>::max();
}

void TestColorGrid::dimensionsOutOfRangeAreRefused()
{
    QFETCH(int, value);

    // The constructor and both setters report a bad dimension with ColorGridStreamError.
    QVERIFY_THROWS_EXCEPTION(ColorGridStreamError, ColorGrid(value, 1));
    QVERIFY_THROWS_EXCEPTION(ColorGridStreamError, ColorGrid(1, value));
    ColorGrid array(4, 5);
    fillNumbered(array);
    QVERIFY_THROWS_EXCEPTION(ColorGridStreamError, array.setColumns(value));
    QVERIFY_THROWS_EXCEPTION(ColorGridStreamError, array.setRows(value));
    // Refused setters leave the shape at 4 by 5 and the numbered cells in place.
    QCOMPARE(array.columns(), 4);
    QCOMPARE(array.rows(), 5);
    QCOMPARE(StoredColor(array.cell(4, 5)), StoredColor(0x405));
}

void TestColorGrid::assignCopiesShapeAndCells()
{
    ColorGrid source(4, 5);
    fillNumbered(source);
    ColorGrid target(8, 2);
    target.assign(&source);
    // The target's 8 by 2 shape is replaced by the source's shape.
    QCOMPARE(target.columns(), 4);
    QCOMPARE(target.rows(), 5);
    QVERIFY(target == source);

    // The copy is its own: changing it leaves the source alone.
    target.setCell(1, 1, StoredColor(0x123456));
    QCOMPARE(StoredColor(source.cell(1, 1)), StoredColor(0x101));

    // Assigning a grid to itself must keep the edited value, not clear or reset it.
    target.assign(&target);
    QCOMPARE(StoredColor(target.cell(1, 1)), StoredColor(0x123456));
}

void TestColorGrid::assignRefusesOtherSources_data()
{
    QTest::addColumn<bool>("useTimer");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << false << "Cannot assign a nil to a TColorArrayClass";
    QTest::newRow("another class") << true << "Cannot assign a QTimer to a TColorArrayClass";
}

void TestColorGrid::assignRefusesOtherSources()
{
    QFETCH(bool, useTimer);
    QFETCH(QString, message);

    QTimer timer;
    ColorGrid target(4, 5);
    fillNumbered(target);
    try {
        // Both a null source and a QObject that is not a grid must throw std::invalid_argument,
        // whose message names the source's class or nil.
        target.assign(useTimer ? &timer : nullptr);
        QFAIL("no error raised");
    } catch (const std::invalid_argument &error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
    // A refused assign leaves the target's shape and cells untouched.
    QCOMPARE(target.columns(), 4);
    QCOMPARE(StoredColor(target.cell(4, 5)), StoredColor(0x405));
}

void TestColorGrid::writeSavedColors_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("expected");

    // As the row names state, each dimension takes one byte up to 127 and two bytes from 128.
    QTest::newRow("empty") << 0 << 0 << QByteArray::fromHex("02000200");
    QTest::newRow("one cell") << 1 << 1
                              << QByteArray::fromHex("02010201"
                                                     "01010000");
    QTest::newRow("column by column") << 2 << 2
                                      << QByteArray::fromHex("02020202"
                                                             "01010000"
                                                             "02010000"
                                                             "01020000"
                                                             "02020000");
    QTest::newRow("127 still takes one byte") << 127 << 0
                                              << QByteArray::fromHex("027f"
                                                                     "0200");
    QTest::newRow("128 takes two bytes") << 128 << 0
                                         << QByteArray::fromHex("038000"
                                                                "0200");
    QTest::newRow("200 takes two bytes") << 0 << 200
                                         << QByteArray::fromHex("0200"
                                                                "03c800");
}

void TestColorGrid::writeSavedColors()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QByteArray, expected);

    ColorGrid array(columns, rows);
    fillNumbered(array);
    const QByteArray bytes = savedColors(array);
    // When there are more than four cells, the expected bytes cover only the start of the stream,
    // so only that prefix is compared; smaller grids must match byte for byte.
    if (columns * rows > 4)
        QCOMPARE(bytes.left(expected.size()), expected);
    else
        QCOMPARE(bytes.toHex(), expected.toHex());
}

void TestColorGrid::readSavedColors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<uint>>("cells"); // column by column

    // The rows cover each accepted tag width, refused tags, truncated input and out-of-range
    // dimensions. The columns and rows fields give the shape expected afterwards; it stays 4 by 5
    // where reading fails before any dimension is stored.
    QTest::newRow("one-byte tags") << QByteArray::fromHex("02010202"
                                                          "ff000000"
                                                          "00ff0000")
                                   << QString() << 1 << 2 << QList<uint>{0xFF, 0xFF00};
    QTest::newRow("two-byte tags") << QByteArray::fromHex("03010003010078563412") << QString() << 1
                                   << 1 << QList<uint>{0x12345678};
    QTest::newRow("four-byte tags") << QByteArray::fromHex("040100000004010000000a0b0c0d")
                                    << QString() << 1 << 1 << QList<uint>{0x0D0C0B0A};
    QTest::newRow("empty array") << QByteArray::fromHex("02000200") << QString() << 0 << 0
                                 << QList<uint>{};
    QTest::newRow("unknown tag for the columns")
        << QByteArray::fromHex("050100") << "Invalid property value" << 4 << 5 << QList<uint>{};
    // The column count is stored as soon as it is read, so a bad rows tag leaves 2 columns with
    // the old 5 rows.
    QTest::newRow("unknown tag for the rows keeps the new column count")
        << QByteArray::fromHex("0202"
                               "0602")
        << "Invalid property value" << 2 << 5 << QList<uint>{};
    QTest::newRow("nothing at all")
        << QByteArray() << "Stream read error" << 4 << 5 << QList<uint>{};
    QTest::newRow("tag without its value")
        << QByteArray::fromHex("03") << "Stream read error" << 4 << 5 << QList<uint>{};
    // Input ends inside the second colour. The grid is already 1 by 2, the first colour is kept,
    // and the second cell reads 0 instead of its numbered value.
    QTest::newRow("colours cut short keep what was read")
        << QByteArray::fromHex("02010202"
                               "11223300"
                               "4455")
        << "Stream read error" << 1 << 2 << QList<uint>{0x332211, 0};
    QTest::newRow("negative columns")
        << QByteArray::fromHex("02ff0201") << "Invalid property value" << 4 << 5 << QList<uint>{};
    QTest::newRow("absurd rows") << QByteArray::fromHex("0201"
                                                        "04ffffff7f")
                                 << "Invalid property value" << 1 << 5 << QList<uint>{};
    QTest::newRow("most negative rows") << QByteArray::fromHex("0201"
                                                               "0400000080")
                                        << "Invalid property value" << 1 << 5 << QList<uint>{};
    QTest::newRow("columns just above the bound")
        << QByteArray::fromHex("030104"
                               "0200")
        << "Invalid property value" << 4 << 5 << QList<uint>{};
}

void TestColorGrid::readSavedColors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QList<uint>, cells);

    // The grid starts as a numbered 4 by 5 grid, so a row that expects 4 and 5 shows the read
    // applied nothing to the shape.
    ColorGrid array(4, 5);
    fillNumbered(array);
    QCOMPARE(readInto(array, bytes), error);
    QCOMPARE(array.columns(), columns);
    QCOMPARE(array.rows(), rows);
    int i = 0;
    // The loop stops at whichever runs out first, the expected list or the grid; error rows with
    // an empty list check only the shape.
    for (int col = 1; col <= columns && i < cells.size(); ++col)
        for (int row = 1; row <= rows && i < cells.size(); ++row)
            QCOMPARE(StoredColor(array.cell(col, row)), StoredColor(cells[i++]));
}

void TestColorGrid::roundTripIntoAnotherShape()
{
    ColorGrid source(4, 5);
    fillPaletteColors(source);
    const QByteArray bytes = savedColors(source);
    // The stream is 4 header bytes plus 20 cells times 4 bytes, which is 84.
    QCOMPARE(bytes.size(), 4 + 80);
    // The first saved colour, ffffff00, matches the first entry of the default table below.
    QCOMPARE(bytes.left(12).toHex(), QByteArray("02040205ffffff00ff000000"));

    // The target starts at 8 by 2, so equality shows that reading takes its shape from the stream.
    ColorGrid target(8, 2);
    QCOMPARE(readInto(target, bytes), QString());
    QVERIFY(target == source);
}

void TestColorGrid::paletteColors_data()
{
    QTest::addColumn<int>("displayColors");
    QTest::addColumn<QList<DisplayPen>>("pens");
    QTest::addColumn<QList<uint>>("expected"); // column by column

    // A pen flagged false is inserted before pen 3, and the expected list skips it, so unflagged
    // pens are passed over.
    QList<DisplayPen> sixteen;
    for (uint c = 1; c <= 16; ++c) {
        if (c == 3)
            sixteen << DisplayPen{false, StoredColor(0xEEEEEE)};
        sixteen << DisplayPen{true, StoredColor(c)};
    }
    QList<uint> fromPens;
    for (uint c = 1; c <= 16; ++c)
        fromPens << c;
    // Only 16 pens are flagged for 20 cells, so the last four cells stay 0.
    fromPens << 0 << 0 << 0 << 0;
    QTest::newRow("16-colour display takes the solid pens column by column")
        << 16 << sixteen << fromPens;

    QList<DisplayPen> many;
    for (uint c = 1; c <= 30; ++c)
        many << DisplayPen{true, StoredColor(c)};
    QList<uint> first20;
    for (uint c = 1; c <= 20; ++c)
        first20 << c;
    QTest::newRow("16-colour display stops after 20 pens") << 16 << many << first20;

    const QList<uint> defaults = {0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0xBFD7BF,
                                  0x000000, 0x00007F, 0x007F00, 0x7F0000, 0xEFBF9F,
                                  0xBFBFBF, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0xEFF7FF,
                                  0x7F7F7F, 0x007F7F, 0x7F7F00, 0x7F007F, 0x9F9F9F};
    // A 256-colour display ignores the pens and always yields these 20 colours.
    QTest::newRow("any other display gets the default table") << 256 << many << defaults;
}

void TestColorGrid::paletteColors()
{
    QFETCH(int, displayColors);
    QFETCH(QList<DisplayPen>, pens);
    QFETCH(QList<uint>, expected);

    // Starting at 1 by 1 shows that the fill itself reshapes the grid to 4 by 5.
    ColorGrid grid(1, 1);
    // The QList from the data table is converted to the std::vector that fillPaletteColors takes.
    fillPaletteColors(grid, displayColors, std::vector<DisplayPen>(pens.begin(), pens.end()));
    QCOMPARE(grid.columns(), 4);
    QCOMPARE(grid.rows(), 5);
    QList<uint> actual;
    // Cells are read column by column, which matches the order of the expected lists.
    for (int col = 1; col <= 4; ++col)
        for (int row = 1; row <= 5; ++row)
            actual << grid.cell(col, row).value();
    QCOMPARE(actual, expected);
}

QTEST_GUILESS_MAIN(TestColorGrid)
#include "tst_colorgrid.moc"
