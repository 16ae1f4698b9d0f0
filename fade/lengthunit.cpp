#include "fade/lengthunit.h"

#include "fade/hexdigit.h"

#include <QLatin1StringView>
#include <array>

namespace {

constexpr std::array<const char *, 5> unitNames = {"code-points", "utf16-units", "bytes",
                                                   "expanded-hex", "visible"};

bool startsCodePoint(unsigned char b)
{
    return (b & 0xC0) != 0x80;
}

} // namespace

const char *lengthUnitName(LengthUnit unit)
{
    return unitNames[size_t(unit)];
}

std::optional<LengthUnit> lengthUnitFromName(QStringView name)
{
    for (size_t i = 0; i < unitNames.size(); ++i) {
        if (name == QLatin1StringView(unitNames[i]))
            return LengthUnit(i);
    }
    return std::nullopt;
}

void LengthCounter::add(const char *data, size_t size)
{
    switch (m_unit) {
    case LengthUnit::CodePoints:
        for (size_t i = 0; i < size; ++i)
            m_length += startsCodePoint(static_cast<unsigned char>(data[i]));
        break;
    case LengthUnit::Utf16Units:
        // A four-byte sequence is a surrogate pair.
        for (size_t i = 0; i < size; ++i) {
            const auto b = static_cast<unsigned char>(data[i]);
            m_length += startsCodePoint(b) + (b >= 0xF0);
        }
        break;
    case LengthUnit::Bytes:
        m_length += qint64(size);
        break;
    case LengthUnit::ExpandedHex:
        // m_state: 1 after &, 2 after &#, 3 to 7 after its hex digits; the eighth character
        // completes the code, which grows from 8 to 14.
        for (size_t i = 0; i < size; ++i) {
            const char c = data[i];
            m_length += startsCodePoint(static_cast<unsigned char>(c));
            if (c == '&') {
                m_state = 1;
            } else if (m_state == 1 && c == '#') {
                m_state = 2;
            } else if (m_state >= 2 && hexDigitValue(QLatin1Char(c)) >= 0) {
                if (++m_state == 8) {
                    m_length += 6;
                    m_state = 0;
                }
            } else {
                m_state = 0;
            }
        }
        break;
    case LengthUnit::Visible:
        // § is C2 A7 in UTF-8; it and the letter after it show as nothing. m_state: 1 after C2,
        // 2 after §, 3 inside the letter.
        for (size_t i = 0; i < size; ++i) {
            const auto b = static_cast<unsigned char>(data[i]);
            if (m_state == 3 && !startsCodePoint(b))
                continue;
            if (m_state == 3)
                m_state = 0;
            if (m_state == 2) {
                m_state = 3;
            } else if (m_state == 1) {
                m_state = b == 0xA7 ? 2 : 0;
                m_length += m_state == 0; // C2 began some other character
            } else if (b == 0xC2) {
                m_state = 1;
            } else {
                m_length += startsCodePoint(b);
            }
        }
        break;
    }
}

long long lengthIn(LengthUnit unit, std::string_view utf8)
{
    LengthCounter counter(unit);
    counter.add(utf8.data(), utf8.size());
    return counter.length();
}
