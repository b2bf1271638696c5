// The output folder on Windows, by paths: Win32 has no opens relative to a folder handle,
// so every folder and file this writes is checked for a reparse point (a symbolic link or
// junction, which would lead outside), and files are opened with FILE_FLAG_OPEN_REPARSE_POINT
// so that a link is never opened through.
#include "OutputFolder.h"
#include "WindowsFiles.h"

#include <windows.h>

namespace {
std::string Joined(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '\\' || folder.back() == '/' ? folder + name : folder + "\\" + name;
}

EntryKind KindAt(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? EntryKind::none : EntryKind::other;
    }
    return KindOfAttributes(attributes);
}
}  // namespace

std::string PartialFileName(const std::string& name) { return name + ".partial"; }

OutputFolder::~OutputFolder() = default;

FileError OutputFolder::Open(const std::string& path, bool& created)
{
    created = CreateDirectoryA(path.c_str(), nullptr) != 0;
    if (!created) {
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS) return {CauseFromWindowsError(error), error};
        if (KindAt(path) == EntryKind::file) return {FileCause::badPath, ERROR_DIRECTORY};
    }
    m_path = path;
    return {};
}

EntryKind OutputFolder::KindOf(const std::string& name) const { return KindAt(Joined(m_path, name)); }

FileError OutputFolder::CreateSubfolder(const std::string& name, bool& created, EntryKind& found)
{
    const std::string path = Joined(m_path, name);
    created = CreateDirectoryA(path.c_str(), nullptr) != 0;
    found = EntryKind::folder;
    if (created) return {};
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS) return {CauseFromWindowsError(error), error};
    found = KindAt(path);
    if (found == EntryKind::folder) return {};
    return {FileCause::accessDenied, found == EntryKind::link ? DWORD{ERROR_CANT_ACCESS_FILE} : DWORD{ERROR_DIRECTORY}};
}

FileError OutputFolder::RemoveFile(const std::string& name)
{
    if (!DeleteFileA(Joined(m_path, name).c_str())) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) return {CauseFromWindowsError(error), error};
    }
    return {};
}

ReplacingFile::~ReplacingFile() { Abandon(); }

FileError ReplacingFile::Create(const OutputFolder& folder, const std::string& subfolder, const std::string& name)
{
    Abandon();
    m_name = name;
    m_folderPath = subfolder.empty() ? folder.m_path : Joined(folder.m_path, subfolder);
    if (!subfolder.empty() && KindAt(m_folderPath) == EntryKind::link)
        return {FileCause::accessDenied, ERROR_CANT_ACCESS_FILE};
    const std::string partial = Joined(m_folderPath, PartialFileName(name));
    const auto open = [&] {
        return CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    };
    HANDLE handle = open();
    // A leftover of a run that was killed: ours to remove, then the name is free.
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS && DeleteFileA(partial.c_str()))
        handle = open();
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    m_handle = handle;
    return {};
}

FileError ReplacingFile::Write(std::span<const std::uint8_t> bytes)
{ return WriteWhole(AsHandle(m_handle), bytes); }

FileError ReplacingFile::Commit()
{
    HANDLE handle = AsHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
    FileError error;
    if (!CloseHandle(handle)) error = LastError();
    const std::string partial = Joined(m_folderPath, PartialFileName(m_name));
    const std::string target = Joined(m_folderPath, m_name);
    // A link already where the file goes is replaced itself, never written through.
    if (!error.failed() && !MoveFileExA(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) error = LastError();
    if (error.failed()) DeleteFileA(partial.c_str());
    return error;
}

void ReplacingFile::Abandon()
{
    if (AsHandle(m_handle) == INVALID_HANDLE_VALUE) return;
    CloseHandle(AsHandle(m_handle));
    m_handle = INVALID_HANDLE_VALUE;
    DeleteFileA(Joined(m_folderPath, PartialFileName(m_name)).c_str());
}
