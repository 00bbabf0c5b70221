#pragma once

// The holiday readers read an open QFile. A file in memory (memfd) gives
// them one without a write to disk per input.

#include <QFile>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace KxFuzz {

class MemoryFile
{
public:
    MemoryFile()
        : m_fd(memfd_create("kx-fuzz-input", 0))
    {
        if (m_fd < 0)
            std::abort();
    }

    // The bytes as the whole content of the file, opened for reading from
    // its start.
    bool fill(QFile &file, const uint8_t *data, size_t size)
    {
        if (ftruncate(m_fd, 0) != 0 || lseek(m_fd, 0, SEEK_SET) != 0)
            return false;
        for (size_t written = 0; written < size;) {
            const ssize_t n = write(m_fd, data + written, size - written);
            if (n <= 0)
                return false;
            written += size_t(n);
        }
        if (lseek(m_fd, 0, SEEK_SET) != 0)
            return false;
        return file.open(m_fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
    }

    // A path that opens the same file.
    QString path() const { return QStringLiteral("/proc/self/fd/%1").arg(m_fd); }

private:
    int m_fd;
};

} // namespace KxFuzz
