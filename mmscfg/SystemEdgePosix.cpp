// On Linux the command line and the console are taken to speak UTF-8 already.
#include "SystemEdge.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

StandardStreams::StandardStreams() = default;
StandardStreams::~StandardStreams() = default;

std::string ConsoleTextFromUtf8(std::string_view utf8) { return std::string(utf8); }
std::string Utf8FromCommandLine(std::string_view text) { return std::string(text); }

std::string CreateFolder(const std::string& path, bool& created)
{
    // The mode 0777 is narrowed by the process umask.
    created = ::mkdir(path.c_str(), 0777) == 0;
    if (created) return {};
    // errno is saved at once, because the stat call below may overwrite it.
    const int error = errno;
    struct stat status {};
    // EEXIST counts as success only when stat shows a directory. A regular file at the path falls
    // through to the error text.
    if (error == EEXIST && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return {};
    // Example: a missing parent gives ENOENT's text followed by its number.
    return std::strerror(error) + std::string(" (system error ") + std::to_string(error) + ")";
}
