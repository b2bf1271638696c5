// What the POSIX file and folder objects share: errno as our error value, the writing of a
// whole buffer, and the kind of entry a stat() result describes.
#pragma once

#include "File.h"

#include <cerrno>
#include <span>

#include <sys/stat.h>
#include <unistd.h>

inline FileError ErrorFromErrno(int error, bool creating = false)
{
    return {CauseFromErrno(error, creating), static_cast<std::uint32_t>(error)};
}

// write() may take fewer bytes than it is given (a signal, a nearly full disk): the rest is
// written again until all is written, the system refuses, or it takes nothing (disk full).
inline FileError WriteWhole(int descriptor, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return ErrorFromErrno(errno);
        if (written == 0) return {FileCause::diskFull, ENOSPC};
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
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
