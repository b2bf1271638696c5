// mmscfg card: what a mounted card's root folder holds for the camera: MMS.CFG as the
// camera will read it, the near misses it will not read, and whether the folder looks
// like a card's root at all. The rule is the card check's (settings/CardCheck.h), shared
// with the page; this file lists the folder and words the findings.
#include "Command.h"

#include "CardFolder.h"
#include "CommandHelpers.h"

#include <ostream>

namespace mmscfg {
namespace {
int RunCard(const Arguments& arguments, Io& io)
{
    const std::string& folder = arguments.positional[0];
    const std::optional<CardFindings> findings = FindOnCardFolder(folder, io);
    if (!findings) return kExitFailed;
    const std::string path = Joined(folder, std::string(kCardConfigName));
    CardReading reading;
    switch (findings->config) {
    case CardConfigState::Absent:
        io.out << folder << ": no MMS.CFG, so no settings are waiting on this card. If one was copied here and the\n"
                            "camera was powered on since, the camera has read it and deleted it.\n";
        break;
    case CardConfigState::NotAFile:
        io.out << path << ": not a file; the camera reads nothing from it\n";
        break;
    case CardConfigState::File: {
        FileBytes file;
        const std::optional<Examination> examination = ExamineFile(path, io, file);
        reading.read = examination.has_value();
        if (examination) {
            reading.isConfigFile = true;
            reading.warnings = examination->warnings.size();
            PrintListing(path, *examination, Display{}, io);
        }
        break;
    }
    }
    PrintCardDoubts(folder, *findings, io.out);
    switch (JudgeCard(*findings, reading)) {
    case CardState::SettingsWaiting:
        io.out << "card: settings are waiting; the camera reads MMS.CFG at its next power-on, then deletes it\n";
        return kExitOk;
    case CardState::WithWarnings:
        io.out << "card: settings are waiting, with the warnings above\n";
        return kExitWarnings;
    case CardState::NothingReadable: break;
    }
    io.out << "card: nothing the camera can read\n";
    return kExitFailed;
}
}  // namespace

const Command& CardCommand()
{
    static const Command command = {"card", "DIR", "what the camera will read from a card whose root folder is DIR",
        "Lists what the camera reads from DIR/MMS.CFG (as show does, passwords hidden), or\n"
        "says that no settings are waiting there: the camera deletes MMS.CFG once it has read\n"
        "it. Names the near misses, files the camera does not read: the name in other letters\n"
        "(mms.cfg), a copy's or second download's name (MMS (1).CFG, MMS - Copy.CFG), an\n"
        "extension added after .CFG (MMS.CFG.txt), and any of these or MMS.CFG itself in a\n"
        "folder of DIR. Says when DIR does not look like a card's root: a root holds a DCIM\n"
        "folder, or at most 5 entries of its own; a folder holding 100MEDIA and the like is\n"
        "the DCIM folder. Nothing on the card is changed.\n"
        "Exit status 0 when settings are waiting and sound, 1 with warnings, near misses or a\n"
        "doubtful folder, 2 when there is nothing the camera can read.\n",
        {}, 1, 1, RunCard};
    return command;
}
}  // namespace mmscfg
