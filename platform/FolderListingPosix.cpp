// Folder listing on POSIX systems: readdir, and each entry's kind from lstat beside the
// folder's descriptor, so that a link is never followed.
#include "FolderListing.h"
#include "PosixFiles.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

FileError ListFolder(const std::string& path, std::vector<FolderItem>& items)
{
    items.clear();
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) return ErrorFromErrno(errno);
    const int descriptor = ::dirfd(folder);
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (entry == nullptr) break;
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat status {};
        const EntryKind kind = ::fstatat(descriptor, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0
                                   ? KindOfStatus(status)
                                   : EntryKind::other;
        items.push_back({name, kind});
    }
    const int error = errno;
    ::closedir(folder);
    if (error != 0) return ErrorFromErrno(error);
    return {};
}
