#pragma once

#include "settings/storedcolor.h"

#include <QObject>
#include <stdexcept>
#include <vector>

class QIODevice;

/// Raised for a cell address outside the array. The message is always "Array index out of
/// bounds".
class ColorGridIndexError : public std::out_of_range
{
public:
    ColorGridIndexError();
};

/// Raised when a "SavedColors" value cannot be read ("Invalid property value", "Stream read
/// error") or a dimension is out of range.
class ColorGridStreamError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A grid of colours addressed by a 1-based column and row, kept by the colour button and its
/// palette window. Arrays are never shared: owners copy contents with Assign().
///
/// Its stored form, the "SavedColors" value, is the column count and the row count as tagged
/// integers, then every colour as 4 little-endian bytes, column by column.
class ColorGrid : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int rows READ rows WRITE setRows)

public:
    /// The largest column or row count accepted, from code or from a stream. The program's
    /// grids are 4 x 5 and 8 x 2; the bound keeps a damaged stream from asking for gigabytes.
    static constexpr int maxDimension = 1024;

    /// A columns x rows array with every cell 0 (black). Throws ColorGridStreamError ("Invalid
    /// property value") for a dimension below 0 or above maxDimension.
    ColorGrid(int columns, int rows, QObject *parent = nullptr);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    /// A new column count drops every cell (all become 0); the same count keeps them.
    void setColumns(int columns);
    /// A new row count drops every cell (all become 0); the same count keeps them.
    void setRows(int rows);

    /// The cell at (col, row), both 1-based. Throws ColorGridIndexError outside the grid.
    StoredColor cell(int col, int row) const;
    /// Stores the cell at (col, row). Throws ColorGridIndexError outside the grid and then
    /// changes nothing.
    void setCell(int col, int row, StoredColor color);

    /// Copies the dimensions and every cell of source. Anything that is not a ColorGrid,
    /// or none, is refused with "Cannot assign a <class> to a ColorGrid"
    /// (std::invalid_argument).
    void assign(const QObject *source);

    /// Writes the "SavedColors" value.
    void writeSavedColors(QIODevice &stream) const;
    /// Reads a "SavedColors" value. Throws ColorGridStreamError with "Invalid property value"
    /// for an unknown tag or a dimension out of range, and "Stream read error" when the stream
    /// ends early; the array then keeps what was read up to that point.
    void readSavedColors(QIODevice &stream);

    friend bool operator==(const ColorGrid &a, const ColorGrid &b)
    {
        return a.m_columns == b.m_columns && a.m_rows == b.m_rows && a.m_cells == b.m_cells;
    }

private:
    // The cell's place in m_cells; throws ColorGridIndexError outside the grid.
    std::size_t indexOf(int col, int row) const;
    // Drops every cell; the dimensions are checked by the caller.
    void reshape(int columns, int rows);

    int m_columns = 0;
    int m_rows = 0;
    std::vector<StoredColor> m_cells; // row by row, the column running fastest
};
