// mmscfg export: the settings file of an MMS.CFG, and a warning when make would not give
// the very same bytes back from it.
#include "Command.h"

#include "CommandHelpers.h"
#include "SettingsText.h"

#include <algorithm>
#include <ostream>

namespace mmscfg {
namespace {
// Would `make` give this very file back from the exported settings? Says so when not.
void CheckRoundTrip(const std::string& path, const SetupSettings& settings, const std::optional<CodePage>& codePage,
                    const FileBytes& file, Io& io)
{
    // The settings are written with passwords shown whatever --reveal says, so a left-out password
    // never counts as a difference. They are read back in the same code page.
    const SettingsReading reading =
        ReadSettingsText(WriteSettingsText(settings, true, codePage), "exported settings", codePage);
    // Only the first problem is shown, and no bytes are compared.
    if (!reading.problems.empty()) {
        io.err << "mmscfg: " << path << ": warning: make would refuse these settings: " << reading.problems.front()
               << "\n";
        return;
    }
    SetupSettings remade;
    ApplySettings(reading.document, remade);
    const ConfigImage image = BuildConfigImage(remade);
    const std::span<const std::uint8_t> bytes = AsBytes(file.bytes);
    // std::mismatch over both ranges stops at the end of the shorter one.
    const auto difference = std::mismatch(image.begin(), image.end(), bytes.begin(), bytes.end());
    // Both tests are needed. Example: an image of 100 bytes against a file of 120 whose first 100
    // match leaves difference.first at image.end(), yet the sizes differ, so offset 100 is
    // reported.
    if (difference.first == image.end() && file.size == image.size()) return;
    io.err << "mmscfg: " << path << ": warning: make gives a different file from these settings (first difference at offset "
           << (difference.first - image.begin()) << ")\n";
}

int RunExport(const Arguments& arguments, Io& io)
{
    const std::string& path = arguments.positional[0];
    std::optional<CodePage> codePage;
    // A bad --codepage fails before the file is read.
    if (!ReadDisplayCodePage(arguments, codePage, io)) return kExitFailed;
    FileBytes file;
    const std::optional<Examination> examination = ExamineFile(path, io, file);
    if (!examination) return kExitFailed;
    const SetupSettings settings = RecordOf(*examination);
    const bool reveal = arguments.Has("--reveal");
    // The settings go to out and every note goes to err, so out holds only the settings text.
    io.out << WriteSettingsText(settings, reveal, codePage);
    // Only entries in use that Hidden reports as hidden under this reveal choice lead to the note.
    const bool anySecret = std::any_of(examination->entries.begin(), examination->entries.end(),
                                       [&](const EntryReport& report) { return report.used && Hidden(report, reveal); });
    if (anySecret) io.err << "mmscfg: " << path << ": passwords left out; export --reveal writes them\n";
    // The round-trip check only warns. The status stays kExitOk whatever it finds.
    CheckRoundTrip(path, settings, codePage, file, io);
    return kExitOk;
}
}  // namespace

const Command& ExportCommand()
{
    static const Command command = {"export", "FILE [--reveal] [--codepage 1252|936]", "print the settings file of an MMS.CFG",
            "Prints the settings that make turns back into FILE. Passwords are left out unless\n"
            "--reveal is given. A warning on stderr says when make would not give back the very\n"
            "same bytes (a stray byte, a value over a limit, a foreign layout). --codepage writes\n"
            "the texts decoded into UTF-8, for make --codepage with the same code page; bytes it\n"
            "leaves undefined are written as \\xHH escapes. mmscfg.exe decodes in the system's\n"
            "ANSI code page by default when it writes to a console.\n"
            "Exit status 0, or 2 when FILE is unreadable or not a configuration file.\n",
            {{"--reveal", false}, {"--codepage", true}}, 1, 1, RunExport};
    return command;
}
}  // namespace mmscfg
