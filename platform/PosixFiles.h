// What the POSIX file and folder objects share: errno as our error value, and the kind
// of entry a stat() result describes.
#pragma once

#include "File.h"

#include <sys/stat.h>

inline FileError ErrorFromErrno(int error, bool creating = false)
{
    return {CauseFromErrno(error, creating), static_cast<std::uint32_t>(error)};
}

inline EntryKind KindOfStatus(const struct stat& status)
{
    if (S_ISREG(status.st_mode)) return EntryKind::file;
    if (S_ISDIR(status.st_mode)) return EntryKind::folder;
    if (S_ISLNK(status.st_mode)) return EntryKind::link;
    if (S_ISFIFO(status.st_mode)) return EntryKind::pipe;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return EntryKind::device;
    return EntryKind::other;
}
