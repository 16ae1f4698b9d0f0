#include "cli/linereader.h"

#include "fade/largepages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t blockSize = 64 * 1024;
// A piped input larger than this goes to a temporary file rather than into memory.
constexpr size_t spoolInMemory = 8 * 1024 * 1024;
// Input held beyond this goes into a block of huge pages, at least this large.
constexpr size_t largeHold = 2 * 1024 * 1024;
constexpr size_t largeReserve = 64 * 1024 * 1024;

// Where a check of UTF-8 stands between blocks: continuation bytes still due, and the range the
// next one must fall in (narrower after some leads, against overlong forms, surrogates and code
// points beyond U+10FFFF).
struct Utf8State
{
    int need = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

// What a lead byte asks of the rest of its sequence: how many continuation bytes, and the range
// of the first one; no bytes for a byte that cannot start a sequence.
constexpr std::array<Utf8State, 256> leadBytes = [] {
    std::array<Utf8State, 256> leads{};
    for (int b = 0xC2; b <= 0xDF; ++b)
        leads[b] = {1, 0x80, 0xBF};
    for (int b = 0xE0; b <= 0xEF; ++b)
        leads[b] = {2, 0x80, 0xBF};
    leads[0xE0].low = 0xA0;
    leads[0xED].high = 0x9F;
    for (int b = 0xF0; b <= 0xF4; ++b)
        leads[b] = {3, 0x80, 0xBF};
    leads[0xF0].low = 0x90;
    leads[0xF4].high = 0x8F;
    return leads;
}();

bool continueSequence(Utf8State &s, const unsigned char *&p, const unsigned char *end)
{
    for (; s.need > 0 && p < end; --s.need) {
        const unsigned char b = *p++;
        if (b < s.low || b > s.high)
            return false;
        s.low = 0x80;
        s.high = 0xBF;
    }
    return true;
}

bool checkUtf8(Utf8State &s, const unsigned char *p, const unsigned char *end)
{
    if (!continueSequence(s, p, end))
        return false;
    while (p < end) {
        if (*p < 0x80) {
            // Plain ASCII is passed eight bytes at a time, once a run of it has begun.
            ++p;
            while (end - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, sizeof word);
                if (word & 0x8080808080808080ULL)
                    break;
                p += 8;
            }
            continue;
        }
        const Utf8State lead = leadBytes[*p++];
        if (lead.need == 0)
            return false;
        if (end - p < lead.need) {
            // The sequence goes on in the next block.
            s = lead;
            return continueSequence(s, p, end);
        }
        if (p[0] < lead.low || p[0] > lead.high)
            return false;
        for (int i = 1; i < lead.need; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += lead.need;
    }
    return true;
}

// A line alone is UTF-8 when the input was: the check allows no sequence across a line end.
bool isUtf8(std::string_view line)
{
    Utf8State state;
    const auto *p = reinterpret_cast<const unsigned char *>(line.data());
    return checkUtf8(state, p, p + line.size()) && state.need == 0;
}

} // namespace

LineReader::LineReader(std::FILE *input)
    : m_input(input)
{}

LineReader::~LineReader()
{
    if (m_spoolFile)
        std::fclose(m_spoolFile);
}

char *LineReader::holdRoom(size_t size)
{
    if (m_heldCapacity - m_heldSize < size) {
        size_t capacity = std::max(m_heldCapacity * 2, m_heldSize + size);
        if (capacity < largeHold) {
            // Doubled; a small block is moved by the allocator.
            void *grown = m_held ? std::realloc(m_held.get(), capacity) : allocateLarge(capacity);
            if (!grown)
                throw std::bad_alloc();
            (void)m_held.release();
            m_held.reset(static_cast<char *>(grown));
        } else {
            // A long piped line is scanned twice and then read character by character: on the
            // small pages realloc would leave it on, each pass misses the TLB every 4 KiB, and
            // on a virtual machine that costs more than one copy into huge pages. Room reserved
            // and never written costs nothing; a file's known size is reserved as it is.
            if (m_held)
                capacity = std::max(capacity, largeReserve);
            void *grown = allocateLarge(capacity);
            if (!grown)
                throw std::bad_alloc();
            if (m_heldSize > 0)
                std::memcpy(grown, m_held.get(), m_heldSize);
            m_held.reset(static_cast<char *>(grown));
        }
        m_heldCapacity = capacity;
    }
    return m_held.get() + m_heldSize;
}

void LineReader::dropHeld()
{
    m_held.reset();
    m_heldSize = m_heldCapacity = 0;
    m_holding = false;
}

bool LineReader::spool(const char *data, size_t size)
{
    if (std::fwrite(data, 1, size, m_spoolFile) != size) {
        m_error = errno;
        return false;
    }
    return true;
}

LineReader::Check LineReader::check(const std::function<void(std::string_view)> &lineCounter)
{
    m_start = std::ftell(m_input);
    const bool seekable = m_start >= 0 && std::fseek(m_input, m_start, SEEK_SET) == 0;
    if (!seekable)
        m_start = -1;

    // A file's size, known ahead, is room reserved once: pages never written cost nothing.
    struct stat status;
    if (seekable && ::fstat(fileno(m_input), &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size > m_start)
        holdRoom(size_t(status.st_size - m_start) + blockSize);
    // Without a temporary file a pipe stays in memory: slower to run out of, not wrong.
    bool memoryOnly = false;
    const std::unique_ptr<char[]> block(new char[blockSize]);
    Utf8State state;
    long long line = 1;
    size_t lineLength = 0;
    // A line as the second pass hands it out: a byte-order mark at the start and one CR before
    // the end dropped.
    std::string pending; // the start of a line that runs on past a block
    const auto countLine = [&](std::string_view text) {
        if (!pending.empty()) {
            pending.append(text);
            text = pending;
        }
        if (line == 1 && text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        if (text.ends_with('\r'))
            text.remove_suffix(1);
        lineCounter(text);
        pending.clear();
    };
    // stdio reads on after a terminal's end of input (Ctrl-D) that follows a partial line, so
    // that it takes a second one; a terminal is read as it answers.
    const bool terminal = ::isatty(fileno(m_input)) == 1;
    for (;;) {
        char *into = m_holding ? holdRoom(blockSize) : block.get();
        const size_t got =
            terminal ? readTerminal(into, blockSize) : std::fread(into, 1, blockSize, m_input);
        if (got == 0) {
            if (m_error || std::ferror(m_input)) {
                if (!m_error)
                    m_error = errno;
                return Check::ReadError;
            }
            break;
        }
        if (m_holding)
            m_heldSize += got;
        else if (!seekable && !spool(into, got))
            return Check::ReadError;
        m_total += got;
        const auto *p = reinterpret_cast<const unsigned char *>(into);
        const auto *end = p + got;
        while (p < end) {
            const auto *lf =
                static_cast<const unsigned char *>(std::memchr(p, '\n', size_t(end - p)));
            const auto *segmentEnd = lf ? lf : end;
            if (!checkUtf8(state, p, segmentEnd) || (lf && state.need > 0)) {
                m_badLine = line;
                return Check::NotUtf8;
            }
            lineLength += size_t(segmentEnd - p);
            if (lineCounter) {
                const std::string_view segment(reinterpret_cast<const char *>(p),
                                               size_t(segmentEnd - p));
                if (lf)
                    countLine(segment);
                else
                    pending.append(segment);
            }
            if (!lf)
                break;
            m_longestLine = std::max(m_longestLine, lineLength);
            lineLength = 0;
            ++line;
            p = lf + 1;
        }
        // Held beyond what the second pass would hold anyway: a file is read again, a pipe
        // goes on in a temporary file.
        const size_t longest = std::max(m_longestLine, lineLength) + 1 + blockSize;
        if (m_holding && !memoryOnly &&
            m_heldSize > (seekable ? longest : std::max(longest, spoolInMemory))) {
            if (!seekable) {
                m_spoolFile = std::tmpfile();
                memoryOnly = !m_spoolFile;
                if (m_spoolFile && !spool(m_held.get(), m_heldSize))
                    return Check::ReadError;
            }
            if (!memoryOnly)
                dropHeld();
        }
    }
    if (state.need > 0) {
        m_badLine = line;
        return Check::NotUtf8;
    }
    m_longestLine = std::max(m_longestLine, lineLength);
    // A last line without its LF, as the second pass hands it out: none when empty.
    if (lineCounter && lineLength > 0)
        countLine({});
    std::string().swap(pending);

    // Ready the second pass.
    m_left = m_total;
    if (m_holding) {
        m_end = m_heldSize;
        m_left = 0;
    } else if (seekable) {
        std::clearerr(m_input);
        if (std::fseek(m_input, m_start, SEEK_SET) != 0) {
            m_error = errno;
            return Check::ReadError;
        }
    } else if (m_spoolFile) {
        if (std::fflush(m_spoolFile) != 0 || std::fseek(m_spoolFile, 0, SEEK_SET) != 0) {
            m_error = errno;
            return Check::ReadError;
        }
    }
    if (!m_holding) {
        // Room for the longest line and its LF, with a block to spare, so that a line always
        // fits.
        m_capacity = m_longestLine + 1 + blockSize;
        m_buffer.reset(new char[m_capacity]);
        m_end = readMore(m_buffer.get(), m_capacity);
        if (m_error)
            return Check::ReadError;
    }
    const char *base = m_buffer ? m_buffer.get() : m_held.get();
    if (m_end >= 3 && std::memcmp(base, "\xEF\xBB\xBF", 3) == 0) {
        m_pos = 3;
        m_droppedMark = true;
    }
    return Check::Valid;
}

size_t LineReader::readTerminal(char *into, size_t room)
{
    for (;;) {
        const ssize_t got = ::read(fileno(m_input), into, room);
        if (got >= 0)
            return size_t(got);
        if (errno != EINTR) {
            m_error = errno;
            return 0;
        }
    }
}

size_t LineReader::readMore(char *into, size_t room)
{
    std::FILE *source = m_spoolFile ? m_spoolFile : m_input;
    const size_t want = size_t(std::min<unsigned long long>(room, m_left));
    const size_t got = std::fread(into, 1, want, source);
    m_left -= got;
    if (got < want) {
        if (std::ferror(source))
            m_error = errno;
        else
            m_changed = true; // shrunk since the check
    } else if (m_left == 0) {
        // A file that has grown since the check is no more the input that was checked.
        if (std::fgetc(source) != EOF)
            m_changed = true;
        else if (std::ferror(source))
            m_error = errno;
    }
    return got;
}

bool LineReader::nextLine(std::string_view &line)
{
    for (;;) {
        if (m_changed || m_error)
            return false;
        const char *base = m_buffer ? m_buffer.get() : m_held.get();
        const char *lf =
            m_pos < m_end
                ? static_cast<const char *>(std::memchr(base + m_pos, '\n', m_end - m_pos))
                : nullptr;
        if (lf) {
            line = std::string_view(base + m_pos, size_t(lf - (base + m_pos)));
            m_pos = size_t(lf - base) + 1;
        } else if (m_buffer && m_left > 0) {
            if (m_pos == 0 && m_end == m_capacity) {
                // No line end in room for the longest line checked: the file was rewritten.
                m_changed = true;
                return false;
            }
            std::memmove(m_buffer.get(), m_buffer.get() + m_pos, m_end - m_pos);
            m_end -= m_pos;
            m_pos = 0;
            m_end += readMore(m_buffer.get() + m_end, m_capacity - m_end);
            continue;
        } else if (m_pos < m_end) {
            line = std::string_view(base + m_pos, m_end - m_pos);
            m_pos = m_end;
        } else {
            return false;
        }
        // A file read again may have been written to since the check; memory has not.
        if (m_buffer && (line.size() > m_longestLine || !isUtf8(line))) {
            m_changed = true;
            return false;
        }
        const bool carriageReturn = !line.empty() && line.back() == '\r';
        if (carriageReturn)
            line.remove_suffix(1);
        if (lf)
            m_ending = carriageReturn ? std::string_view("\r\n") : std::string_view("\n");
        else
            m_ending = carriageReturn ? std::string_view("\r") : std::string_view("");
        return true;
    }
}
