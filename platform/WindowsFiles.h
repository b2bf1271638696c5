// What the Windows file and folder code shares: the kind of entry a name's attributes
// describe, a reparse point (symbolic link, junction) counting as a link that is never
// followed.
#pragma once

#include "File.h"

#include <windows.h>

inline EntryKind KindOfAttributes(DWORD attributes)
{
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return EntryKind::link;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::folder : EntryKind::file;
}
