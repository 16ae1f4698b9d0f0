#pragma once

#include "fade/lengthunit.h"

#include <QByteArray>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

/// A buffer of markup on its way out: bytes gather in a fixed block and are handed on whole
/// whenever it fills, so output of any length needs no more memory than the block.
///
/// Once handing on has failed, everything written later is dropped; failed() tells.
class ChunkWriter
{
public:
    static constexpr size_t defaultCapacity = 64 * 1024;
    /// The smallest block: room for the longest tag a format writes in one go.
    static constexpr size_t minimumCapacity = 256;

    explicit ChunkWriter(size_t capacity = defaultCapacity);
    virtual ~ChunkWriter();
    ChunkWriter(const ChunkWriter &) = delete;
    ChunkWriter &operator=(const ChunkWriter &) = delete;

    void put(std::string_view bytes)
    {
        if (size_t(m_end - m_pos) >= bytes.size()) {
            std::memcpy(m_pos, bytes.data(), bytes.size());
            m_pos += bytes.size();
        } else {
            putSlow(bytes);
        }
    }
    void put(char c)
    {
        if (m_pos == m_end)
            flush();
        *m_pos++ = c;
    }

    /// At least n bytes of room (n no more than minimumCapacity) to write into directly; pass the
    /// end of what was written to advance().
    char *reserve(size_t n)
    {
        if (size_t(m_end - m_pos) < n)
            flush();
        return m_pos;
    }
    void advance(char *to) { m_pos = to; }

    /// Hands on what is buffered. False once anything could not be handed on.
    bool flush();
    bool failed() const { return m_failed; }

protected:
    /// Takes size bytes on; false when they could not be.
    virtual bool drain(const char *data, size_t size) = 0;

private:
    void putSlow(std::string_view bytes);

    std::unique_ptr<char[]> m_buffer;
    char *m_pos;
    char *m_end;
    bool m_failed = false;
};

/// Gathers the markup in a byte array, for callers that want it whole.
class ByteArrayWriter : public ChunkWriter
{
public:
    explicit ByteArrayWriter(QByteArray &target)
        : m_target(target)
    {}
    ~ByteArrayWriter() override;

protected:
    bool drain(const char *data, size_t size) override;

private:
    QByteArray &m_target;
};

/// Gathers the markup in a standard string, for callers that measure or read it whole.
class StringWriter : public ChunkWriter
{
public:
    explicit StringWriter(std::string &target, size_t capacity = defaultCapacity)
        : ChunkWriter(capacity)
        , m_target(target)
    {}
    ~StringWriter() override;

protected:
    bool drain(const char *data, size_t size) override;

private:
    std::string &m_target;
};

/// Measures the markup as a length limit counts it (in Unicode code points unless told), and
/// keeps it only while it is no longer than a given number of bytes: measuring a long line's
/// markup costs no more memory than the block.
class MeasuringWriter : public ChunkWriter
{
public:
    explicit MeasuringWriter(size_t keepAtMost = 0, size_t capacity = defaultCapacity,
                             LengthUnit unit = LengthUnit::CodePoints)
        : ChunkWriter(capacity)
        , m_keepAtMost(keepAtMost)
        , m_counter(unit)
    {}
    ~MeasuringWriter() override;

    /// The length written so far, in the writer's unit.
    long long length()
    {
        flush();
        return m_counter.length();
    }
    /// Whether everything written so far is kept in kept().
    bool keptWhole()
    {
        flush();
        return m_keeping;
    }
    const std::string &kept() const { return m_kept; }

protected:
    bool drain(const char *data, size_t size) override;

private:
    size_t m_keepAtMost;
    LengthCounter m_counter;
    bool m_keeping = true;
    std::string m_kept;
};

/// Writes the markup to a stdio stream, block by block; error() is the errno of the first
/// failure.
class FileWriter : public ChunkWriter
{
public:
    explicit FileWriter(std::FILE *file)
        : m_file(file)
    {}
    ~FileWriter() override;
    int error() const { return m_error; }

protected:
    bool drain(const char *data, size_t size) override;

private:
    std::FILE *m_file;
    int m_error = 0;
};
