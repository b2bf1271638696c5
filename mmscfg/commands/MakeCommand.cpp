// mmscfg make: MMS.CFG from a settings file and a preset, as SAVE writes it. Its help
// lists the settings file's keys from the field table.
#include "Command.h"

#include "CardFolder.h"
#include "CommandHelpers.h"
#include "SettingsRules.h"

#include <ostream>

namespace mmscfg {
namespace {
// Each failure path prints its own reason on err and returns kExitFailed; success returns kExitOk
// after writing either the card or the -o file, never both.
int RunMake(const Arguments& arguments, Io& io)
{
    // With neither a settings file nor a preset there is nothing to build from, so the command
    // stops before any option is read.
    if (arguments.positional.empty() && !arguments.Has("--preset")) {
        io.err << "mmscfg make: give a settings file, --preset, or both (mmscfg make --help)\n";
        return kExitFailed;
    }
    std::optional<CodePage> codePage;
    // A refused --codepage ends the command before any file is opened; codePage stays empty when
    // the option is absent, and the settings file's bytes are then stored as they are.
    if (!ReadCodePageOption(arguments, codePage, io)) return kExitFailed;
    // Read even when --to-card is given; in that case it serves only the same-file check below.
    const std::string output = arguments.Value("-o");
    // Checked before anything is read, so that -o can never overwrite the settings file that the
    // output is built from.
    if (!arguments.positional.empty() && NameTheSameFile(arguments.positional[0], output)) {
        io.err << "mmscfg make: " << output << " is the settings file it reads; nothing written\n";
        return kExitFailed;
    }
    // The preset first: the settings file may override any of its fields.
    SetupSettings settings;
    std::string carrier;
    // The || short-circuits: a failed preset skips the settings file entirely, and the single
    // "nothing written" line follows whichever source failed.
    if ((arguments.Has("--preset") && !ApplyNamedPreset(arguments.Value("--preset"), settings, carrier, io)) ||
        (!arguments.positional.empty() && !ApplySettingsFile(arguments.positional[0], codePage, settings, io))) {
        io.err << "mmscfg make: nothing written\n";
        return kExitFailed;
    }
    // Warnings never stop the write; each one goes to err, and the settings are saved exactly as
    // given.
    for (const ValueWarning& warning : WarningsBeforeSaving(settings))
        io.err << "mmscfg make: warning: " << WarningText(warning) << "\n";
    // --to-card takes precedence over -o: when both are given, only the card is written, and
    // WriteToCard's result becomes the exit status.
    if (arguments.Has("--to-card"))
        return WriteToCard(arguments.Value("--to-card"), settings, arguments.Has("--any-folder"), io) ? kExitOk
                                                                                                      : kExitFailed;
    if (!WriteConfig(output, settings, io)) return kExitFailed;
    // The success line names the empty configuration when the settings set nothing, so a blank
    // result is not mistaken for a failed one.
    io.out << "wrote " << output << (IsEmptyConfiguration(settings) ? ": the empty configuration\n" : "\n");
    return kExitOk;
}

// The keys of every section with the most bytes each takes, wrapped like the rest.
std::string SettingsKeysHelp()
{
    std::string help;
    std::string line;
    // Starts at -1, which no SectionIndex returns here, so the first field in a section always
    // opens a header.
    int section = -1;
    // Headers are emitted whenever the section changes, so the table's fields must be grouped by
    // section; a section that appeared twice apart would be listed twice.
    for (const SettingsField& field : kSettingsFields) {
        const ConfigValue& value = *field.value;
        // Fields outside any section are skipped here; the fixed help text lists cellular_data by
        // hand.
        if (!value.inSection) continue;
        if (SectionIndex(value.section) != section) {
            section = SectionIndex(value.section);
            // The pending line is flushed before the new header starts; at the first header it is
            // still empty, so no blank line leads the list.
            if (!line.empty()) help += line + "\n";
            line = std::string("  [") + kSectionNames[section] + "]";
        }
        std::string word = field.key;
        // Only the first two choice words are shown, as in "key=on|off".
        if (value.kind == ValueKind::Choice)
            word += std::string("=") + field.choiceWords[0] + "|" + field.choiceWords[1];
        else
            word += "(" + std::to_string(value.formLimit) + (field.digitsOnly ? ", digits)" : ")");
        // The space plus the word must fit in 86 columns; otherwise the line is flushed and the
        // next one starts with five spaces, so wrapped keys sit indented under the header. A word
        // longer than that still lands on its own line.
        if (line.size() + 1 + word.size() > 86) {
            help += line + "\n";
            line = "     ";
        }
        line += " " + word;
    }
    // The last line is never flushed inside the loop, so it is added here.
    return help + line + "\n";
}
}  // namespace

const Command& MakeCommand()
{
    // Built once, on the first call, and SettingsKeysHelp runs only then. In the option list the
    // flag beside each name is true for options read with Value and false for --any-folder, which
    // is only tested with Has.
    static const Command command = {"make", "[SETTINGS] [--preset CC/Provider] [--codepage 1252|936] -o FILE | --to-card DIR [--any-folder]", "MMS.CFG from a settings file, as SAVE writes it",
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
         "--to-card DIR writes DIR/MMS.CFG on a mounted card (DIR its root folder), reads it\n"
         "back and compares it byte for byte: only the same bytes count as saved. An MMS.CFG\n"
         "there is named with the sections it sets before it is replaced, and the near misses\n"
         "(mmscfg card --help) are named and left as they are. A DIR that does not look like\n"
         "a card's root is refused unless --any-folder is given.\n"
         "Exit status 0 written (and, to a card, read back the same), 2 refused or not written.\n",
            {{"--preset", true}, {"--codepage", true}, {"-o", true}, {"--to-card", true}, {"--any-folder", false}},
            0, 1, RunMake};
    return command;
}
}  // namespace mmscfg
