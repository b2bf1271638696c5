// What several commands do alike: read a file whole, examine an MMS.CFG, write one as
// SAVE does, take a preset and a settings file, read --codepage. MMS.CFG is read as LOAD
// reads it, through the file object opened for reading only and without sharing;
// settings and CSV files with the C library. Neither asks to write, so a write-protected
// card can still be examined.
#include "CommandHelpers.h"

#include "Console.h"
#include "ExecutablePath.h"
#include "SettingsText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <vector>

namespace mmscfg {
namespace {
const char* CauseText(FileCause cause)
{
    switch (cause) {
    case FileCause::none: return "no error";
    case FileCause::generic: return "failed";
    case FileCause::fileNotFound: return "file not found";
    case FileCause::badPath: return "no such folder, or an invalid name";
    case FileCause::tooManyOpenFiles: return "too many open files";
    case FileCause::accessDenied: return "access denied";
    case FileCause::invalidFile: return "invalid file";
    case FileCause::removeCurrentDir: return "the current folder";
    case FileCause::directoryFull: return "folder full";
    case FileCause::badSeek: return "seek failed";
    case FileCause::hardIO: return "device error";
    case FileCause::sharingViolation: return "in use by another program";
    case FileCause::lockViolation: return "locked";
    case FileCause::diskFull: return "disk full";
    case FileCause::endOfFile: return "end of file";
    }
    return "failed";
}
}  // namespace

std::string ErrorText(const FileError& error)
{
    return std::string(CauseText(error.cause)) + " (cause " + std::to_string(static_cast<unsigned>(error.cause)) +
           ", system error " + std::to_string(error.osError) + ")";
}

namespace {
// Counts a piece just read, and keeps what of it falls within the first `keepAtMost` bytes.
void TakePiece(FileBytes& file, const char* piece, std::size_t count, std::size_t keepAtMost)
{
    file.size += count;
    if (file.bytes.size() < keepAtMost) file.bytes.append(piece, std::min(count, keepAtMost - file.bytes.size()));
}

FileBytes ReadFileBytes(const std::string& path, std::size_t keepAtMost)
{
    FileBytes file;
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (stream == nullptr) {
        file.problem = std::strerror(errno);
        return file;
    }
    char buffer[16384];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) TakePiece(file, buffer, count, keepAtMost);
    if (std::ferror(stream)) file.problem = "read error";
    std::fclose(stream);
    return file;
}
}  // namespace

std::span<const std::uint8_t> AsBytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Joined(std::string folder, const std::string& name)
{
    if (!folder.empty() && folder.back() != kPathSeparator) folder += kPathSeparator;
    return folder + name;
}

std::optional<std::string> ReadTextFile(const std::string& path, std::size_t largest, Io& io)
{
    FileBytes file = ReadFileBytes(path, largest);
    if (!file.problem.empty()) {
        io.err << "mmscfg: cannot read " << path << ": " << file.problem << "\n";
        return std::nullopt;
    }
    if (file.size > largest) {
        io.err << "mmscfg: " << path << ": " << file.size << " bytes, too large for this kind of file (at most "
               << largest << ")\n";
        return std::nullopt;
    }
    return std::move(file.bytes);
}

namespace {
// Keeps the first `keepAtMost` bytes of an open file and counts the rest.
FileError ReadKeeping(File& source, std::size_t keepAtMost, FileBytes& file)
{
    std::vector<std::uint8_t> buffer(16384);
    for (;;) {
        std::size_t count = 0;
        if (const FileError error = source.Read(buffer, count); error.failed()) return error;
        if (count == 0) return source.Close();
        TakePiece(file, reinterpret_cast<const char*>(buffer.data()), count, keepAtMost);
    }
}
}  // namespace

bool ReadConfigBytes(const std::string& path, Io& io, FileBytes& file)
{
    File source;
    if (const FileError error = source.Open(path, OpenMode::ReadOnly); error.failed()) {
        io.err << "mmscfg: cannot open " << path << " for reading: " << ErrorText(error) << "\n";
        return false;
    }
    if (const FileError error = ReadKeeping(source, kReadableSpan, file); error.failed()) {
        io.err << "mmscfg: reading " << path << " failed: " << ErrorText(error) << "\n";
        return false;
    }
    return true;
}

// Reads and examines an MMS.CFG; says why on `err` when it is none. A missing file and
// one that is there but refused (in use, access denied) are told apart by the cause.
std::optional<Examination> ExamineFile(const std::string& path, Io& io, FileBytes& file)
{
    if (!ReadConfigBytes(path, io, file)) return std::nullopt;
    Examination examination = ExamineConfigImage(AsBytes(file.bytes), file.size);
    if (!examination.isConfigFile) {
        io.err << "mmscfg: " << path << ": not a configuration file ("
               << (file.bytes.size() < kDirectoryEnd ? std::to_string(file.size) + " bytes, too short for the directory"
                                                     : std::string("it does not begin with \"MMS\""))
               << ")\n";
        return std::nullopt;
    }
    return examination;
}

// Writes the record as SAVE does. Says why on `err` when it fails.
bool WriteConfig(const std::string& path, SetupSettings& settings, Io& io,
                 OpenMode mode)
{
    const WriteOutcome outcome = WriteConfigFileAt(path, [&settings] { return &settings; }, mode);
    switch (outcome.status) {
    case WriteStatus::Written: return true;
    case WriteStatus::OpenFailed:
        io.err << "mmscfg: cannot open " << path << " for writing: " << ErrorText(outcome.openError) << "\n";
        return false;
    case WriteStatus::RecordUnavailable:  // never: the record is always at hand
    case WriteStatus::IoFailed: break;
    }
    io.err << "mmscfg: writing " << path << " failed: " << ErrorText(outcome.failure.error)
           << "; the file may be incomplete\n";
    return false;
}

// Why a preset name cannot be used, or "" for a preset the file can hold.
std::string PresetProblem(const PresetRow* preset, std::string_view name)
{
    if (preset == nullptr)
        return "no preset \"" + std::string(name) + "\"; mmscfg presets --find NAME lists them as CC/Provider";
    if (const std::string refusal = PresetRefusal(*preset); !refusal.empty())
        return "preset \"" + std::string(name) + "\" " + refusal;
    return {};
}

// Applies the preset that --preset names; `carrier` gets its name as the table spells it.
bool ApplyNamedPreset(const std::string& name, SetupSettings& settings, std::string& carrier, Io& io)
{
    const PresetRow* preset = FindPreset(Utf8FromCommandLine(name));
    if (const std::string problem = PresetProblem(preset, name); !problem.empty()) {
        io.err << "mmscfg: " << problem << "\n";
        return false;
    }
    ApplyPreset(*preset, settings);
    carrier = CarrierName(*preset);
    return true;
}

// Ticks and fills what a settings file gives; every problem of the file is reported.
bool ApplySettingsFile(const std::string& settingsPath, std::optional<CodePage> codePage, SetupSettings& settings,
                       Io& io)
{
    const std::optional<std::string> text = ReadTextFile(settingsPath, kLargestSettingsFile, io);
    if (!text) return false;
    const SettingsReading reading = ReadSettingsText(*text, settingsPath, codePage);
    for (const std::string& problem : reading.problems) io.err << problem << "\n";
    if (!reading.problems.empty()) return false;
    ApplySettings(reading.document, settings);
    return true;
}

// The --codepage option: nothing when it is not given. False, said on `err`, when it
// names no code page mmscfg has.
bool ReadCodePageOption(const Arguments& arguments, std::optional<CodePage>& codePage, Io& io)
{
    if (!arguments.Has("--codepage")) return true;
    const std::string number = arguments.Value("--codepage");
    for (const CodePage page : kCodePages)
        if (number == std::to_string(NumberOf(page))) codePage = page;
    if (!codePage) io.err << "mmscfg: --codepage takes 1252 (Western) or 936 (Chinese Simplified)\n";
    return codePage.has_value();
}

// What show and export decode texts in: --codepage, or else the default for display.
bool ReadDisplayCodePage(const Arguments& arguments, std::optional<CodePage>& codePage, Io& io)
{
    if (!ReadCodePageOption(arguments, codePage, io)) return false;
    if (!arguments.Has("--codepage")) codePage = io.displayCodePage;
    return true;
}

bool Hidden(const EntryReport& report, bool reveal)
{
    return report.field->secret && !reveal && !report.text.empty();
}
}  // namespace mmscfg
