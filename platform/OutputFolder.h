// A folder that a program writes many files into, possibly one that others could plant
// names in: every name is taken inside it and no link is ever followed, and each file is
// written under a temporary name and renamed into place, so a reader only ever finds the
// old file or the whole new one. On POSIX every step goes through folder descriptors
// (mkdirat, openat with O_NOFOLLOW and O_EXCL, renameat); on Windows a reparse point
// (symbolic link, junction) is refused where a folder or a file of ours would go.
#pragma once

#include "File.h"

#include <cstdint>
#include <span>
#include <string>

// The name a file is written under before it is renamed into place; a leftover one (the
// program was killed) is removed by the next write of the same file.
std::string PartialFileName(const std::string& name);

class OutputFolder {
public:
    OutputFolder() = default;
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // Opens the folder at `path`, creating it when missing (`created` tells which). The
    // path itself is the caller's and is taken as the system resolves it.
    FileError Open(const std::string& path, bool& created);
    // What `name` inside the folder is, not following a link.
    EntryKind KindOf(const std::string& name) const;
    // Creates the folder `name` inside, or accepts the folder that is there (`created`
    // false). Anything else there, a link included, is refused; `found` says what it is.
    FileError CreateSubfolder(const std::string& name, bool& created, EntryKind& found);
    // Removes the file (or the link itself) `name` inside; nothing there is no failure.
    FileError RemoveFile(const std::string& name);

private:
    friend class ReplacingFile;
#ifdef _WIN32
    std::string m_path;
#else
    int m_descriptor = -1;
#endif
};

// A file written under its temporary name in a folder (or one of its subfolders) and
// renamed over `name` by Commit; readable by its owner only on POSIX, since the files
// mmscfg writes this way hold passwords. Destroyed uncommitted, it removes what it wrote.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // `subfolder` empty for the folder itself. Fails when the subfolder is a link. The
    // folder outlives the file.
    FileError Create(const OutputFolder& folder, const std::string& subfolder, const std::string& name);
    FileError Write(std::span<const std::uint8_t> bytes);
    // Closes and renames into place; a failure removes the temporary file.
    FileError Commit();
    // Closes and removes the temporary file.
    void Abandon();

private:
    std::string m_name;
#ifdef _WIN32
    std::string m_folderPath;
    void* m_handle = reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));
#else
    // Closes the folder's descriptor when it is the file's own.
    void ReleaseFolder();

    // The names are taken from m_folder: the folder's own descriptor, borrowed, with the
    // subfolder in the name, or the subfolder's descriptor, owned.
    int m_folder = -1;
    bool m_ownsFolder = false;
    int m_descriptor = -1;
#endif
};
