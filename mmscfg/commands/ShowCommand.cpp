// mmscfg show: the sections, every directory entry with its value, and the warnings of an
// MMS.CFG, as a listing or as JSON.
#include "Command.h"

#include "CommandHelpers.h"
#include "JsonWriter.h"
#include "SettingsText.h"

#include <cstdio>
#include <ostream>

namespace mmscfg {
// Joins the names of the sections that are on with ", ", in index order, for example "A, B"; when
// no section is on it gives "no section" instead of an empty string.
std::string SectionsOnText(const Examination& examination)
{
    std::string text;
    for (int index = 0; index < kSectionCount; ++index)
        if (examination.sectionsOn[index]) text += (text.empty() ? "" : ", ") + std::string(kSectionNames[index]);
    return text.empty() ? "no section" : text;
}

namespace {

std::string ChoiceText(const SettingsField& field, int choice)
{
    const std::string word = ChoiceWord(field, choice);
    // A switch byte of 0 or 1 shows only its word; any other byte also shows in hex, so a stray
    // byte that selects neither button can be told apart.
    return choice == 0 || choice == 1 ? word : word + " (byte " + HexByte(static_cast<std::uint8_t>(choice)) + ")";
}

std::string ValueText(const EntryReport& report, const Display& display)
{
    if (!report.written) return "never written";
    // The order of the tests matters: choices are never hidden, hidden texts never reach
    // EscapedText, and every other text is quoted with its escapes.
    std::string text = report.field->value->kind == ValueKind::Choice ? ChoiceText(*report.field, report.choice)
                       : Hidden(report, display.reveal)                ? "(set, hidden; --reveal shows it)"
                       : "\"" + EscapedText(report.text, true, display.codePage) + "\"";
    // Appended after the value, so a written entry whose section is off still shows its stored
    // value.
    if (!report.used) text += "  (not read: its section is off)";
    return text;
}

}  // namespace

void PrintListing(const std::string& path, const Examination& examination, const Display& display, Io& io)
{
    // snprintf cuts any table row longer than 159 characters instead of overflowing; values are
    // streamed after the buffer, so they are never cut.
    char line[160];
    io.out << path << ": " << examination.fileSize << " bytes, flags " << HexByte(examination.flags) << " ("
           << SectionsOnText(examination) << ")\n";
    if (examination.isEmptyConfiguration)
        io.out << "the empty configuration: \"MMS\", 0x00, then nothing but 0xFF; the camera changes nothing\n";
    io.out << "\nsection   flag  state\n";
    for (const Section section : kSections) {
        const int index = SectionIndex(section);
        // The name is left-aligned in nine columns to line up with the "section   flag" heading.
        std::snprintf(line, sizeof line, "%-9s %s  %s\n", kSectionNames[index], HexByte(SectionFlag(section)).c_str(),
                      examination.sectionsOn[index] ? "on" : "off");
        io.out << line;
    }
    io.out << "\nentry  offset  length  key                  value\n";
    for (const EntryReport& report : examination.entries) {
        // An entry that was never written has no offset or length, so both columns show "-".
        const std::string offset = report.written ? std::to_string(report.entry.offset) : "-";
        // A hidden password's length would tell half of it to whoever reads over a shoulder.
        const std::string length = !report.written               ? "-"
                                   : Hidden(report, display.reveal) ? "hidden"
                                                                    : std::to_string(report.entry.length);
        // The entry column is the slot row's entryHigh; offset and length are right-aligned in six
        // columns, and the key is padded to 20 so that the value column lines up with the heading.
        std::snprintf(line, sizeof line, "%5u  %6s  %6s  %-20s ", static_cast<unsigned>(SlotRowOf(*report.field->value).entryHigh),
                      offset.c_str(), length.c_str(), QualifiedKey(*report.field).c_str());
        io.out << line << ValueText(report, display) << "\n";
    }
    if (examination.warnings.empty()) {
        io.out << "\nwarnings: none\n";
        return;
    }
    // "1 warning:" in the singular, otherwise the count followed by "warnings:".
    io.out << "\n" << examination.warnings.size() << (examination.warnings.size() == 1 ? " warning:\n" : " warnings:\n");
    for (const std::string& warning : examination.warnings) io.out << "  " << warning << "\n";
}

namespace {
void PrintJson(const std::string& path, const Examination& examination, const Display& display, Io& io)
{
    // The whole document is built in one string and written once at the end; keys and values go
    // through JsonString, while numbers and booleans are written bare.
    std::string json = "{\n  \"file\": " + JsonString(path) + ",\n  \"size\": " + std::to_string(examination.fileSize) +
                       ",\n  \"flags\": " + std::to_string(examination.flags) +
                       ",\n  \"emptyConfiguration\": " + (examination.isEmptyConfiguration ? "true" : "false") +
                       ",\n  \"sections\": {";
    // Sections appear in index order, each one except the first preceded by a comma, all on one
    // line.
    for (int index = 0; index < kSectionCount; ++index)
        json += std::string(index ? ", " : "") + JsonString(kSectionNames[index]) + ": " +
                (examination.sectionsOn[index] ? "true" : "false");
    json += "},\n  \"entries\": [\n";
    for (std::size_t index = 0; index < examination.entries.size(); ++index) {
        const EntryReport& report = examination.entries[index];
        const SettingsField& field = *report.field;
        json += "    {\"key\": " + JsonString(QualifiedKey(field)) + ", \"member\": " + JsonString(field.value->name) +
                ", \"entry\": " + std::to_string(SlotRowOf(*field.value).entryHigh);
        // A written entry carries offset, length and read; an unwritten one carries only
        // "written": false, so readers must check for its absence.
        if (report.written) {
            json += ", \"offset\": " + std::to_string(report.entry.offset) + ", \"length\": " +
                    (Hidden(report, display.reveal) ? std::string("null") : std::to_string(report.entry.length)) +
                    ", \"read\": " + (report.used ? "true" : "false");
            if (field.value->kind == ValueKind::Choice)
                json += ", \"choice\": " + JsonString(ChoiceWord(field, report.choice)) +
                        ", \"index\": " + std::to_string(report.choice);
            else if (Hidden(report, display.reveal))
                json += ", \"value\": null, \"hidden\": true";
            else
                json += ", \"value\": " + JsonValue(report.text, display.codePage);
        } else {
            json += ", \"written\": false";
        }
        // No comma after the last entry, so the array stays valid JSON.
        json += index + 1 < examination.entries.size() ? "},\n" : "}\n";
    }
    json += "  ],\n  \"warnings\": [";
    for (std::size_t index = 0; index < examination.warnings.size(); ++index)
        json += (index ? ",\n    " : "\n    ") + JsonString(examination.warnings[index]);
    // With no warnings the array closes at once as "[]"; otherwise each warning sits on its own
    // indented line, followed by the closing bracket.
    json += examination.warnings.empty() ? "]\n}\n" : "\n  ]\n}\n";
    io.out << json;
}

int RunShow(const Arguments& arguments, Io& io)
{
    const std::string& path = arguments.positional[0];
    FileBytes file;
    // The --reveal flag is read here, and the code page is filled in by the next call.
    Display display{arguments.Has("--reveal"), std::nullopt};
    if (!ReadDisplayCodePage(arguments, display.codePage, io)) return kExitFailed;
    const std::optional<Examination> examination = ExamineFile(path, io, file);
    // On failure RunShow prints nothing of its own before returning kExitFailed.
    if (!examination) return kExitFailed;
    if (arguments.Has("--json"))
        PrintJson(path, *examination, display, io);
    else
        PrintListing(path, *examination, display, io);
    return kExitOk;
}
}  // namespace

const Command& ShowCommand()
{
    static const Command command = {"show", "FILE [--json] [--reveal] [--codepage 1252|936]", "the sections, every directory entry and value, and warnings",
            "Lists the section flags, each directory entry (offset, length) with its value, and a\n"
            "warning for whatever the camera may misread: a size other than 1071 bytes, flag bits\n"
            "0x20 to 0x80, an entry outside the file or its slot, overlapping values, a value cut\n"
            "by a 0xFF byte, a value over the form's limit, a coordinate out of range, a switch\n"
            "that is neither \"0\" nor \"1\"; and, for the sections that are on, the checks that\n"
            "make runs before saving (mmscfg make --help). Passwords are hidden unless --reveal,\n"
            "and so are their lengths: a password shows as set, or as \"\" when empty.\n"
            "--json prints the same as JSON; bytes from 0x80 up appear as U+0080 to U+00FF, and\n"
            "a switch's index is 0 or 1, or the stray byte that selects neither button.\n"
            "--codepage shows texts decoded from that Windows code page (1252 Western, 936\n"
            "Chinese Simplified), bytes it leaves undefined as \\xHH; in JSON a value that does\n"
            "not decode keeps its bytes and says \"decoded\": false. mmscfg.exe decodes in the\n"
            "system's ANSI code page by default when it writes to a console.\n"
            "Exit status 0, or 2 when FILE is unreadable or not a configuration file.\n",
            {{"--json", false}, {"--reveal", false}, {"--codepage", true}}, 1, 1, RunShow};
    return command;
}
}  // namespace mmscfg
