/*
 * Implements a colour grid addressed by 1-based column and row, and its "SavedColors" stream form.
 * Cells live in one flat vector, stored row by row. Every cell read and write goes through
 * indexOf, which throws for any address outside the grid. Every dimension, whether from code or
 * from a stream, passes checkedDimension before reshape allocates. Saving writes both counts as
 * tagged integers, then each cell as four little-endian bytes, column by column. Reading follows
 * the same order and throws ColorGridStreamError on a short read or an unknown tag.
 */
#include "colorbutton/colorgrid.h"

#include <QIODevice>
#include <QtEndian>
#include <array>

namespace {

const char *const invalidPropertyValue = "Invalid property value";

enum ValueTag : char
{
    tagInt8 = 0x02,
    tagInt16 = 0x03,
    tagInt32 = 0x04,
};

void readExactly(QIODevice &stream, char *data, qint64 size)
{
    if (stream.read(data, size) != size)
        throw ColorGridStreamError("Stream read error");
}

void writeExactly(QIODevice &stream, const char *data, qint64 size)
{
    if (stream.write(data, size) != size)
        throw ColorGridStreamError("Stream write error");
}

// A signed integer in the smallest tagged form that holds it.
void writeTaggedInteger(QIODevice &stream, qint32 value)
{
    std::array<char, 5> bytes{};
    qint64 size = 0;
    // For example, 200 lies outside -128..127 but inside the 16-bit range, so it is written as tag
    // 0x03 followed by C8 00, three bytes in all.
    if (value >= -128 && value <= 127) {
        bytes[0] = tagInt8;
        bytes[1] = char(value);
        size = 2;
    } else if (value >= -32768 && value <= 32767) {
        bytes[0] = tagInt16;
        qToLittleEndian(qint16(value), bytes.data() + 1);
        size = 3;
    } else {
        bytes[0] = tagInt32;
        qToLittleEndian(value, bytes.data() + 1);
        size = 5;
    }
    writeExactly(stream, bytes.data(), size);
}

qint32 readTaggedInteger(QIODevice &stream)
{
    char tag = 0;
    readExactly(stream, &tag, 1);
    std::array<char, 4> bytes{};
    switch (tag) {
    case tagInt8:
        readExactly(stream, bytes.data(), 1);
        // The qint8 cast restores the sign, so a byte 0xFF reads as -1 and not 255.
        return qint8(bytes[0]);
    case tagInt16:
        readExactly(stream, bytes.data(), 2);
        return qFromLittleEndian<qint16>(bytes.data());
    case tagInt32:
        readExactly(stream, bytes.data(), 4);
        return qFromLittleEndian<qint32>(bytes.data());
    default:
        // An unknown tag gets the same message as an out-of-range dimension, so callers see one
        // error for malformed data.
        throw ColorGridStreamError(invalidPropertyValue);
    }
}

// Checked before anything is allocated, so a damaged stream cannot ask for a huge block.
int checkedDimension(qint32 value)
{
    if (value < 0 || value > ColorGrid::maxDimension)
        throw ColorGridStreamError(invalidPropertyValue);
    return value;
}

} // namespace

ColorGridIndexError::ColorGridIndexError()
    : std::out_of_range("Array index out of bounds")
{}

ColorGrid::ColorGrid(int columns, int rows, QObject *parent)
    : QObject(parent)
{
    reshape(checkedDimension(columns), checkedDimension(rows));
}

void ColorGrid::reshape(int columns, int rows)
{
    m_columns = columns;
    m_rows = rows;
    // The product is taken in size_t, so even 1024 x 1024 cannot overflow int. Every cell becomes
    // a default-constructed StoredColor.
    m_cells.assign(std::size_t(m_columns) * std::size_t(m_rows), StoredColor());
}

void ColorGrid::setColumns(int columns)
{
    if (columns != m_columns)
        reshape(checkedDimension(columns), m_rows);
}

void ColorGrid::setRows(int rows)
{
    if (rows != m_rows)
        reshape(m_columns, checkedDimension(rows));
}

std::size_t ColorGrid::indexOf(int col, int row) const
{
    if (col < 1 || row < 1 || col > m_columns || row > m_rows)
        throw ColorGridIndexError();
    // For example, in a grid with 4 columns, (col 2, row 3) gives (3-1)*4 + (2-1) = 9.
    return std::size_t(row - 1) * std::size_t(m_columns) + std::size_t(col - 1);
}

StoredColor ColorGrid::cell(int col, int row) const
{
    return m_cells[indexOf(col, row)];
}

void ColorGrid::setCell(int col, int row, StoredColor color)
{
    m_cells[indexOf(col, row)] = color;
}

void ColorGrid::assign(const QObject *source)
{
    // qobject_cast also accepts a subclass of ColorGrid, and gives null for a null source, which
    // the message then names "nil".
    const auto *other = qobject_cast<const ColorGrid *>(source);
    if (!other) {
        const QByteArray sourceName = source ? source->metaObject()->className() : "nil";
        // The message keeps the grid's historic class name, as users have always read it.
        throw std::invalid_argument("Cannot assign a " + sourceName.toStdString() +
                                    " to a TColorArrayClass");
    }
    if (other == this)
        return;
    m_columns = other->m_columns;
    m_rows = other->m_rows;
    m_cells = other->m_cells;
}

void ColorGrid::writeSavedColors(QIODevice &stream) const
{
    writeTaggedInteger(stream, m_columns);
    writeTaggedInteger(stream, m_rows);
    // Columns form the outer loop, so cells go out column by column even though m_cells holds them
    // row by row. readSavedColors must keep the same loop order.
    for (int col = 1; col <= m_columns; ++col) {
        for (int row = 1; row <= m_rows; ++row) {
            std::array<char, 4> bytes{};
            qToLittleEndian(cell(col, row).value(), bytes.data());
            writeExactly(stream, bytes.data(), qint64(bytes.size()));
        }
    }
}

void ColorGrid::readSavedColors(QIODevice &stream)
{
    // setColumns and setRows reshape only when the count differs, so a stream of the grid's own
    // shape keeps the old cells until they are overwritten. On a short read, the cells read so far
    // keep their new values.
    setColumns(checkedDimension(readTaggedInteger(stream)));
    setRows(checkedDimension(readTaggedInteger(stream)));
    for (int col = 1; col <= m_columns; ++col) {
        for (int row = 1; row <= m_rows; ++row) {
            std::array<char, 4> bytes{};
            readExactly(stream, bytes.data(), qint64(bytes.size()));
            setCell(col, row, StoredColor(qFromLittleEndian<std::uint32_t>(bytes.data())));
        }
    }
}
