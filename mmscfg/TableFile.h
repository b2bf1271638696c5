// The batch's table read from its file in pieces, as often as the batch needs, so that
// its memory is that of a piece and not of the table. The first reading keeps a digest
// of each block of 4 KiB; every later reading checks each block against it before any of
// its bytes is given out, so a row is never taken from a table that changed after it was
// checked. The file is held open throughout: a table renamed over it changes nothing,
// and on Windows nobody may write it meanwhile.
#pragma once

#include "BatchPlan.h"
#include "Command.h"
#include "Digest.h"
#include "File.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mmscfg {
class TableFile final : public TableText {
public:
    // Says why on `err` when the path names no regular file, or a file larger than `largest`.
    bool Open(const std::string& path, std::size_t largest, Io& io);

    std::string_view Next() override;
    void Seek(std::size_t offset) override;
    bool Failed() const override { return m_failure != Failure::none; }
    // Says why reading failed, when it did: a read error, the file grown past its bound,
    // or its bytes no longer those read first.
    void TellFailure(Io& io) const;

private:
    enum class Failure { none, readError, tooLarge, changed };

    void Fail(Failure failure) { m_failure = failure; }
    // Whether the block of `bytes` at block number `block` is what the first reading found,
    // keeping its digest when this is the first reading of it.
    bool TakeBlock(std::size_t block, std::string_view bytes);

    static constexpr std::size_t kBlock = 4096;
    static constexpr std::size_t kPiece = 16 * kBlock;

    std::string m_path;
    std::size_t m_largest = 0;
    File m_file;
    DigestKey m_key = RandomDigestKey();
    std::vector<std::uint64_t> m_blockDigests;
    std::uint64_t m_end = 0;  // the text's length, once a reading has found its end
    bool m_endFound = false;
    std::string m_buffer;
    std::uint64_t m_position = 0;  // where the next read begins, always at a block's start
    std::size_t m_skip = 0;        // bytes of the next piece before where reading was sent
    Failure m_failure = Failure::none;
    FileError m_readError;
};
}  // namespace mmscfg
