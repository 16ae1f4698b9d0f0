#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

/// The lines of UTF-8 input, read in two passes so that nothing is written for input that turns
/// out to be bad, yet the input never has to be held whole: the first pass checks every byte and
/// notes the longest line; the second hands the lines out one at a time. Input is kept in memory
/// as it is checked while it is no larger than the second pass would hold anyway (its longest
/// line and a block), or, from a pipe, while it is small; then the second pass reads nothing
/// again. Beyond that a file is simply read again, and a pipe is set aside in a temporary file.
///
/// Lines split at LF; one CR before the LF is dropped, as is a byte-order mark at the start; a
/// final LF starts no further line.
class LineReader
{
public:
    explicit LineReader(std::FILE *input);
    ~LineReader();
    LineReader(const LineReader &) = delete;
    LineReader &operator=(const LineReader &) = delete;

    enum class Check
    {
        Valid,
        NotUtf8,   ///< see firstBadLine()
        ReadError, ///< see error()
    };

    /// The first pass: reads the whole input and checks that it is UTF-8. With a line
    /// counter, each line that the second pass will hand out is given to it as well, in order
    /// (the longest held whole meanwhile, as the second pass holds it).
    Check check(const std::function<void(std::string_view)> &lineCounter = {});
    /// The 1-based line where invalid UTF-8 was found.
    long long firstBadLine() const { return m_badLine; }
    /// The errno of a failed read.
    int error() const { return m_error; }

    /// The second pass, after a valid check(): the next line, valid until the next call; false
    /// at the end of the input, on a read error (then error() is set) or when the input is no
    /// longer what was checked (then changed() is set).
    bool nextLine(std::string_view &line);
    /// Whether the second pass found the input other than checked: another size, a line longer
    /// than the longest checked, or bytes that are not UTF-8. The line where this showed, and
    /// everything after it, is never handed out.
    bool changed() const { return m_changed; }
    /// What ended the last line handed out: "\n", "\r\n", a lone "\r" at the very end, or
    /// nothing for a last line without an end.
    std::string_view ending() const { return m_ending; }
    /// Whether a byte-order mark at the start was dropped.
    bool droppedByteOrderMark() const { return m_droppedMark; }

private:
    bool spool(const char *data, size_t size);
    // Room for more bytes at the end of what is held.
    char *holdRoom(size_t size);
    void dropHeld();
    size_t readMore(char *into, size_t room);
    // One read of a terminal: what the user has ended with Enter or Ctrl-D, 0 at the end.
    size_t readTerminal(char *into, size_t room);

    std::FILE *m_input;
    std::FILE *m_spoolFile = nullptr;
    // The input as checked, while it is kept in memory.
    std::unique_ptr<char, void (*)(void *)> m_held{nullptr, std::free};
    size_t m_heldSize = 0;
    size_t m_heldCapacity = 0;
    bool m_holding = true;
    long m_start = -1; // where a seekable input began
    unsigned long long m_total = 0;
    unsigned long long m_left = 0;
    size_t m_longestLine = 0;
    long long m_badLine = 0;
    int m_error = 0;
    bool m_changed = false;
    bool m_droppedMark = false;
    std::string_view m_ending = "";

    std::unique_ptr<char[]> m_buffer;
    size_t m_capacity = 0;
    size_t m_pos = 0;
    size_t m_end = 0;
};
