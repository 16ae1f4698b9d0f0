#pragma once

#include <QStringView>
#include <cstddef>
#include <optional>
#include <string_view>

/// How a place counts the length of what is pasted into it.
enum class LengthUnit
{
    CodePoints, ///< Unicode code points, as most chat boxes and forums count
    Utf16Units, ///< UTF-16 code units: a character beyond U+FFFF counts twice (Java strings)
    Bytes,      ///< bytes of UTF-8, as IRC lines and mail sizes are counted
    ExpandedHex, ///< code points, each &#RRGGBB counted as the 14 of the §x§R§R§G§G§B§B it becomes
    Visible, ///< code points less the § codes, which show as nothing
};

/// The command-line name of a unit ("code-points", ...).
const char *lengthUnitName(LengthUnit unit);
/// The unit a name stands for, or none.
std::optional<LengthUnit> lengthUnitFromName(QStringView name);

/// Counts UTF-8 text in one unit, piece by piece: a code may be split between two pieces.
class LengthCounter
{
public:
    explicit LengthCounter(LengthUnit unit = LengthUnit::CodePoints)
        : m_unit(unit)
    {}

    void add(const char *data, size_t size);
    long long length() const { return m_length; }

private:
    LengthUnit m_unit;
    long long m_length = 0;
    int m_state = 0; // how far into a code that counts its own way
};

/// The length of valid UTF-8 text in a unit.
long long lengthIn(LengthUnit unit, std::string_view utf8);
