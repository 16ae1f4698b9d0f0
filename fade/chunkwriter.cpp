#include "fade/chunkwriter.h"

#include <algorithm>
#include <cerrno>

ChunkWriter::ChunkWriter(size_t capacity)
    : m_buffer(new char[std::max(capacity, minimumCapacity)])
    , m_pos(m_buffer.get())
    , m_end(m_buffer.get() + std::max(capacity, minimumCapacity))
{}

ChunkWriter::~ChunkWriter() = default;

bool ChunkWriter::flush()
{
    const size_t size = size_t(m_pos - m_buffer.get());
    m_pos = m_buffer.get();
    if (size > 0 && !m_failed && !drain(m_buffer.get(), size))
        m_failed = true;
    return !m_failed;
}

void ChunkWriter::putSlow(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (m_pos == m_end)
            flush();
        const size_t part = std::min(bytes.size(), size_t(m_end - m_pos));
        std::memcpy(m_pos, bytes.data(), part);
        m_pos += part;
        bytes.remove_prefix(part);
    }
}

ByteArrayWriter::~ByteArrayWriter()
{
    flush();
}

bool ByteArrayWriter::drain(const char *data, size_t size)
{
    m_target.append(data, qsizetype(size));
    return true;
}

StringWriter::~StringWriter()
{
    flush();
}

bool StringWriter::drain(const char *data, size_t size)
{
    m_target.append(data, size);
    return true;
}

MeasuringWriter::~MeasuringWriter()
{
    flush();
}

bool MeasuringWriter::drain(const char *data, size_t size)
{
    m_counter.add(data, size);
    if (m_keeping) {
        if (m_kept.size() + size <= m_keepAtMost) {
            m_kept.append(data, size);
        } else {
            m_keeping = false;
            std::string().swap(m_kept);
        }
    }
    return true;
}

FileWriter::~FileWriter()
{
    flush();
}

bool FileWriter::drain(const char *data, size_t size)
{
    if (std::fwrite(data, 1, size, m_file) == size)
        return true;
    m_error = errno;
    return false;
}
