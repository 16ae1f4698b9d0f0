#pragma once

#include "fade/markupreading.h"
#include "fade/rgbcolor.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// How the text read so far is coloured and decorated, as one of the reader's forms sets it.
struct TextStyle
{
    RgbColor color = RgbColor::fromRgb(0);
    bool colored = false;
    /// A gradient or rainbow that colours the text instead, as an index of StyledText's regions.
    std::int32_t region = -1;
    Decorations decorations = 0;

    friend bool operator==(const TextStyle &, const TextStyle &) = default;

    TextStyle withColor(RgbColor c) const
    {
        TextStyle s = *this;
        s.color = c;
        s.colored = true;
        s.region = -1;
        return s;
    }
};

/// A stretch of the text that a gradient or a rainbow colours, counted in characters once the
/// whole text is known: the server spreads the colours over the characters inside the tag.
struct ColorRegion
{
    size_t begin = 0; ///< bytes of the text
    size_t end = 0;
    std::vector<RgbColor> colors; ///< the gradient's; empty for a rainbow
    double phase = 0;
    bool reversed = false; ///< a rainbow's direction
};

/// The text a reader builds: pieces of UTF-8 text, each with the style it was read in, and notes
/// of what could not be read. finish() cuts it into characters and gives each its colour.
///
/// The text never holds an escape (ESC or a C1 control) that could act on a terminal: each is
/// replaced by a visible stand-in, with a note.
class StyledText
{
public:
    /// Makes room for the text and runs read from markup of this many bytes, so that a long line
    /// is not copied again and again as it grows.
    void reserveFor(size_t markupBytes);
    /// Appends valid UTF-8 text.
    void append(std::string_view utf8, const TextStyle &style, size_t offset);
    /// Appends one code point; a surrogate or one past U+10FFFF stands as U+FFFD.
    void appendCodePoint(char32_t code, const TextStyle &style, size_t offset);
    void note(size_t offset, std::string message);
    size_t size() const { return m_text.size(); }

    /// Starts a region at the current end of the text; returns its index.
    std::int32_t openRegion(ColorRegion region);
    /// Ends a region at the current end of the text.
    void closeRegion(std::int32_t index);

    MarkupReading finish(ReadForm form);

private:
    struct Run
    {
        size_t begin;
        TextStyle style;
    };
    // Appends the text, escapes made visible.
    void appendText(std::string_view utf8, size_t offset);
    // Each code point of text just appended as a character of its own.
    void appendCharacters(size_t begin, const TextStyle &style);
    // Text that needs the segmentation rules: the characters so far become runs of their
    // styles, and the text is cut whole at the end.
    void switchToRuns();
    // The colours of the characters in a gradient or a rainbow, found once the text is whole.
    void colorRegions(MarkupReading &reading, const std::vector<std::int32_t> &regionOf);

    std::string m_text;
    // While the text holds nothing at or above U+0300 its characters are its code points, and
    // each one's colour and decorations go straight into m_reading; else runs of styles are kept
    // and cut into characters by finish().
    bool m_perCodePoint = true;
    std::vector<Run> m_runs;
    std::vector<std::int32_t> m_regionOf; // each character's region, once there is one
    std::vector<ColorRegion> m_regions;
    MarkupReading m_reading;
};
