// The running program's own path on Linux, read from /proc/self/exe.
#include "ExecutablePath.h"

#include <climits>
#include <unistd.h>

std::string ExecutablePath()
{
    char buffer[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}
