// One row per cause code of the file object. A code outside the table (none today) is
// worded as an unknown failure rather than read past the end.
#include "FileErrorText.h"

#include <array>

namespace {
struct CauseText {
    FileCause cause;
    const char* sentence;
    const char* words;
};

// Row i must hold cause i, so a new cause needs its row at that index and the size raised; a size
// raised without a row leaves a zero row whose cause is none, which the order check below rejects.
constexpr std::array<CauseText, 15> kCauseTexts = {{
    {FileCause::none, "no error was reported", "no error"},
    {FileCause::generic, "an unspecified error occurred", "failed"},
    {FileCause::fileNotFound, "the file was not found", "file not found"},
    {FileCause::badPath, "all or part of the path is invalid", "no such folder, or an invalid name"},
    {FileCause::tooManyOpenFiles, "too many files are open", "too many open files"},
    {FileCause::accessDenied, "access to the file was denied", "access denied"},
    {FileCause::invalidFile, "the file handle is not valid", "invalid file"},
    {FileCause::removeCurrentDir, "the current folder cannot be removed", "the current folder"},
    {FileCause::directoryFull, "there are no more folder entries", "folder full"},
    {FileCause::badSeek, "the file position could not be set", "seek failed"},
    {FileCause::hardIO, "the device reported a hardware error", "device error"},
    {FileCause::sharingViolation, "the file is in use by another program", "in use by another program"},
    {FileCause::lockViolation, "a part of the file is locked", "locked"},
    {FileCause::diskFull, "the disk is full", "disk full"},
    {FileCause::endOfFile, "the end of the file was reached too early", "end of file"},
}};

// Runs at compile time: swapping the fileNotFound and badPath rows puts cause 3 at index 2,
// returning false and stopping the build.
constexpr bool RowsInCauseOrder()
{
    for (std::size_t i = 0; i < kCauseTexts.size(); ++i)
        if (static_cast<std::size_t>(kCauseTexts[i].cause) != i) return false;
    return true;
}
static_assert(RowsInCauseOrder(), "the table is indexed by the cause code");

const CauseText* RowOf(FileCause cause)
{
    const auto index = static_cast<std::size_t>(cause);
    // The bound check catches a value cast from outside the enumeration, such as
    // static_cast<FileCause>(20), which gets nullptr and so the fallback text.
    return index < kCauseTexts.size() ? &kCauseTexts[index] : nullptr;
}
}  // namespace

const char* FileCauseSentence(FileCause cause)
{
    const CauseText* row = RowOf(cause);
    return row != nullptr ? row->sentence : "an unknown error occurred";
}

const char* FileCauseWords(FileCause cause)
{
    const CauseText* row = RowOf(cause);
    return row != nullptr ? row->words : "failed";
}

std::string FileErrorNumbers(const FileError& error)
{
    // diskFull with ERROR_DISK_FULL gives " (cause 13, system error 112)"; the leading space lets
    // it follow the words directly, and the caller adds any final stop.
    return " (cause " + std::to_string(static_cast<unsigned>(error.cause)) + ", system error " +
           std::to_string(error.osError) + ")";
}
