// What the Windows file and folder code shares: the system's last error as our error value,
// the writing of a whole buffer, and the kind of entry a name's attributes describe, a
// reparse point (symbolic link, junction) counting as a link that is never followed.
#pragma once

#include "File.h"

#include <span>

#include <windows.h>

inline FileError LastError()
{
    const DWORD error = GetLastError();
    return {CauseFromWindowsError(error), error};
}

inline HANDLE AsHandle(void* handle) { return static_cast<HANDLE>(handle); }

// WriteFile on a file writes all it is given or fails; fewer bytes written means the disk
// is full.
inline FileError WriteWhole(HANDLE handle, std::span<const std::uint8_t> bytes)
{
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) return LastError();
    if (written < bytes.size()) return {FileCause::diskFull, ERROR_DISK_FULL};
    return {};
}

inline EntryKind KindOfAttributes(DWORD attributes)
{
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return EntryKind::link;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::folder : EntryKind::file;
}
