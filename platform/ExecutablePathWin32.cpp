// The running program's own path on Windows, from the module's file name.
#include "ExecutablePath.h"

#include <windows.h>

std::string ExecutablePath()
{
    char buffer[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    return std::string(buffer, length < MAX_PATH ? length : MAX_PATH - 1);
}
