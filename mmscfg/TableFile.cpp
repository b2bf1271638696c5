/*
 * Serves the batch's table through Open, then any mix of Seek and Next, each Next giving the next
 * run of bytes from where the last Seek or Next left off. Seek splits an offset into the start of
 * its block plus a count of bytes to skip, and Next reads either a single block or a whole piece
 * from there. Each block is checked against the digest kept from its first reading before any byte
 * goes out. A failure stays set in m_failure: from then on Next returns empty views, Seek no
 * longer moves the file, and TellFailure words the cause.
 */
#include "TableFile.h"

#include "CommandHelpers.h"

#include <algorithm>
#include <ostream>
#include <span>

namespace mmscfg {
bool TableFile::Open(const std::string& path, std::size_t largest, Io& io)
{
    m_path = path;
    m_largest = largest;
    if (const FileError error = m_file.Open(path, OpenMode::ReadShared); error.failed()) {
        if (NamesAFile(path, KindOfPath(path), io))
            io.err << "mmscfg: cannot read " << path << ": " << ErrorText(error) << "\n";
        return false;
    }
    if (!NamesAFile(path, m_file.Kind(), io)) return false;
    if (const std::uint64_t size = m_file.Size(); size > largest) {
        TellTooLarge(path, std::to_string(size), largest, io);
        return false;
    }
    return true;
}

void TableFile::Seek(std::size_t offset)
{
    // Example: offset 10000 with kBlock 4096 gives m_position 8192 and m_skip 1808, so the next
    // read starts at a block boundary.
    m_position = offset - offset % kBlock;
    m_skip = offset % kBlock;
    // Only blocks read before, or the first one after them, can be read from.
    if (m_position / kBlock > m_blockDigests.size()) Fail(Failure::changed);
    // Once a failure is set, the file position is left as it was.
    if (!Failed())
        if (const FileError error = m_file.SeekTo(m_position); error.failed()) {
            m_readError = error;
            Fail(Failure::readError);
        }
}

bool TableFile::TakeBlock(std::size_t block, std::string_view bytes)
{
    const std::uint64_t digest = Digest(m_key, bytes);
    // Blocks arrive in order, so push_back gives `block` its own index. Seek refuses to start past
    // the first unread block, and Next hands over its blocks one after another.
    if (block < m_blockDigests.size()) return m_blockDigests[block] == digest;
    m_blockDigests.push_back(digest);
    return true;
}

std::string_view TableFile::Next()
{
    if (Failed()) return {};
    // Just after a seek, a single block: reading one row again should not cost a piece.
    const std::size_t wanted = m_skip > 0 || m_position % kPiece != 0 ? kBlock : kPiece;
    m_buffer.resize(wanted);
    std::size_t got = 0;
    if (const FileError error =
            m_file.Read(std::span(reinterpret_cast<std::uint8_t*>(m_buffer.data()), wanted), got);
        error.failed()) {
        m_readError = error;
        Fail(Failure::readError);
        return {};
    }
    const std::uint64_t start = m_position;
    m_position += got;
    // A file that has grown past the bound checked in Open stops here, before any of its bytes are
    // digested.
    if (m_position > m_largest) {
        Fail(Failure::tooLarge);
        return {};
    }
    // Where this reading ends must be where the first one found the end, and a reading
    // that finds it first must not find bytes past it later.
    if (got < wanted) {
        if (m_endFound && m_position != m_end) Fail(Failure::changed);
        m_end = m_position;
        m_endFound = true;
    } else if (m_endFound && m_position > m_end) {
        Fail(Failure::changed);
    }
    // The last block may be short (got - index bytes). Its digest then covers only those bytes, so
    // a later reading that finds more bytes there fails to match.
    for (std::size_t index = 0; !Failed() && index < got; index += kBlock)
        if (!TakeBlock(static_cast<std::size_t>(start / kBlock) + index / kBlock,
                       std::string_view(m_buffer).substr(index, std::min(kBlock, got - index))))
            Fail(Failure::changed);
    if (Failed()) return {};
    // When the file ends before the skip point, the result is empty instead of a view past `got`.
    const std::size_t skip = std::min(m_skip, got);
    m_skip = 0;
    return std::string_view(m_buffer).substr(skip, got - skip);
}

void TableFile::TellFailure(Io& io) const
{
    switch (m_failure) {
    case Failure::none: break;
    case Failure::readError: io.err << "mmscfg: cannot read " << m_path << ": " << ErrorText(m_readError) << "\n"; break;
    case Failure::tooLarge: TellTooLarge(m_path, "more than " + std::to_string(m_largest), m_largest, io); break;
    case Failure::changed:
        io.err << "mmscfg: " << m_path
               << " changed while the batch was reading it; no card is made from the changed table\n";
        break;
    }
}
}  // namespace mmscfg
