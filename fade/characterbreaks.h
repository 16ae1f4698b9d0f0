#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

/// Where the characters of UTF-8 text end: the extended grapheme clusters of Unicode's text
/// segmentation rules (UAX #29), as ICU's character break iterator finds them, except that CR and
/// LF are always characters of their own, as they always were for 8-bit text.
///
/// The text must be valid UTF-8 and outlive the object. It is not copied, so text of any length
/// costs no memory beyond a few bytes here.
class CharacterBreaks
{
public:
    /// Longer text is cut in windows of this many bytes at most (the break iterator counts in 32
    /// bits); a window ends at the last character boundary inside it.
    static constexpr size_t defaultWindow = size_t(1) << 30;

    explicit CharacterBreaks(std::string_view utf8, size_t window = defaultWindow);
    ~CharacterBreaks();
    CharacterBreaks(const CharacterBreaks &) = delete;
    CharacterBreaks &operator=(const CharacterBreaks &) = delete;

    /// Writes the byte offsets where the next characters end into ends, at most capacity of
    /// them, and returns how many it wrote; 0 once the text is used up.
    size_t next(size_t *ends, size_t capacity);

private:
    struct Iterator;

    void startWindow();

    std::string_view m_text;
    size_t m_window;
    size_t m_windowStart = 0;
    size_t m_windowEnd = 0;
    size_t m_last = 0; // the end of the last character handed out
    std::unique_ptr<Iterator> m_iterator;
};
