// What several commands do alike; each says why on `err` when it fails.
#pragma once

#include "Command.h"
#include "ConfigFile.h"
#include "Examination.h"
#include "Presets.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mmscfg {
// A batch table for a large fleet is larger than a settings file
// (kLargestSettingsFileBytes): 100,000 cameras with a few keys each take some 10 MiB.
constexpr std::size_t kLargestBatchTable = std::size_t{64} << 20;

// The words for a failed file operation, with its cause and system error numbers.
std::string ErrorText(const FileError& error);

struct FileBytes {
    std::string bytes;      // the first bytes, as many as the caller keeps
    std::size_t size = 0;   // the whole file
};

// What a path names when it is no file to read, in the words of a refusal.
const char* KindWords(EntryKind kind);
// False, said on `err`, when the path names something other than a file to read.
bool NamesAFile(const std::string& path, EntryKind kind, Io& io);

std::span<const std::uint8_t> AsBytes(const std::string& text);
// FOLDER/NAME with this system's separator.
std::string Joined(std::string folder, const std::string& name);
// "PATH: SIZE bytes, too large for this kind of file (at most LARGEST)" on `err`.
void TellTooLarge(const std::string& path, const std::string& size, std::size_t largest, Io& io);
// A text file whole, unless it is larger than `largest` or no regular file.
std::optional<std::string> ReadTextFile(const std::string& path, std::size_t largest, Io& io);

// Reads the first bytes of an MMS.CFG (as many as the reader takes) as LOAD opens it, with
// the file's whole size from the system; only a regular file is read. Says why on `err`
// when it cannot.
bool ReadConfigBytes(const std::string& path, Io& io, FileBytes& file);
// Reads and examines an MMS.CFG; says why on `err` when it is none. A missing file and
// one that is there but refused (in use, access denied) are told apart by the cause.
std::optional<Examination> ExamineFile(const std::string& path, Io& io, FileBytes& file);

// Writes the record as SAVE does. Says why on `err` when it fails.
bool WriteConfig(const std::string& path, SetupSettings& settings, Io& io);

// Why a preset name cannot be used, or "" for a preset the file can hold.
std::string PresetProblem(const PresetRow* preset, std::string_view name);
// Applies the preset that --preset names; `carrier` gets its name as the table spells it.
bool ApplyNamedPreset(const std::string& name, SetupSettings& settings, std::string& carrier, Io& io);
// Ticks and fills what a settings file gives; every problem of the file is reported.
bool ApplySettingsFile(const std::string& settingsPath, std::optional<CodePage> codePage, SetupSettings& settings,
                       Io& io);

// The --codepage option: nothing when it is not given. False, said on `err`, when it
// names no code page mmscfg has.
bool ReadCodePageOption(const Arguments& arguments, std::optional<CodePage>& codePage, Io& io);
// What show and export decode texts in: --codepage, or else the default for display.
bool ReadDisplayCodePage(const Arguments& arguments, std::optional<CodePage>& codePage, Io& io);

// Whether a password stays out of what is shown.
bool Hidden(const EntryReport& report, bool reveal);

// How show lists a file: passwords only with `reveal`, texts decoded in `codePage` when given.
struct Display {
    bool reveal = false;
    std::optional<CodePage> codePage;
};
// The sections a file has on, as "mms, gps", or "no section".
std::string SectionsOnText(const Examination& examination);
// show's listing: the size and flags, each section, each entry with its value, the warnings.
void PrintListing(const std::string& path, const Examination& examination, const Display& display, Io& io);
}  // namespace mmscfg
