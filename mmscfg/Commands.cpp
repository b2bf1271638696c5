// Each command reads what it needs whole, decides, and only then writes: `make` and
// `batch` write nothing unless every input was accepted. MMS.CFG is read as LOAD reads
// it, through the file object opened for reading only and without sharing; settings and
// CSV files with the C library. Neither asks to write, so a write-protected card can
// still be examined.
#include "Commands.h"

#include "Batch.h"
#include "ConfigFile.h"
#include "ExecutablePath.h"
#include "Examination.h"
#include "Interrupt.h"
#include "OutputFolder.h"
#include "Presets.h"
#include "SettingsText.h"
#include "SystemEdge.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

namespace {
// Settings files are small; a batch table for a large fleet is not: 100,000 cameras
// with a few keys each take some 10 MiB.
constexpr std::size_t kLargestSettingsFile = std::size_t{1} << 20;
// 64 << 20 is 67,108,864 bytes, and the settings limit 1 << 20 is 1,048,576; ReadTextFile refuses
// anything over the limit it is given.
constexpr std::size_t kLargestBatchTable = std::size_t{64} << 20;

// The streams and display code page each command writes with, built once in RunMmscfg and passed
// by reference to the command's run function.
struct Io {
    std::ostream& out;
    std::ostream& err;
    std::optional<CodePage> displayCodePage;  // what show and export decode in without --codepage
};

// With takesValue true, ParseArguments takes the next word whole as the value, even when that word
// starts with '-'.
struct OptionRule {
    std::string_view name;
    bool takesValue;
};

// A flag is stored with an empty value, so Has and not Value tells whether it was given;
// std::less<> lets find take a string_view without building a string.
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> options;
    bool help = false;

    bool Has(std::string_view name) const { return options.find(name) != options.end(); }
    // Gives "" both for an absent option and for a flag that was given.
    std::string Value(std::string_view name) const
    {
        const auto found = options.find(name);
        return found == options.end() ? std::string() : found->second;
    }
};

// One row of the table RunMmscfg searches by name. ParseArguments holds the positional count
// between leastPositional and mostPositional, and run is called only when parsing succeeded and no
// --help was asked for.
struct Command {
    std::string_view name;
    std::string_view synopsis;  // what follows the command's name
    std::string_view summary;
    std::string details;        // the rest of its --help
    std::vector<OptionRule> options;
    std::size_t leastPositional;
    std::size_t mostPositional;
    int (*run)(const Arguments&, Io&);
};

// ---- File errors -----------------------------------------------------------------

const char* CauseText(FileCause cause)
{
    // Each cause is listed; a value outside them falls to the final return.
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

std::string ErrorText(const FileError& error)
{
    // The words come first, then the enum's number and the raw system code, so a report still
    // carries both when the words are only "failed".
    return std::string(CauseText(error.cause)) + " (cause " + std::to_string(static_cast<unsigned>(error.cause)) +
           ", system error " + std::to_string(error.osError) + ")";
}

// ---- Reading files ---------------------------------------------------------------

struct FileBytes {
    // For an MMS.CFG this holds at most kReadableSpan bytes, fewer than `size` when the file is
    // longer.
    std::string bytes;      // the first bytes, as many as the caller keeps
    std::size_t size = 0;   // the whole file
};

std::span<const std::uint8_t> AsBytes(const std::string& text)
{
    // A view over the string's own storage, not a copy; it is valid only while that string lives
    // unchanged.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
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
    // none shares the fallback words with other.
    case EntryKind::none:
    case EntryKind::other: break;
    }
    return "a special file (a socket or the like)";
}

// False, said on `err`, when the path names something other than a file to read: a
// folder, a FIFO or a device would give nothing, or never end.
bool NamesAFile(const std::string& path, EntryKind kind, Io& io)
{
    // A path that does not exist passes here, so the open or read that follows reports it with its
    // own cause.
    if (kind == EntryKind::file || kind == EntryKind::none) return true;
    io.err << "mmscfg: cannot read " << path << ": it is " << KindWords(kind) << ", not a file\n";
    return false;
}

// The whole file, or nothing with the reason on `err`. The kind is judged before the read's error,
// so a folder is reported as a folder rather than by the error its read gave.
std::optional<std::string> ReadTextFile(const std::string& path, std::size_t largest, Io& io)
{
    BoundedRead file = ReadSharedFile(path, largest);
    if (!NamesAFile(path, file.kind, io)) return std::nullopt;
    if (file.error.failed()) {
        io.err << "mmscfg: cannot read " << path << ": " << ErrorText(file.error) << "\n";
        return std::nullopt;
    }
    // With largest 1,048,576, a file the system sizes at 2,000,000 bytes reads "2000000 bytes";
    // one sized within the limit whose read still found more reads "more than 1048576".
    if (file.bytes.size() > largest) {
        // The size the system gave, or, for a file still growing, what the read found.
        const std::string size = file.size > largest ? std::to_string(file.size) : "more than " + std::to_string(largest);
        io.err << "mmscfg: " << path << ": " << size << " bytes, too large for this kind of file (at most " << largest
               << ")\n";
        return std::nullopt;
    }
    return std::move(file.bytes);
}

// Reads and examines an MMS.CFG; says why on `err` when it is none. A missing file and
// one that is there but refused (in use, access denied) are told apart by the cause.
std::optional<Examination> ExamineFile(const std::string& path, Io& io, FileBytes& file)
{
    // Opened read-only; when the open fails there is no handle to ask, so the path's kind is
    // looked up on its own.
    File source;
    if (const FileError error = source.Open(path, OpenMode::ReadOnly); error.failed()) {
        if (!NamesAFile(path, KindOfPath(path), io)) return std::nullopt;
        io.err << "mmscfg: cannot open " << path << " for reading: " << ErrorText(error) << "\n";
        return std::nullopt;
    }
    if (!NamesAFile(path, source.Kind(), io)) return std::nullopt;
    // Only the span the directory can reach is read; the size comes from the system, so
    // a file of any size is examined without reading the rest.
    const std::uint64_t size = source.Size();
    // Room for kReadableSpan bytes; Read sets `count` to how many it filled.
    std::vector<std::uint8_t> bytes(kReadableSpan);
    std::size_t count = 0;
    FileError error = source.Read(bytes, count);
    // Close runs even after a failed read. A read error outranks a close error, but a close error
    // alone still fails the examination.
    const FileError closeError = source.Close();
    if (!error.failed()) error = closeError;
    if (error.failed()) {
        io.err << "mmscfg: reading " << path << " failed: " << ErrorText(error) << "\n";
        return std::nullopt;
    }
    file.bytes.assign(reinterpret_cast<const char*>(bytes.data()), count);
    // The larger of what was read and what the system reports, clamped to SIZE_MAX where size_t is
    // narrower than 64 bits, so `size` is never below the bytes held. A 1071-byte file gives count
    // 1071 and size 1071; a file longer than the span gives count kReadableSpan and its full size.
    file.size = std::max<std::size_t>(count, static_cast<std::size_t>(std::min<std::uint64_t>(size, SIZE_MAX)));
    Examination examination = ExamineConfigImage(AsBytes(file.bytes), file.size);
    // A refused file shorter than kDirectoryEnd is called too short; any refused file at least
    // that long is reported as not beginning with "MMS".
    if (!examination.isConfigFile) {
        io.err << "mmscfg: " << path << ": not a configuration file ("
               << (file.bytes.size() < kDirectoryEnd ? std::to_string(file.size) + " bytes, too short for the directory"
                                                     : std::string("it does not begin with \"MMS\""))
               << ")\n";
        return std::nullopt;
    }
    return examination;
}

// ---- Writing MMS.CFG -------------------------------------------------------------

// Writes the record as SAVE does. Says why on `err` when it fails.
bool WriteConfig(const std::string& path, SetupSettings& settings, Io& io)
{
    // The lambda hands back a pointer to the caller's own settings, which outlive the call.
    const WriteOutcome outcome = WriteConfigFileAt(path, [&settings] { return &settings; });
    switch (outcome.status) {
    case WriteStatus::Written: return true;
    case WriteStatus::OpenFailed:
        io.err << "mmscfg: cannot open " << path << " for writing: " << ErrorText(outcome.openError) << "\n";
        return false;
    // RecordUnavailable and IoFailed both fall through to the message after the switch, which
    // reads outcome.failure.error.
    case WriteStatus::RecordUnavailable:  // never: the record is always at hand
    case WriteStatus::IoFailed: break;
    }
    io.err << "mmscfg: writing " << path << " failed: " << ErrorText(outcome.failure.error)
           << "; the file may be incomplete\n";
    return false;
}

// ---- Settings from a preset and a settings file -----------------------------------

// Why a preset name cannot be used, or "" for a preset the file can hold.
std::string PresetProblem(const PresetRow* preset, std::string_view name)
{
    // An unknown name is reported before the refusal text is read, since reading it needs a row.
    if (preset == nullptr)
        return "no preset \"" + EscapedText(name, true) + "\"; mmscfg presets --find NAME lists them as CC/Provider";
    if (!PresetText(preset->refusal).empty())
        return "preset \"" + EscapedText(name, true) + "\" cannot be used: " + std::string(PresetText(preset->refusal));
    return {};
}

// Applies the preset that --preset names; `carrier` gets its name as the table spells it.
bool ApplyNamedPreset(const std::string& name, SetupSettings& settings, std::string& carrier, Io& io)
{
    // The name is converted to UTF-8 for the lookup, while messages show it as it was typed.
    // Neither `settings` nor `carrier` is touched when the preset is refused.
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
    // A file too large, unreadable or not a file is refused before it is parsed.
    const std::optional<std::string> text = ReadTextFile(settingsPath, kLargestSettingsFile, io);
    if (!text) return false;
    const SettingsReading reading = ReadSettingsText(*text, settingsPath, codePage);
    // Every problem is printed before refusing, and the settings are changed only when there are
    // none.
    for (const std::string& problem : reading.problems) io.err << problem << "\n";
    if (!reading.problems.empty()) return false;
    ApplySettings(reading.document, settings);
    return true;
}

// ---- code pages ------------------------------------------------------------------

// The --codepage option: nothing when it is not given. False, said on `err`, when it
// names no code page mmscfg has.
bool ReadCodePageOption(const Arguments& arguments, std::optional<CodePage>& codePage, Io& io)
{
    // An absent option leaves `codePage` as the caller set it and succeeds.
    if (!arguments.Has("--codepage")) return true;
    const std::string number = arguments.Value("--codepage");
    // The text must equal the page's number exactly in decimal: "936" matches the page numbered
    // 936, while "0936" matches nothing and is refused.
    for (const CodePage page : kCodePages)
        if (number == std::to_string(NumberOf(page))) codePage = page;
    if (!codePage) io.err << "mmscfg: --codepage takes 1252 (Western) or 936 (Chinese Simplified)\n";
    return codePage.has_value();
}

// What show and export decode texts in: --codepage, or else the default for display.
bool ReadDisplayCodePage(const Arguments& arguments, std::optional<CodePage>& codePage, Io& io)
{
    if (!ReadCodePageOption(arguments, codePage, io)) return false;
    // The display default is used only without --codepage; a given --codepage always wins over it.
    if (!arguments.Has("--codepage")) codePage = io.displayCodePage;
    return true;
}

// ---- show ------------------------------------------------------------------------

struct Display {
    // Set from --reveal; secret texts are shown only when it is true.
    bool reveal = false;
    std::optional<CodePage> codePage;
};

// With only the first and third sections on, this gives their two names joined by ", "; with none
// on, "no section".
std::string SectionsOnText(const Examination& examination)
{
    std::string text;
    for (int index = 0; index < kSectionCount; ++index)
        if (examination.sectionsOn[index]) text += (text.empty() ? "" : ", ") + std::string(kSectionNames[index]);
    return text.empty() ? "no section" : text;
}

std::string ChoiceText(const SettingsField& field, int choice)
{
    const std::string word = ChoiceWord(field, choice);
    // 0 and 1 are the switch's two words; any other stored byte also shows its hex, so a stray
    // byte stays visible.
    return choice == 0 || choice == 1 ? word : word + " (byte " + HexByte(static_cast<std::uint8_t>(choice)) + ")";
}

bool Hidden(const EntryReport& report, bool reveal)
{
    // An empty secret is shown as "", since there is nothing to hide; a secret is hidden only when
    // it has text and --reveal is absent.
    return report.field->secret && !reveal && !report.text.empty();
}

std::string ValueText(const EntryReport& report, const Display& display)
{
    if (!report.written) return "never written";
    // A Choice field is tested first, so a switch is shown as its word even if its field is marked
    // secret.
    std::string text = report.field->value->kind == ValueKind::Choice ? ChoiceText(*report.field, report.choice)
                       : Hidden(report, display.reveal)                ? "(set, hidden; --reveal shows it)"
                       : "\"" + EscapedText(report.text, true, display.codePage) + "\"";
    // A value in a section that is off is still listed, marked as not read.
    if (!report.used) text += "  (not read: its section is off)";
    return text;
}

void PrintListing(const std::string& path, const Examination& examination, const Display& display, Io& io)
{
    // snprintf cuts a longer row at the buffer's size instead of writing past it; a key over 20
    // characters widens its column rather than being cut.
    char line[160];
    io.out << path << ": " << examination.fileSize << " bytes, flags " << HexByte(examination.flags) << " ("
           << SectionsOnText(examination) << ")\n";
    if (examination.isEmptyConfiguration)
        io.out << "the empty configuration: \"MMS\", 0x00, then nothing but 0xFF; the camera changes nothing\n";
    io.out << "\nsection   flag  state\n";
    for (int index = 0; index < kSectionCount; ++index) {
        std::snprintf(line, sizeof line, "%-9s %s  %s\n", kSectionNames[index],
                      HexByte(SectionFlag(static_cast<Section>(index))).c_str(), examination.sectionsOn[index] ? "on" : "off");
        io.out << line;
    }
    io.out << "\nentry  offset  length  key                  value\n";
    for (const EntryReport& report : examination.entries) {
        // An entry never written shows "-" for both offset and length.
        const std::string offset = report.written ? std::to_string(report.entry.offset) : "-";
        // A hidden password's length would tell half of it to whoever reads over a shoulder.
        const std::string length = !report.written               ? "-"
                                   : Hidden(report, display.reveal) ? "hidden"
                                                                    : std::to_string(report.entry.length);
        // The first column is the entry number from the field's slot row, not the entry's position
        // in the list.
        std::snprintf(line, sizeof line, "%5u  %6s  %6s  %-20s ", static_cast<unsigned>(SlotRowOf(*report.field->value).entryHigh),
                      offset.c_str(), length.c_str(), QualifiedKey(*report.field).c_str());
        io.out << line << ValueText(report, display) << "\n";
    }
    if (examination.warnings.empty()) {
        io.out << "\nwarnings: none\n";
        return;
    }
    // "1 warning:" for one, "N warnings:" for more.
    io.out << "\n" << examination.warnings.size() << (examination.warnings.size() == 1 ? " warning:\n" : " warnings:\n");
    for (const std::string& warning : examination.warnings) io.out << "  " << warning << "\n";
}

// A JSON string, ASCII throughout. Without `utf8`, bytes from 0x80 up stand for the code
// points U+0080 to U+00FF, so the raw bytes can be had back; with it, the characters of
// the UTF-8 text are written.
std::string JsonString(std::string_view text, bool utf8 = false)
{
    std::string out = "\"";
    const auto appendEscape = [&out](unsigned unit) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04X", unit);
        out += escape;
    };
    while (!text.empty()) {
        DecodedCharacter character{static_cast<unsigned char>(text[0]), 1, true};
        if (utf8) character = DecodeUtf8Character(text);
        text.remove_prefix(character.length);
        // An undefined UTF-8 sequence becomes U+FFFD, the replacement character.
        const char32_t codePoint = character.defined ? character.codePoint : 0xFFFD;
        if (codePoint == '"' || codePoint == '\\') {
            out += '\\';
            out += static_cast<char>(codePoint);
        } else if (codePoint >= 0x20 && codePoint < 0x7F) {
            out += static_cast<char>(codePoint);
        } else if (codePoint > 0xFFFF) {
            appendEscape(0xD800 + ((codePoint - 0x10000) >> 10));
            appendEscape(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            appendEscape(codePoint);
        }
    }
    return out + "\"";
}

// A text value decoded in the code page when every byte of it decodes; otherwise its
// bytes as JSON writes them without one, marked "decoded": false.
std::string JsonValue(const std::string& text, const std::optional<CodePage>& codePage)
{
    // Without a code page the raw bytes map to U+0080 to U+00FF as in JsonString. The undecoded
    // case appends a second member after the string, so the result fits only where it follows an
    // object key.
    if (!codePage) return JsonString(text);
    const std::optional<std::string> decoded = Utf8FromCodePage(*codePage, text);
    return decoded ? JsonString(*decoded, true) : JsonString(text) + ", \"decoded\": false";
}

void PrintJson(const std::string& path, const Examination& examination, const Display& display, Io& io)
{
    // The whole document is built in one string and written at the end. flags is given in decimal
    // here, while the listing shows it in hex.
    std::string json = "{\n  \"file\": " + JsonString(path) + ",\n  \"size\": " + std::to_string(examination.fileSize) +
                       ",\n  \"flags\": " + std::to_string(examination.flags) +
                       ",\n  \"emptyConfiguration\": " + (examination.isEmptyConfiguration ? "true" : "false") +
                       ",\n  \"sections\": {";
    for (int index = 0; index < kSectionCount; ++index)
        json += std::string(index ? ", " : "") + JsonString(kSectionNames[index]) + ": " +
                (examination.sectionsOn[index] ? "true" : "false");
    json += "},\n  \"entries\": [\n";
    for (std::size_t index = 0; index < examination.entries.size(); ++index) {
        const EntryReport& report = examination.entries[index];
        const SettingsField& field = *report.field;
        json += "    {\"key\": " + JsonString(QualifiedKey(field)) + ", \"member\": " + JsonString(field.value->name) +
                ", \"entry\": " + std::to_string(SlotRowOf(*field.value).entryHigh);
        if (report.written) {
            // A hidden value's length is null, as the listing shows "hidden", so the length cannot
            // hint at the password.
            json += ", \"offset\": " + std::to_string(report.entry.offset) + ", \"length\": " +
                    (Hidden(report, display.reveal) ? std::string("null") : std::to_string(report.entry.length)) +
                    ", \"read\": " + (report.used ? "true" : "false");
            // "index" is the stored byte itself, so a stray byte shows as a number other than 0 or
            // 1.
            if (field.value->kind == ValueKind::Choice)
                json += ", \"choice\": " + JsonString(ChoiceWord(field, report.choice)) +
                        ", \"index\": " + std::to_string(report.choice);
            else if (Hidden(report, display.reveal))
                json += ", \"value\": null, \"hidden\": true";
            else
                json += ", \"value\": " + JsonValue(report.text, display.codePage);
        } else {
            // An unwritten entry carries neither offset, length nor value.
            json += ", \"written\": false";
        }
        // Only the last entry goes without a trailing comma.
        json += index + 1 < examination.entries.size() ? "},\n" : "}\n";
    }
    json += "  ],\n  \"warnings\": [";
    for (std::size_t index = 0; index < examination.warnings.size(); ++index)
        json += (index ? ",\n    " : "\n    ") + JsonString(examination.warnings[index]);
    // With no warnings the array closes on its opening line as "[]".
    json += examination.warnings.empty() ? "]\n}\n" : "\n  ]\n}\n";
    io.out << json;
}

int RunShow(const Arguments& arguments, Io& io)
{
    // ParseArguments has already held show to exactly one positional argument.
    const std::string& path = arguments.positional[0];
    FileBytes file;
    Display display{arguments.Has("--reveal"), std::nullopt};
    // The code page is read before the file, so a bad --codepage fails without opening anything.
    if (!ReadDisplayCodePage(arguments, display.codePage, io)) return kExitFailed;
    const std::optional<Examination> examination = ExamineFile(path, io, file);
    if (!examination) return kExitFailed;
    if (arguments.Has("--json"))
        PrintJson(path, *examination, display, io);
    else
        PrintListing(path, *examination, display, io);
    return kExitOk;
}

// ---- check -----------------------------------------------------------------------

int RunCheck(const Arguments& arguments, Io& io)
{
    const std::string& path = arguments.positional[0];
    FileBytes file;
    const std::optional<Examination> examination = ExamineFile(path, io, file);
    if (!examination) return kExitFailed;
    // Warnings go to `out`, not `err`, each with the path so the lines can be filtered.
    for (const std::string& warning : examination->warnings) io.out << path << ": " << warning << "\n";
    const std::size_t count = examination->warnings.size();
    // 0 when there are no warnings and 1 (kExitWarnings) when there are any; an unreadable file
    // has already returned 2.
    if (count == 0) {
        io.out << path << ": clean" << (examination->isEmptyConfiguration ? " (the empty configuration)" : "") << "\n";
        return kExitOk;
    }
    io.out << path << ": " << count << (count == 1 ? " warning\n" : " warnings\n");
    return kExitWarnings;
}

// ---- export ----------------------------------------------------------------------

// Would `make` give this very file back from the exported settings? Says so when not.
void CheckRoundTrip(const std::string& path, const SetupSettings& settings, const std::optional<CodePage>& codePage,
                    const FileBytes& file, Io& io)
{
    // The settings are written with passwords revealed and read back in the same code page, so the
    // check sees every value make would get. Only the first problem is told.
    const SettingsReading reading =
        ReadSettingsText(WriteSettingsText(settings, true, codePage), "exported settings", codePage);
    if (!reading.problems.empty()) {
        io.err << "mmscfg: " << path << ": warning: make would refuse these settings: " << reading.problems.front()
               << "\n";
        return;
    }
    SetupSettings remade;
    ApplySettings(reading.document, remade);
    const ConfigImage image = BuildConfigImage(remade);
    const std::span<const std::uint8_t> bytes = AsBytes(file.bytes);
    // The file matches only when every byte of the image equals the read bytes and the sizes are
    // equal. A 1100-byte file whose first 1071 bytes equal a 1071-byte image ends the mismatch at
    // the image's end, yet the sizes differ, so it reports offset 1071.
    const auto difference = std::mismatch(image.begin(), image.end(), bytes.begin(), bytes.end());
    if (difference.first == image.end() && file.size == image.size()) return;
    io.err << "mmscfg: " << path << ": warning: make gives a different file from these settings (first difference at offset "
           << (difference.first - image.begin()) << ")\n";
}

int RunExport(const Arguments& arguments, Io& io)
{
    const std::string& path = arguments.positional[0];
    std::optional<CodePage> codePage;
    if (!ReadDisplayCodePage(arguments, codePage, io)) return kExitFailed;
    FileBytes file;
    const std::optional<Examination> examination = ExamineFile(path, io, file);
    if (!examination) return kExitFailed;
    // The settings come from the examination, as make would need them to rebuild the file.
    const SetupSettings settings = RecordOf(*examination);
    const bool reveal = arguments.Has("--reveal");
    io.out << WriteSettingsText(settings, reveal, codePage);
    const bool anySecret = std::any_of(examination->entries.begin(), examination->entries.end(),
                                       [&](const EntryReport& report) { return report.used && Hidden(report, reveal); });
    if (anySecret) io.err << "mmscfg: " << path << ": passwords left out; export --reveal writes them\n";
    // The round-trip warning goes to `err` after the settings are printed and does not change the
    // exit status.
    CheckRoundTrip(path, settings, codePage, file, io);
    return kExitOk;
}

// ---- make ------------------------------------------------------------------------

int RunMake(const Arguments& arguments, Io& io)
{
    // Either input alone is enough: a preset alone, a settings file alone, or both.
    if (arguments.positional.empty() && !arguments.Has("--preset")) {
        io.err << "mmscfg make: give a settings file, --preset, or both (mmscfg make --help)\n";
        return kExitFailed;
    }
    std::optional<CodePage> codePage;
    if (!ReadCodePageOption(arguments, codePage, io)) return kExitFailed;
    const std::string output = arguments.Value("-o");
    // The output is checked against the input before anything is read, so the settings file can
    // never be overwritten by its own card. ParseArguments has required -o.
    if (!arguments.positional.empty() && NameTheSameFile(arguments.positional[0], output)) {
        io.err << "mmscfg make: " << output << " is the settings file it reads; nothing written\n";
        return kExitFailed;
    }
    // The preset first: the settings file may override any of its fields.
    SetupSettings settings;
    std::string carrier;
    // The || stops at the first failure: a refused preset means the settings file is not read at
    // all, so only the preset's problem is reported.
    if ((arguments.Has("--preset") && !ApplyNamedPreset(arguments.Value("--preset"), settings, carrier, io)) ||
        (!arguments.positional.empty() && !ApplySettingsFile(arguments.positional[0], codePage, settings, io))) {
        io.err << "mmscfg make: nothing written\n";
        return kExitFailed;
    }
    // Warnings are printed but never stop the write.
    for (const ValueWarning& warning : WarningsBeforeSaving(settings))
        io.err << "mmscfg make: warning: " << WarningText(warning) << "\n";
    if (!WriteConfig(output, settings, io)) return kExitFailed;
    io.out << "wrote " << output << (IsEmptyConfiguration(settings) ? ": the empty configuration\n" : "\n");
    return kExitOk;
}

// ---- batch -----------------------------------------------------------------------

std::string Joined(std::string folder, const std::string& name)
{
    // Joining "out" and "cam1" puts one separator between them; a folder already ending in the
    // separator gets no second one, and an empty folder gives the name alone.
    if (!folder.empty() && folder.back() != kPathSeparator) folder += kPathSeparator;
    return folder + name;
}

// Each row's preset is looked up once: a fleet names a few carriers in many rows.
PresetApplier CachedPresets()
{
    // The map sits behind a shared_ptr, so every copy of the returned callable shares one cache.
    // Unknown names are stored too, as null, so a repeated bad name is refused again without
    // another lookup.
    auto found = std::make_shared<std::map<std::string, const PresetRow*, std::less<>>>();
    return [found](std::string_view name, SetupSettings& settings, std::string& carrier) {
        auto place = found->find(name);
        if (place == found->end()) place = found->emplace(std::string(name), FindPreset(name)).first;
        if (std::string problem = PresetProblem(place->second, name); !problem.empty()) return problem;
        ApplyPreset(*place->second, settings);
        carrier = CarrierName(*place->second);
        return std::string();
    };
}

// The base settings file first, then --preset over it; each row then goes on from there.
bool ReadBatchBase(const Arguments& arguments, BatchBase& base, Io& io)
{
    // Both callables are set before anything is read, so every later PlanBatch over this base uses
    // them.
    base.applyPreset = CachedPresets();
    base.folderNameText = Utf8FromCommandLine;
    // --base is read without a code page, so its bytes are stored as they are.
    if (arguments.Has("--base") && !ApplySettingsFile(arguments.Value("--base"), std::nullopt, base.settings, io))
        return false;
    // Without --preset this is true; otherwise the preset goes over what --base set, and it is
    // read only when --base succeeded.
    return !arguments.Has("--preset") || ApplyNamedPreset(arguments.Value("--preset"), base.settings, base.carrier, io);
}

// The summary written as the cards are: rows gathered in a buffer and written under the
// summary's temporary name, which replaces the summary in one step at the end.
class SummaryWriter {
public:
    // A failed Create is kept in m_error rather than reported; Flush and Commit are then skipped,
    // and Finish tells it. The header is queued as the first text.
    SummaryWriter(const OutputFolder& folder, std::string path) : m_path(std::move(path))
    {
        m_error = m_file.Create(folder, "", std::string(kBatchSummaryName));
        m_pending = BatchSummaryHeader();
    }

    void Add(const std::string& row)
    {
        m_pending += row;
        // Rows gather until 64 KiB are pending and are then written together, so the buffer stays
        // near that size however many cameras there are.
        if (m_pending.size() >= kChunk) Flush();
    }

    // Says why on `err` when the summary could not be written; then none is left.
    bool Finish(Io& io)
    {
        // Commit runs only when every write succeeded; after any failure the temporary is
        // abandoned, so no partial summary is left under either name.
        Flush();
        if (!m_error.failed()) m_error = m_file.Commit();
        if (m_error.failed()) {
            m_file.Abandon();
            io.err << "mmscfg: writing " << m_path << " failed: " << ErrorText(m_error) << "\n";
        }
        return !m_error.failed();
    }

private:
    static constexpr std::size_t kChunk = 64 * 1024;

    void Flush()
    {
        // After the first failure nothing more is written, but the buffer is still cleared so it
        // does not grow.
        if (!m_error.failed() && !m_pending.empty()) m_error = m_file.Write(AsBytes(m_pending));
        m_pending.clear();
    }

    std::string m_path;
    ReplacingFile m_file;
    FileError m_error;
    std::string m_pending;
};

// What the batch does with its output folder: refuses a link or a non-folder where a
// camera's folder or the summary goes, before anything is written, and writes each card
// under a temporary name that is renamed to MMS.CFG once the card is whole.
class BatchWriter {
public:
    // The two paths are held by reference, so the strings passed in must outlive the writer; in
    // RunBatch they do.
    BatchWriter(const std::string& csvPath, const std::string& folder, Io& io)
        : m_csvPath(csvPath), m_folder(folder), m_io(io)
    {
    }

    // Opens the folder and, when it was there, checks the names the batch will take in it.
    bool Prepare(std::string_view csv, const BatchBase& base)
    {
        bool created = false;
        // Looked up before Open, which can create the folder: a folder made just now holds nothing
        // to check.
        const bool existed = KindOfPath(m_folder) != EntryKind::none;
        if (const FileError error = m_output.Open(m_folder, created); error.failed()) {
            m_io.err << "mmscfg: cannot create the folder " << m_folder << ": " << ErrorText(error) << "\n";
            return false;
        }
        if (!existed) return true;
        ProblemList problems;
        const auto refuse = [&](const std::string& name, EntryKind kind, const char* wanted) {
            problems.Add("mmscfg: " + EscapedText(Joined(m_folder, name), true) + " is " + KindWords(kind) + ", not " +
                         wanted);
        };
        // The summary's name and its temporary name must each be absent or a plain file.
        for (const std::string name : {std::string(kBatchSummaryName), PartialFileName(std::string(kBatchSummaryName))})
            if (const EntryKind kind = m_output.KindOf(name); kind != EntryKind::none && kind != EntryKind::file)
                refuse(name, kind, "a file");
        // The cameras are walked through PlanBatch's callback; returning true goes on to the end,
        // so every wrong entry is gathered before any is reported.
        PlanBatch(csv, m_csvPath, base, [&](BatchCamera& camera) {
            if (const EntryKind kind = m_output.KindOf(camera.name); kind != EntryKind::none && kind != EntryKind::folder)
                refuse(camera.name, kind, "a folder");
            return true;
        });
        if (problems.Count() == 0) return true;
        for (const std::string& problem : std::move(problems).Told(m_folder)) m_io.err << problem << "\n";
        m_io.err << "batch: nothing written\n";
        return false;
    }

    OutputFolder& Output() { return m_output; }

    // Writes one camera's folder and card and adds its row to the summary; its warnings,
    // from the same examination as `check`, are printed and never stop the batch.
    bool WriteCamera(BatchCamera& camera, SummaryWriter& summary)
    {
        // Each camera writes into DIR/NAME, with NAME taken from its row.
        const std::string cameraFolder = Joined(m_folder, camera.name);
        bool created = false;
        EntryKind found = EntryKind::none;
        // CreateSubfolder tells what it found there: a non-folder is reported by its kind,
        // anything else by the error.
        if (const FileError error = m_output.CreateSubfolder(camera.name, created, found); error.failed()) {
            m_io.err << "mmscfg: cannot create the folder " << cameraFolder << ": "
                     << (found != EntryKind::folder && found != EntryKind::none ? std::string("it is ") + KindWords(found)
                                                                                : ErrorText(error))
                     << "\n";
            return false;
        }
        // A folder that was already there is recorded so the end of the run can say which cards
        // were replaced.
        if (!created) m_foundFolders.Add(cameraFolder);
        const std::string cardPath = Joined(cameraFolder, "MMS.CFG");
        const ConfigImage image = BuildConfigImage(camera.settings);
        ReplacingFile card;
        if (const FileError error = card.Create(m_output, camera.name, "MMS.CFG"); error.failed()) {
            m_io.err << "mmscfg: cannot open " << cardPath << " for writing: " << ErrorText(error) << "\n";
            return false;
        }
        FileError error = card.Write(image);
        if (!error.failed()) error = card.Commit();
        if (error.failed()) {
            m_io.err << "mmscfg: writing " << cardPath << " failed: " << ErrorText(error) << "\n";
            return false;
        }
        // The image in memory is examined, not the file read back, giving the warnings check would
        // give the same bytes.
        const Examination examination = ExamineConfigImage(image, image.size());
        for (const std::string& warning : examination.warnings)
            m_io.out << m_csvPath << ":" << camera.line << ": camera \"" << EscapedText(camera.name, true)
                     << "\": " << warning << "\n";
        // The row is added only after the card was committed, so the summary lists only cards that
        // were written.
        summary.Add(BatchSummaryRow(camera, cameraFolder, examination.warnings));
        return true;
    }

    // Says which camera folders were there before this run: their cards were replaced.
    void TellFoundFolders()
    {
        const std::size_t count = m_foundFolders.Count();
        if (count == 0) return;
        m_io.out << "batch: " << count << (count == 1 ? " camera folder was" : " camera folders were")
                 << " there before this run; the MMS.CFG in each was replaced:\n";
        for (const std::string& folder : std::move(m_foundFolders).Told(m_folder))
            m_io.out << "  " << EscapedText(folder, true) << "\n";
    }

private:
    // References into the caller's strings, not copies.
    const std::string& m_csvPath;
    const std::string& m_folder;
    Io& m_io;
    OutputFolder m_output;
    ProblemList m_foundFolders;
};

int RunBatch(const Arguments& arguments, Io& io)
{
    const std::string& csvPath = arguments.positional[0];
    BatchBase base;
    // The base and its preset are read before the CSV, so a bad --base or --preset is refused
    // before a large table is read.
    if (!ReadBatchBase(arguments, base, io)) {
        io.err << "batch: nothing written\n";
        return kExitFailed;
    }
    const std::optional<std::string> csv = ReadTextFile(csvPath, kLargestBatchTable, io);
    if (!csv) return kExitFailed;
    // This first reading only plans: every row is checked and all problems gathered, and nothing
    // is written if any row fails.
    const BatchPlan plan = PlanBatch(*csv, csvPath, base);
    if (!plan.problems.empty()) {
        for (const std::string& problem : plan.problems) io.err << problem << "\n";
        io.err << "batch: nothing written";
        // With 3 of 100 rows refused this ends in ": 3 of 100 rows refused"; when refusedRows is 0
        // the counts are left out.
        if (plan.refusedRows > 0) io.err << ": " << plan.refusedRows << " of " << plan.rowCount << " rows refused";
        io.err << "\n";
        return kExitFailed;
    }
    const std::string folder = arguments.Value("-o");
    BatchWriter writer(csvPath, folder, io);
    // Prepare opens, or creates, the output folder and refuses wrong entries before any card is
    // written.
    if (!writer.Prepare(*csv, base)) return kExitFailed;
    const std::string summaryPath = Joined(folder, std::string(kBatchSummaryName));
    // An earlier run's summary goes before the first card, so that it can never stand
    // beside cards it does not list.
    if (const FileError error = writer.Output().RemoveFile(std::string(kBatchSummaryName)); error.failed()) {
        io.err << "mmscfg: cannot remove the earlier " << summaryPath << ": " << ErrorText(error) << "\n";
        io.err << "batch: nothing written\n";
        return kExitFailed;
    }
    // The new summary is begun only after the old one is removed.
    SummaryWriter summary(writer.Output(), summaryPath);
    // From here an interrupt lets the card in hand be finished and the summary list what
    // was written; a second one waits for that too.
    CatchInterrupts();
    std::size_t written = 0;
    bool interrupted = false;
    // Every row passed, so this second reading meets the same cameras without a problem.
    PlanBatch(*csv, csvPath, base, [&](BatchCamera& camera) {
        // The interrupt is checked before each camera, so the card in hand is always finished;
        // returning false ends the walk.
        if ((interrupted = Interrupted())) return false;
        // A camera that fails to write stops the walk, and `written` counts only cards committed.
        if (!writer.WriteCamera(camera, summary)) return false;
        ++written;
        return true;
    });
    // An interrupt that came after the last card is counted as well.
    interrupted = interrupted || Interrupted();
    // The summary is finished even after an interrupt or a failure, so it lists the cards written
    // so far.
    const bool summaryWritten = summary.Finish(io);
    ReleaseInterrupts();
    writer.TellFoundFolders();
    // An interrupt is told first, then a walk stopped short, then a summary that failed; the last
    // case exits 2 with the cards written.
    if (interrupted) {
        io.err << "batch: interrupted after " << written << " of " << plan.rowCount << " cameras"
               << (summaryWritten ? ", listed in " + summaryPath : std::string()) << "\n";
        return kExitInterrupted;
    }
    // A failure writing the fifth of ten cameras gives "stopped after 4 of 10 cameras".
    if (written < plan.rowCount) {
        io.err << "batch: stopped after " << written << " of " << plan.rowCount << " cameras\n";
        return kExitFailed;
    }
    if (!summaryWritten) return kExitFailed;
    io.out << "batch: " << written << (written == 1 ? " camera" : " cameras") << " written to " << folder
           << ", listed in " << summaryPath << "\n";
    return kExitOk;
}

// ---- presets ---------------------------------------------------------------------

void PrintPresetPart(const PresetRow& preset, Section section, bool reveal, Io& io)
{
    // Section::Mms reads hasMms; any other section reads hasData.
    const bool carried = section == Section::Mms ? preset.hasMms : preset.hasData;
    io.out << (section == Section::Mms ? "    mms: " : "    data:");
    if (!carried) {
        io.out << " none\n";
        return;
    }
    for (std::size_t column = 0; column < kPresetValues.size(); ++column) {
        const SettingsField& field = FieldOf(*kPresetValues[column]);
        const std::string_view text = PresetText(preset.values[column]);
        // Only this section's values that the preset fills are printed.
        if (field.value->section != section || text.empty()) continue;
        // A secret value prints "(hidden)" without --reveal.
        io.out << " " << field.key << "=" << (field.secret && !reveal ? "(hidden)" : ConsoleTextFromUtf8(SettingsValueText(text)));
    }
    io.out << "\n";
}

int RunPresets(const Arguments& arguments, Io& io)
{
    // Both filters fold case; --find is also converted to UTF-8 first, since it is matched
    // anywhere in the provider's name.
    const std::string country = FoldCase(arguments.Value("--country"));
    const std::string find = FoldCase(Utf8FromCommandLine(arguments.Value("--find")));
    const bool reveal = arguments.Has("--reveal");
    std::size_t usable = 0;
    std::size_t countries = 0;
    std::string_view previousCountry;
    // This first pass counts over all rows; a country is counted each time it differs from the row
    // before it.
    for (const PresetRow& preset : PresetRows()) {
        if (PresetText(preset.refusal).empty()) ++usable;
        if (PresetText(preset.country) != previousCountry) ++countries;
        previousCountry = PresetText(preset.country);
    }
    io.out << "carrier presets: " << PresetRows().size() << " providers in " << countries << " countries, " << usable
           << " usable; data: " << PresetDataVersion() << "\n";
    std::size_t matched = 0;
    // Reset so the first matching row always prints its country heading; a heading is printed
    // whenever the country differs from the last printed row's.
    previousCountry = {};
    for (const PresetRow& preset : PresetRows()) {
        if (!country.empty() && FoldCase(PresetText(preset.country)) != country) continue;
        if (!find.empty() && FoldCase(PresetText(preset.provider)).find(find) == std::string::npos) continue;
        if (PresetText(preset.country) != previousCountry)
            io.out << "\n" << ConsoleTextFromUtf8(PresetText(preset.countryName)) << " (" << PresetText(preset.country) << ")\n";
        previousCountry = PresetText(preset.country);
        io.out << "  " << PresetText(preset.country) << "/" << ConsoleTextFromUtf8(PresetText(preset.provider)) << "\n";
        PrintPresetPart(preset, Section::Mms, reveal, io);
        PrintPresetPart(preset, Section::Cellular, reveal, io);
        if (!PresetText(preset.refusal).empty()) io.out << "    refused: " << PresetText(preset.refusal) << "\n";
        ++matched;
    }
    // No match exits 1 (kExitWarnings), as the help says.
    if (matched == 0) {
        io.err << "mmscfg presets: no provider matches\n";
        return kExitWarnings;
    }
    return kExitOk;
}

// ---- the command table and help --------------------------------------------------

// The keys of every section with the most bytes each takes, wrapped like the rest.
std::string SettingsKeysHelp()
{
    std::string help;
    std::string line;
    // -1 matches no section, so the first field in a section always opens a "[name]" line.
    int section = -1;
    for (const SettingsField& field : kSettingsFields) {
        const ConfigValue& value = *field.value;
        // Fields outside any section are skipped here; cellular_data is written into make's help
        // by hand.
        if (!value.inSection) continue;
        if (static_cast<int>(value.section) != section) {
            section = static_cast<int>(value.section);
            if (!line.empty()) help += line + "\n";
            line = std::string("  [") + kSectionNames[section] + "]";
        }
        std::string word = field.key;
        // A switch shows its two words, and a text shows its byte limit and whether it takes
        // digits only.
        if (value.kind == ValueKind::Choice)
            word += std::string("=") + field.choiceWords[0] + "|" + field.choiceWords[1];
        else
            word += "(" + std::to_string(value.formLimit) + (field.digitsOnly ? ", digits)" : ")");
        // Lines wrap before 86 characters: an 80-character line and a 10-character word make 91,
        // so the line is ended and the word starts a new one indented by five spaces.
        if (line.size() + 1 + word.size() > 86) {
            help += line + "\n";
            line = "     ";
        }
        line += " " + word;
    }
    return help + line + "\n";
}

const std::vector<Command>& Commands()
{
    // Built once, on the first call; make's details are assembled with std::string because
    // SettingsKeysHelp is computed when the program runs.
    static const std::vector<Command> commands = {
        {"show", "FILE [--json] [--reveal] [--codepage 1252|936]", "the sections, every directory entry and value, and warnings",
         "Lists the section flags, each directory entry (offset, length) with its value, and a\n"
         "warning for whatever the camera may misread: a size other than 1071 bytes, flag bits\n"
         "0x20 to 0x80, an entry outside the file or its slot, overlapping values, a value cut\n"
         "by a 0xFF byte, a value over the form's limit, a coordinate out of range, a switch\n"
         "that is neither \"0\" nor \"1\"; and, for the sections that are on, the checks that\n"
         "make runs before saving (mmscfg make --help). Passwords are hidden unless --reveal.\n"
         "--json prints the same as JSON; bytes from 0x80 up appear as U+0080 to U+00FF, and\n"
         "a switch's index is 0 or 1, or the stray byte that selects neither button.\n"
         "--codepage shows texts decoded from that Windows code page (1252 Western, 936\n"
         "Chinese Simplified), bytes it leaves undefined as \\xHH; in JSON a value that does\n"
         "not decode keeps its bytes and says \"decoded\": false. mmscfg.exe decodes in the\n"
         "system's ANSI code page by default when it writes to a console.\n"
         "Exit status 0, or 2 when FILE is unreadable or not a configuration file.\n",
         {{"--json", false}, {"--reveal", false}, {"--codepage", true}}, 1, 1, RunShow},
        {"check", "FILE", "exit status 0 when clean, 1 with warnings, 2 when not a configuration file",
         "Prints the warnings that show would list, one per line, then a summary line.\n"
         "Exit status 0 clean, 1 warnings, 2 unreadable or not a configuration file.\n",
         {}, 1, 1, RunCheck},
        {"make", "[SETTINGS] [--preset CC/Provider] [--codepage 1252|936] -o FILE", "MMS.CFG from a settings file, as SAVE writes it",
         std::string("Writes FILE exactly as the setup window's SAVE writes the same settings. The\n"
                     "settings file holds lines \"key = value\" under section headers; a section present\n"
                     "ticks its Modify box. cellular_data = on|off stands before the first section.\n"
                     "A value is taken as it stands, or in double quotes with \\\\ \\\" \\n \\r \\t \\xHH\n"
                     "escapes; lines starting with # or ; are comments. The keys, with the most bytes\n"
                     "each takes (digits: the digits 0 to 9 only):\n"
                     "  cellular_data=on|off\n") +
             SettingsKeysHelp() +
             "A switch may also be \"none\": neither button selected. --preset fills the mms and\n"
             "cellular sections from a carrier preset first; the settings file overrides any\n"
             "field. Every problem is reported with file, line and key, and nothing is written.\n"
             "With --codepage the settings file is UTF-8 and its texts are stored in that code\n"
             "page (a \\xHH escape stays that byte); a character the code page cannot hold is\n"
             "refused. Without it, the file's bytes are stored as they are.\n"
             "Before saving, the sections that are on are checked, and each finding is a warning\n"
             "on stderr (the file is still written as given): ports 1 to 65535; the MMS proxy a\n"
             "dotted IPv4 address; the MMSC an http:// URL with a host; the SMTP server a host name\n"
             "or dotted IPv4 address; the sender and recipient addresses local@domain; phone\n"
             "numbers 3 to 17 digits; a section ticked with every entry empty (unless every entry\n"
             "of the form is empty); MMS or e-mail on while send_to gives nobody to send to.\n"
             "Exit status 0 written, 2 refused or not written.\n",
         {{"--preset", true}, {"--codepage", true}, {"-o", true}}, 0, 1, RunMake},
        {"export", "FILE [--reveal] [--codepage 1252|936]", "print the settings file of an MMS.CFG",
         "Prints the settings that make turns back into FILE. Passwords are left out unless\n"
         "--reveal is given. A warning on stderr says when make would not give back the very\n"
         "same bytes (a stray byte, a value over a limit, a foreign layout). --codepage writes\n"
         "the texts decoded into UTF-8, for make --codepage with the same code page; bytes it\n"
         "leaves undefined are written as \\xHH escapes. mmscfg.exe decodes in the system's\n"
         "ANSI code page by default when it writes to a console.\n"
         "Exit status 0, or 2 when FILE is unreadable or not a configuration file.\n",
         {{"--reveal", false}, {"--codepage", true}}, 1, 1, RunExport},
        {"presets", "[--country CC] [--find TEXT] [--reveal]", "carrier presets with their MMS and data settings",
         "Lists the providers compiled in from the mobile broadband provider data, with the\n"
         "MMS and internet access point each preset fills, and the reason for every preset\n"
         "the file cannot hold. --country keeps one country, --find providers whose name\n"
         "contains TEXT (neither minds case). Passwords are hidden unless --reveal is given.\n"
         "Exit status 0, or 1 when no provider matches.\n",
         {{"--country", true}, {"--find", true}, {"--reveal", false}}, 0, 0, RunPresets},
        {"batch", "CSV [--base SETTINGS] [--preset CC/Provider] -o DIR",
         "one DIR/NAME/MMS.CFG per camera row, listed in DIR/cameras.csv",
         "The CSV's first row names its columns: name; preset (CC/Provider); and any key of\n"
         "the settings file with its section, as mms.apn, cellular.user_name, email.smtp_server,\n"
         "gps.lat_side, cellular_data (make --help lists them). The send_to and gps keys may\n"
         "also stand without their section, as phone1 or lat_side. Each camera takes the base\n"
         "settings, then --preset, then its row's preset, then its row's cells. An empty cell\n"
         "keeps the value; a cell that sets one ticks its section. Every row is checked before\n"
         "anything is written; a camera's name must be a plain folder name (no separators, ..,\n"
         "control characters, or names Windows reserves). DIR/cameras.csv lists each camera\n"
         "with its folder, sections, carrier and the warnings check would give its file (never\n"
         "a password).\n"
         "Exit status 0 all written, 2 refused or stopped.\n",
         {{"--base", true}, {"--preset", true}, {"-o", true}}, 1, 1, RunBatch},
    };
    return commands;
}

void PrintOverview(std::ostream& stream)
{
    stream << "mmscfg: prepares and examines the camera's MMS.CFG.\n"
              "usage: mmscfg COMMAND ARGUMENTS; mmscfg COMMAND --help tells more;\n"
              "mmscfg --version prints the version.\n\n";
    for (const Command& command : Commands())
        stream << "  " << command.name << " " << command.synopsis << "\n      " << command.summary << "\n";
    // The exit statuses shared by all commands.
    stream << "\nExit status 0 done, 1 check found warnings or presets matched nothing, 2 refused or failed.\n";
}

// Returns the problem in words, or nothing when the words fit the command. "-" alone counts as
// positional, and any other word starting with '-' must be one of the command's options.
std::optional<std::string> ParseArguments(const Command& command, std::span<const std::string> words, Arguments& arguments)
{
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string& word = words[index];
        // --help may stand anywhere, and it skips the count checks below.
        if (word == "--help" || word == "-h") {
            arguments.help = true;
            continue;
        }
        if (word.size() < 2 || word.front() != '-') {
            arguments.positional.push_back(word);
            continue;
        }
        const auto option = std::find_if(command.options.begin(), command.options.end(),
                                         [&](const OptionRule& rule) { return rule.name == word; });
        // An unknown option fails at once, even after --help.
        if (option == command.options.end()) return "unknown option " + word;
        // A repeated option is refused rather than overwritten.
        if (arguments.Has(word)) return word + " given twice";
        if (!option->takesValue) {
            // operator[] inserts the flag with an empty value, enough for Has.
            arguments.options[word];
            continue;
        }
        // An option that takes a value and is the last word has none.
        if (index + 1 == words.size()) return word + " needs a value";
        arguments.options[word] = words[++index];
    }
    if (arguments.help) return std::nullopt;
    if (arguments.positional.size() < command.leastPositional) return "too few arguments";
    if (arguments.positional.size() > command.mostPositional) return "too many arguments";
    for (const OptionRule& option : command.options)
        if (option.name == "-o" && !arguments.Has("-o")) return "-o is required";
    return std::nullopt;
}
}  // namespace

int RunMmscfg(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              std::optional<CodePage> displayCodePage)
{
    Io io{out, err, displayCodePage};
    // No arguments at all print the overview on `err` and exit 2.
    if (arguments.empty()) {
        PrintOverview(err);
        return kExitFailed;
    }
    // --version counts only as the first word.
    if (arguments[0] == "--version") {
        out << "mmscfg " << PELLROW_VERSION << "\n";
        return kExitOk;
    }
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
        PrintOverview(out);
        return kExitOk;
    }
    const auto command = std::find_if(Commands().begin(), Commands().end(),
                                      [&](const Command& candidate) { return candidate.name == arguments[0]; });
    if (command == Commands().end()) {
        err << "mmscfg: unknown command " << arguments[0] << " (mmscfg --help lists them)\n";
        return kExitFailed;
    }
    Arguments parsed;
    if (const std::optional<std::string> problem =
            ParseArguments(*command, std::span(arguments).subspan(1), parsed)) {
        err << "mmscfg " << command->name << ": " << *problem << "\nusage: mmscfg " << command->name << " "
            << command->synopsis << "\n";
        return kExitFailed;
    }
    if (parsed.help) {
        // The summary is followed by a period and a blank line, then the command's details.
        out << "usage: mmscfg " << command->name << " " << command->synopsis << "\n" << command->summary << ".\n\n"
            << command->details;
        return kExitOk;
    }
    return command->run(parsed, io);
}
