// The file object on POSIX systems, for the native build. Exclusive access is an
// advisory lock (flock): it keeps out every other open made through this object. A
// shared read (ReadShared) takes none.
#include "File.h"
#include "PosixFiles.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

File::~File() { CloseQuietly(); }

File::File(File&& other) noexcept
    : m_descriptor(other.m_descriptor), m_createdByOpen(other.m_createdByOpen)
{
    other.m_descriptor = -1;
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        CloseQuietly();
        m_descriptor = other.m_descriptor;
        m_createdByOpen = other.m_createdByOpen;
        other.m_descriptor = -1;
    }
    return *this;
}

bool File::IsOpen() const { return m_descriptor >= 0; }

FileError File::Open(const std::string& path, OpenMode mode)
{
    CloseQuietly();
    const bool creating = mode == OpenMode::CreateKeepContents;
    m_createdByOpen = false;
    int descriptor = -1;
    if (creating) {
        // Try an exclusive create first, so that we know whether the file is ours. A new
        // file is its owner's only: MMS.CFG holds passwords.
        descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            m_createdByOpen = true;
        } else if (errno == EEXIST) {
            descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        }
    } else {
        // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor >= 0) ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    }
    if (descriptor < 0) return ErrorFromErrno(errno, creating);
    if (mode == OpenMode::ReadShared) {
        m_descriptor = descriptor;
        return {};
    }

    int error = 0;
    struct stat status {};
    // The exclusive create makes a plain file: only an open of what was there can meet a folder.
    if (!m_createdByOpen && ::fstat(descriptor, &status) != 0)
        error = errno;
    else if (!m_createdByOpen && S_ISDIR(status.st_mode))
        error = EISDIR;  // only a read gets this far with a folder, which Windows refuses at the open
    else if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        error = errno;
    if (error != 0) {
        ::close(descriptor);
        if (m_createdByOpen) ::unlink(path.c_str());
        m_createdByOpen = false;
        return ErrorFromErrno(error);
    }
    m_descriptor = descriptor;
    return {};
}

EntryKind KindOfPath(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return errno == ENOENT ? EntryKind::none : EntryKind::other;
    return KindOfStatus(status);
}

EntryKind File::Kind() const
{
    struct stat status {};
    if (::fstat(m_descriptor, &status) != 0) return EntryKind::other;
    return KindOfStatus(status);
}

std::uint64_t File::Size() const
{
    struct stat status {};
    if (::fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    return static_cast<std::uint64_t>(status.st_size);
}

FileError File::EndAtPosition()
{
    const off_t position = ::lseek(m_descriptor, 0, SEEK_CUR);
    if (position < 0) return ErrorFromErrno(errno);
    if (::ftruncate(m_descriptor, position) != 0) return ErrorFromErrno(errno);
    return {};
}

FileError File::Write(std::span<const std::uint8_t> bytes) { return WriteWhole(m_descriptor, bytes); }

FileError File::ReadFromStart(std::span<std::uint8_t> buffer, std::size_t& bytesRead)
{
    bytesRead = 0;
    if (const FileError error = SeekTo(0); error.failed()) return error;
    return Read(buffer, bytesRead);
}

FileError File::SeekTo(std::uint64_t offset)
{
    if (::lseek(m_descriptor, static_cast<off_t>(offset), SEEK_SET) < 0) return ErrorFromErrno(errno);
    return {};
}

FileError File::Read(std::span<std::uint8_t> buffer, std::size_t& bytesRead)
{
    bytesRead = 0;
    while (bytesRead < buffer.size()) {
        const ssize_t got = ::read(m_descriptor, buffer.data() + bytesRead, buffer.size() - bytesRead);
        if (got < 0) {
            if (errno == EINTR) continue;
            return ErrorFromErrno(errno);
        }
        if (got == 0) break;
        bytesRead += static_cast<std::size_t>(got);
    }
    return {};
}

FileError File::Close()
{
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (descriptor >= 0 && ::close(descriptor) != 0) return ErrorFromErrno(errno);
    return {};
}

void File::CloseQuietly()
{
    if (m_descriptor >= 0) ::close(m_descriptor);
    m_descriptor = -1;
}

FileError RemoveFile(const std::string& path)
{
    if (::unlink(path.c_str()) != 0) return ErrorFromErrno(errno);
    return {};
}

bool NameTheSameFile(const std::string& first, const std::string& second)
{
    struct stat one {};
    struct stat other {};
    return ::stat(first.c_str(), &one) == 0 && ::stat(second.c_str(), &other) == 0 && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
}
