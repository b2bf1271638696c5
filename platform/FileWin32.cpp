// The file object on Windows: CreateFileA with no sharing, so that any other handle to
// the file makes our open fail with a sharing violation, and theirs fail while we hold it.
#include "File.h"
#include "WindowsFiles.h"

#include <algorithm>
#include <vector>

#include <windows.h>

File::~File() { CloseQuietly(); }

File::File(File&& other) noexcept : m_handle(other.m_handle), m_createdByOpen(other.m_createdByOpen)
{
    other.m_handle = INVALID_HANDLE_VALUE;
}

File& File::operator=(File&& other) noexcept
{
    // Without the self check, CloseQuietly would close the very handle about to be taken; the held
    // handle is closed first so it is not leaked.
    if (this != &other) {
        CloseQuietly();
        m_handle = other.m_handle;
        m_createdByOpen = other.m_createdByOpen;
        other.m_handle = INVALID_HANDLE_VALUE;
    }
    return *this;
}

bool File::IsOpen() const { return AsHandle(m_handle) != INVALID_HANDLE_VALUE; }

FileError File::Open(const std::string& path, OpenMode mode)
{
    // A handle held from an earlier open is closed first, so a failed open leaves the object
    // closed.
    CloseQuietly();
    const bool creating = mode == OpenMode::CreateKeepContents;
    // Share mode 0 makes every mode but ReadShared exclusive, and ReadShared admits other readers
    // only; OPEN_EXISTING makes a read of a missing file fail as ERROR_FILE_NOT_FOUND, hence
    // fileNotFound.
    HANDLE handle = CreateFileA(path.c_str(), creating ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                                mode == OpenMode::ReadShared ? FILE_SHARE_READ : 0, nullptr,
                                creating ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    // OPEN_ALWAYS reports an existing file through the last error even on success.
    m_createdByOpen = creating && GetLastError() != ERROR_ALREADY_EXISTS;
    m_handle = handle;
    return {};
}

EntryKind KindOfPath(const std::string& path)
{
    // Attributes alone: any existing name that is not a folder is reported as a file, and a
    // failure other than not found, access denied say, gives other.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? EntryKind::none : EntryKind::other;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::folder : EntryKind::file;
}

EntryKind File::Kind() const
{
    // Only a disk handle gets its attributes checked; a console is a device and a pipe is a pipe
    // without further queries.
    switch (GetFileType(AsHandle(m_handle))) {
    case FILE_TYPE_DISK: break;
    case FILE_TYPE_CHAR: return EntryKind::device;
    case FILE_TYPE_PIPE: return EntryKind::pipe;
    default: return EntryKind::other;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(AsHandle(m_handle), &information)) return EntryKind::other;
    return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::folder : EntryKind::file;
}

std::uint64_t File::Size() const
{
    LARGE_INTEGER size{};
    // Zero for anything but a regular file or when a query fails, so a pipe or device never
    // reports a size.
    if (Kind() != EntryKind::file || !GetFileSizeEx(AsHandle(m_handle), &size)) return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

FileError File::EndAtPosition()
{
    // SetEndOfFile cuts at the handle's current pointer: writing 100 bytes from the start of an
    // old 300-byte file, then calling this, leaves 100 bytes.
    if (!SetEndOfFile(AsHandle(m_handle))) return LastError();
    return {};
}

FileError File::Write(std::span<const std::uint8_t> bytes)
{ return WriteWhole(AsHandle(m_handle), bytes); }

FileError File::ReadFromStart(std::span<std::uint8_t> buffer, std::size_t& bytesRead)
{
    bytesRead = 0;
    if (const FileError error = SeekTo(0); error.failed()) return error;
    return Read(buffer, bytesRead);
}

FileError File::SeekTo(std::uint64_t offset)
{
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(AsHandle(m_handle), distance, nullptr, FILE_BEGIN)) return LastError();
    return {};
}

FileError File::Read(std::span<std::uint8_t> buffer, std::size_t& bytesRead)
{
    bytesRead = 0;
    // One ReadFile may return fewer bytes than asked, so it loops until a zero count marks the
    // end: a 10-byte file read into 16 bytes gives 10 then 0, ending with bytesRead 10 and no
    // error.
    while (bytesRead < buffer.size()) {
        DWORD got = 0;
        if (!ReadFile(AsHandle(m_handle), buffer.data() + bytesRead,
                      static_cast<DWORD>(buffer.size() - bytesRead), &got, nullptr))
            return LastError();
        if (got == 0) break;
        bytesRead += got;
    }
    return {};
}

FileError File::Close()
{
    HANDLE handle = AsHandle(m_handle);
    // Cleared before CloseHandle, so even a failed close leaves the object closed and a later
    // Close or the destructor does nothing.
    m_handle = INVALID_HANDLE_VALUE;
    if (handle != INVALID_HANDLE_VALUE && !CloseHandle(handle)) return LastError();
    return {};
}

void File::CloseQuietly()
{
    if (IsOpen()) CloseHandle(AsHandle(m_handle));
    m_handle = INVALID_HANDLE_VALUE;
}

FileError RemoveFile(const std::string& path)
{
    if (!DeleteFileA(path.c_str())) return LastError();
    return {};
}

namespace {
// The volume and index that tell a file apart, or nothing when it cannot be opened.
bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& information)
{
    // Access 0 only queries the file, and FILE_FLAG_BACKUP_SEMANTICS lets a folder open as well.
    HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(handle, &information) != 0;
    CloseHandle(handle);
    return known;
}
}  // namespace

bool NameTheSameFile(const std::string& first, const std::string& second)
{
    BY_HANDLE_FILE_INFORMATION one{};
    BY_HANDLE_FILE_INFORMATION other{};
    // A file is known by its volume serial and its index in two halves; a path that cannot be
    // opened matches nothing, not even itself.
    return FileIdentity(first, one) && FileIdentity(second, other) &&
           one.dwVolumeSerialNumber == other.dwVolumeSerialNumber && one.nFileIndexHigh == other.nFileIndexHigh &&
           one.nFileIndexLow == other.nFileIndexLow;
}
