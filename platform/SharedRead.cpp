// A whole file read for a reader that shares it, the same on every system: the open and
// the kind come from the file object, and the read stops one byte past the bound.
#include "File.h"

#include <algorithm>
#include <vector>

BoundedRead ReadSharedFile(const std::string& path, std::size_t largest)
{
    BoundedRead read;
    File file;
    if (read.error = file.Open(path, OpenMode::ReadShared); read.error.failed()) {
        read.kind = KindOfPath(path);
        return read;
    }
    read.kind = file.Kind();
    if (read.kind != EntryKind::file) return read;
    read.size = file.Size();
    std::vector<std::uint8_t> buffer(16384);
    while (read.bytes.size() <= largest) {
        std::size_t got = 0;
        const std::size_t wanted = std::min(buffer.size(), largest + 1 - read.bytes.size());
        if (read.error = file.Read(std::span(buffer).first(wanted), got); read.error.failed() || got == 0) break;
        read.bytes.append(reinterpret_cast<const char*>(buffer.data()), got);
    }
    return read;
}
