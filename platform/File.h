// The file object: exclusive opens, one write per call, and every failure as a value
// carrying our cause code and the operating system's own error number.
// Nothing here throws; the caller decides how a failure reaches the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Why a file operation failed, in the numbering the program reports to the user.
enum class FileCause : unsigned {
    none = 0,
    generic = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
};

struct FileError {
    FileCause cause = FileCause::none;
    std::uint32_t osError = 0;  // GetLastError() on Windows, errno elsewhere

    bool failed() const { return cause != FileCause::none; }
};

FileCause CauseFromWindowsError(std::uint32_t error);
// `creating` tells a missing folder (when the open may create the file) from a missing file.
FileCause CauseFromErrno(int error, bool creating);

// What a name stands for, as far as a program that reads or writes files cares.
enum class EntryKind {
    none,    // nothing by that name
    file,    // a regular file
    folder,
    link,    // a symbolic link, or on Windows any reparse point (junction, mount point)
    pipe,    // a FIFO or named pipe
    device,  // a character or block device, a console
    other,   // a socket, or what the system could not say
};

// What the path names, following links as an open would.
EntryKind KindOfPath(const std::string& path);

enum class OpenMode {
    // Read and write; the file is created when missing and its contents are kept, so
    // nothing is lost if the caller gives up before writing.
    CreateKeepContents,
    // Read an existing file and nothing more: no write access is asked for, so a file
    // on a write-protected medium opens, and writing through this object fails. The open
    // itself never waits: a FIFO with no writer opens at once, and Kind() tells it apart.
    ReadOnly,
    // Read an existing file that others may read at the same time: no lock is taken, and
    // on Windows nobody may write, rename or delete the file while this object holds it.
    // Like ReadOnly, the open never waits on a FIFO; the caller asks Kind() what it opened.
    ReadShared,
};

struct BoundedRead;

class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens without sharing, in every mode but ReadShared: while this object holds the
    // file, another open of it fails with a sharing violation, and nothing can change it.
    // A folder is refused as access denied (ReadShared: Kind() tells it).
    FileError Open(const std::string& path, OpenMode mode);
    bool IsOpen() const;
    // True when the last Open created the file.
    bool CreatedByOpen() const { return m_createdByOpen; }
    // What the open file is, and its size in bytes when it is a regular file.
    EntryKind Kind() const;
    std::uint64_t Size() const;

    // Ends the file at the current position, dropping whatever an older file had beyond it.
    FileError EndAtPosition();
    // One write of every byte at the current position; storing fewer counts as disk full.
    FileError Write(std::span<const std::uint8_t> bytes);
    // Reads from the start until the buffer is full or the file ends.
    FileError ReadFromStart(std::span<std::uint8_t> buffer, std::size_t& bytesRead);
    // The same from the current position, for a reader that takes the file in pieces.
    FileError Read(std::span<std::uint8_t> buffer, std::size_t& bytesRead);
    // Moves the current position to `offset` bytes from the start.
    FileError SeekTo(std::uint64_t offset);
    FileError Close();

private:
    void CloseQuietly();
#ifdef _WIN32
    void* m_handle = reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));
#else
    int m_descriptor = -1;
#endif
    bool m_createdByOpen = false;
};

FileError RemoveFile(const std::string& path);

// True when both paths name one file that exists (through links, other spellings, or
// on a system that ignores case).
bool NameTheSameFile(const std::string& first, const std::string& second);

// A whole file read for a reader that shares it: others may read it at the same time.
struct BoundedRead {
    FileError error;
    EntryKind kind = EntryKind::none;  // what the path names; only a regular file is read
    std::uint64_t size = 0;            // the file's size as the system gave it
    std::string bytes;                 // at most `largest` + 1 bytes: more tells "too large"
};
// Never waits on a FIFO and never reads a device or a folder; stops one byte past
// `largest`, so a file that grows while it is read cannot make the read endless.
BoundedRead ReadSharedFile(const std::string& path, std::size_t largest);
