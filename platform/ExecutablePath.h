// The running program's own file, the anchor for every file the program reads or writes.
#pragma once

#include <string>

// The executable's full path, as the system reports it (Windows: at most 259 bytes).
std::string ExecutablePath();

// The separator between a folder and a name in paths of this system.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif
