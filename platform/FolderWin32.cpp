// Folders through Win32, with the ANSI name as every path of the program.
#include "Folder.h"

#include <windows.h>

std::string CreateFolder(const std::string& path, bool& created)
{
    created = CreateDirectoryA(path.c_str(), nullptr) != 0;
    if (created) return {};
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (error == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {};
    return "system error " + std::to_string(error);
}
