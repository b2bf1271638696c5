// Folder listing on Windows: FindFirstFileA over "folder\*", in the ANSI code page like
// every other path of the program. A reparse point (a link or junction) is listed as a
// link, so it is never followed.
#include "FolderListing.h"
#include "WindowsFiles.h"

#include <windows.h>

FileError ListFolder(const std::string& path, std::vector<FolderItem>& items)
{
    items.clear();
    std::string pattern = path;
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
    pattern += '*';
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // An empty root has no "." to list: that is an empty folder, not an error.
        if (error == ERROR_FILE_NOT_FOUND) return {};
        return {CauseFromWindowsError(error), error};
    }
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        items.push_back({name, KindOfAttributes(found.dwFileAttributes)});
    } while (FindNextFileA(search, &found));
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES) return {CauseFromWindowsError(error), error};
    return {};
}
