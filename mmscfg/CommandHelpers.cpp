// What several commands do alike: read a file whole, examine an MMS.CFG, write one as
// SAVE does, take a preset and a settings file, read --codepage. MMS.CFG is read as LOAD
// reads it, through the file object opened for reading only and without sharing;
// settings and CSV files shared with other readers. Neither asks to write, so a
// write-protected card can still be examined; only regular files are read, and never
// more than a bound, so a FIFO or a device cannot make a command wait for ever.
#include "CommandHelpers.h"

#include "Console.h"
#include "ExecutablePath.h"
#include "FileErrorText.h"
#include "SettingsText.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

namespace mmscfg {
std::string ErrorText(const FileError& error)
{
    return FileCauseWords(error.cause) + FileErrorNumbers(error);
}

std::span<const std::uint8_t> AsBytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Joined(std::string folder, const std::string& name)
{
    if (!folder.empty() && folder.back() != kPathSeparator) folder += kPathSeparator;
    return folder + name;
}

// What a path names when it is no file to read, in the words of a refusal.
const char* KindWords(EntryKind kind)
{
    switch (kind) {
    case EntryKind::folder: return "a folder";
    case EntryKind::link: return "a symbolic link";
    case EntryKind::pipe: return "a FIFO (named pipe)";
    case EntryKind::device: return "a device";
    case EntryKind::file: return "a file";
    case EntryKind::none:
    case EntryKind::other: break;
    }
    return "a special file (a socket or the like)";
}

// False, said on `err`, when the path names something other than a file to read: a
// folder, a FIFO or a device would give nothing, or never end.
bool NamesAFile(const std::string& path, EntryKind kind, Io& io)
{
    if (kind == EntryKind::file || kind == EntryKind::none) return true;
    io.err << "mmscfg: cannot read " << path << ": it is " << KindWords(kind) << ", not a file\n";
    return false;
}

std::optional<std::string> ReadTextFile(const std::string& path, std::size_t largest, Io& io)
{
    BoundedRead file = ReadSharedFile(path, largest);
    if (!NamesAFile(path, file.kind, io)) return std::nullopt;
    if (file.error.failed()) {
        io.err << "mmscfg: cannot read " << path << ": " << ErrorText(file.error) << "\n";
        return std::nullopt;
    }
    if (file.bytes.size() > largest) {
        // The size the system gave, or, for a file still growing, what the read found.
        TellTooLarge(path, file.size > largest ? std::to_string(file.size) : "more than " + std::to_string(largest),
                     largest, io);
        return std::nullopt;
    }
    return std::move(file.bytes);
}

void TellTooLarge(const std::string& path, const std::string& size, std::size_t largest, Io& io)
{
    io.err << "mmscfg: " << path << ": " << size << " bytes, too large for this kind of file (at most " << largest
           << ")\n";
}

bool ReadConfigBytes(const std::string& path, Io& io, FileBytes& file)
{
    File source;
    if (const FileError error = source.Open(path, OpenMode::ReadOnly); error.failed()) {
        if (!NamesAFile(path, KindOfPath(path), io)) return false;
        io.err << "mmscfg: cannot open " << path << " for reading: " << ErrorText(error) << "\n";
        return false;
    }
    if (!NamesAFile(path, source.Kind(), io)) return false;
    // Only the span the directory can reach is read; the size comes from the system, so
    // a file of any size is examined without reading the rest.
    const std::uint64_t size = source.Size();
    std::vector<std::uint8_t> bytes(kReadableSpan);
    std::size_t count = 0;
    FileError error = source.Read(bytes, count);
    const FileError closeError = source.Close();
    if (!error.failed()) error = closeError;
    if (error.failed()) {
        io.err << "mmscfg: reading " << path << " failed: " << ErrorText(error) << "\n";
        return false;
    }
    file.bytes.assign(reinterpret_cast<const char*>(bytes.data()), count);
    file.size = std::max<std::size_t>(count, static_cast<std::size_t>(std::min<std::uint64_t>(size, SIZE_MAX)));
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
bool WriteConfig(const std::string& path, SetupSettings& settings, Io& io)
{
    const WriteOutcome outcome = WriteConfigFileAt(path, [&settings] { return &settings; });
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
        return "no preset \"" + EscapedText(name, true) + "\"; mmscfg presets --find NAME lists them as CC/Provider";
    if (const std::string refusal = PresetRefusal(*preset); !refusal.empty())
        return "preset \"" + EscapedText(name, true) + "\" " + refusal;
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
    const std::optional<std::string> text = ReadTextFile(settingsPath, kLargestSettingsFileBytes, io);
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
    for (const CodePage known : kCodePages)
        if (number == std::to_string(NumberOf(known))) codePage = known;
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
    return HidesValue(*report.field, report.text, reveal);
}
}  // namespace mmscfg
