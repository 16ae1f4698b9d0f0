#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// Where the characters of UTF-8 text end: the extended grapheme clusters of Unicode's text
/// segmentation rules (UAX #29) with ICU's joining of Indic conjuncts, as ICU's character break
/// iterator finds them, except that CR and LF are always characters of their own, as they always
/// were for 8-bit text.
///
/// Each code point is looked up in a table of the classes the rules tell apart, built once from
/// ICU's character properties, and the rules run as a small state machine over those classes:
/// one lookup and one step a code point, where the break iterator costs several times that.
///
/// The text should be valid UTF-8 (an ill-formed sequence is taken as a character of its own
/// class "other") and must outlive the object. It is not copied, so text of any length costs no
/// memory beyond a few bytes here.
class CharacterBreaks
{
public:
    explicit CharacterBreaks(std::string_view utf8);

    /// Writes the byte offsets where the next characters end into ends, at most capacity of
    /// them, and returns how many it wrote; 0 once the text is used up.
    size_t next(size_t *ends, size_t capacity);

private:
    std::string_view m_text;
    size_t m_position = 0;    // where the next code point begins
    std::uint8_t m_state = 0; // what the rules know of the code points before it
    bool m_finished = false;  // the end of the text was handed out
};
