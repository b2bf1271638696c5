// Folders through POSIX: the problem names the system's error and its number.
#include "Folder.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

std::string CreateFolder(const std::string& path, bool& created)
{
    created = ::mkdir(path.c_str(), 0777) == 0;
    if (created) return {};
    const int error = errno;
    struct stat status {};
    if (error == EEXIST && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return {};
    return std::strerror(error) + std::string(" (system error ") + std::to_string(error) + ")";
}
