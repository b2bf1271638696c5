// The names in a folder with what each is, for the card check. A link is listed as
// itself, never followed, so a link named MMS.CFG is not taken for the file the camera
// reads.
#pragma once

#include "File.h"

#include <string>
#include <vector>

struct FolderItem {
    std::string name;
    EntryKind kind = EntryKind::other;
};

// Every name in the folder but "." and "..", in the order the system lists them; an error
// with our cause when the folder cannot be read (missing, a file, refused).
FileError ListFolder(const std::string& path, std::vector<FolderItem>& items);
