#pragma once

#include "fade/chunkwriter.h"
#include "fade/fadewriter.h"
#include "fade/lengthunit.h"

#include <QtGlobal>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Fits the fade of a line into a length limit, as chat boxes and signs have: at most maxLength
/// of output, markup included, counted as the place counts it (see LengthUnit).
///
/// A fade that fits is written as it is. One that does not is given fewer colours: runs of
/// characters share one colour, and of the outputs that fit, the one written is the smoothest:
/// the largest difference between a character's colour and its colour in the full fade
/// (OKLab's Euclidean ΔE) is as small as the limit allows. For a given largest difference the
/// fewest runs are found greedily, each as long as one colour of the fade stays within it of
/// all its characters; since each run costs a colour code, a binary search on the difference
/// finds the smallest whose output fits.
class LineFitter
{
public:
    /// writer writes the fade; its options are kept, merging comes on where runs share a colour.
    LineFitter(const FadeWriter &writer, qsizetype maxLength,
               LengthUnit unit = LengthUnit::CodePoints);

    struct Fit
    {
        bool fits = false;            ///< false: not even one colour fits; nothing was written
        qsizetype length = 0;         ///< the output's length in the unit
        qsizetype neededLength = 0;   ///< when it does not fit: the shortest output's length
        qsizetype colors = 0;         ///< runs of one colour in the output
        double largestDifference = 0; ///< ΔE from the full fade, 0 when it fits whole
    };

    /// Writes the fitted fade of one line of valid UTF-8 text to out, as FadeWriter::writeLine
    /// would write it, or with part, as writeLinePart (count and first) would.
    /// With written, it is given the characters as written, in their fitted colours.
    Fit writeLine(std::string_view utf8, ChunkWriter &out,
                  std::optional<std::pair<qsizetype, qsizetype>> part = std::nullopt,
                  WrittenCharacters *written = nullptr) const;

private:
    // Characters in a row that share one colour of the full fade.
    struct FadeRun
    {
        qsizetype end; // one past its last character
        RgbColor color;
        std::array<double, 3> lab;
        double along; // colour change from the first character up to this run
    };
    using ColorRun = FadeWriter::ColorRun;
    struct Trial
    {
        std::vector<ColorRun> runs;
        qsizetype length;
        double difference;
        qsizetype colors;
    };
    // The output with the fewest runs whose colours each lie within limit of the full fade.
    Trial tryDifference(std::string_view utf8, double limit) const;
    // The output with every character in the colour of character color.
    Trial oneColor(std::string_view utf8, qsizetype color, double difference) const;
    // Measures the output of a trial's runs.
    void measure(std::string_view utf8, Trial &trial) const;
    // The largest difference of characters from .. to - 1 from the colour nearest them all,
    // that colour's character in color; the search may stop once past limit.
    double runDifference(qsizetype from, qsizetype to, qsizetype &color, double limit) const;
    // The fade run that character k is in.
    size_t runOf(qsizetype k) const;

    const FadeWriter &m_writer;
    qsizetype m_maxLength;
    LengthUnit m_unit;
    // The line's full fade, run by run: a fade over many characters has long runs of one
    // colour, and a run's farthest colour is the same for all of it.
    mutable std::vector<FadeRun> m_runs;
};
