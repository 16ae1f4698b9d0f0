#include "fade/characterbreaks.h"

#include <QtGlobal>
#include <algorithm>
#include <stdexcept>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

namespace {

// Making a break iterator reads ICU's rules; each thread keeps one to lend out, and a second
// user at the same time gets a clone.
std::unique_ptr<icu::BreakIterator> lendIterator(std::unique_ptr<icu::BreakIterator> &spare)
{
    if (spare)
        return std::move(spare);
    static const std::unique_ptr<icu::BreakIterator> prototype = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> iterator(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            iterator.reset();
        return iterator;
    }();
    if (!prototype)
        throw std::runtime_error("the Unicode segmentation rules are not available");
    return std::unique_ptr<icu::BreakIterator>(prototype->clone());
}

thread_local std::unique_ptr<icu::BreakIterator> spareIterator;

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

struct CharacterBreaks::Iterator
{
    Iterator()
        : breaks(lendIterator(spareIterator))
    {}
    ~Iterator()
    {
        utext_close(&text);
        if (!spareIterator)
            spareIterator = std::move(breaks);
    }
    Iterator(const Iterator &) = delete;
    Iterator &operator=(const Iterator &) = delete;

    std::unique_ptr<icu::BreakIterator> breaks;
    UText text = UTEXT_INITIALIZER;
};

CharacterBreaks::CharacterBreaks(std::string_view utf8, size_t window)
    : m_text(utf8)
    , m_window(std::max<size_t>(window, 4))
{}

CharacterBreaks::~CharacterBreaks() = default;

void CharacterBreaks::startWindow()
{
    if (!m_iterator)
        m_iterator = std::make_unique<Iterator>();
    m_windowStart = m_last;
    size_t end = m_text.size();
    if (end - m_windowStart > m_window) {
        end = m_windowStart + m_window;
        while (end > m_windowStart + 1 && isContinuationByte(m_text[end]))
            --end;
    }
    m_windowEnd = end;
    UErrorCode status = U_ZERO_ERROR;
    utext_openUTF8(&m_iterator->text, m_text.data() + m_windowStart,
                   std::int64_t(m_windowEnd - m_windowStart), &status);
    m_iterator->breaks->setText(&m_iterator->text, status);
    if (U_FAILURE(status))
        throw std::runtime_error("the Unicode segmentation rules failed on this text");
}

size_t CharacterBreaks::next(size_t *ends, size_t capacity)
{
    Q_ASSERT(capacity >= 2);
    size_t n = 0;
    // Room for two: CR LF, one character to the rules, comes out as two.
    while (n + 2 <= capacity && m_last < m_text.size()) {
        if (!m_iterator || m_last == m_windowEnd)
            startWindow();
        const std::int32_t found = m_iterator->breaks->next();
        size_t end =
            found == icu::BreakIterator::DONE ? m_windowEnd : m_windowStart + size_t(found);
        if (end == m_windowEnd && end < m_text.size() && m_last > m_windowStart) {
            // The window's last character may go on past it: look again from where it begins.
            startWindow();
            continue;
        }
        if (end - m_last == 2 && m_text[m_last] == '\r' && m_text[m_last + 1] == '\n')
            ends[n++] = m_last + 1;
        ends[n++] = end;
        m_last = end;
    }
    return n;
}
