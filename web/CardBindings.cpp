// The card check for the browser page, bound with embind: the page lists the folder the
// user chose (and each folder in it), reads MMS.CFG back, and hands both over; the core
// judges them (settings/CardCheck.h) and words what it found. The page's own script only
// reads, writes and removes files. Names and messages cross as UTF-8 bytes, as every
// std::string does here.
#include "CardCheck.h"
#include "ConfigImage.h"
#include "Examination.h"
#include "PageWords.h"
#include "ScriptBridge.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

using emscripten::val;

namespace {

std::vector<CardEntry> ListingFromScript(const val& listing)
{
    std::vector<CardEntry> entries;
    const unsigned count = listing["length"].as<unsigned>();
    for (unsigned index = 0; index < count; ++index) {
        const val item = listing[index];
        const std::string kind = item["kind"].as<std::string>();
        CardEntry entry{item["name"].as<std::string>(),
                        kind == "file" ? CardEntryKind::File : kind == "directory" ? CardEntryKind::Folder
                                                                                    : CardEntryKind::Other,
                        {}};
        if (item["inside"].isArray()) entry.inside = emscripten::vecFromJSArray<std::string>(item["inside"]);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string Quoted(const std::string& name) { return "\u201C" + name + "\u201D"; }

std::string NearMissText(const NearMiss& nearMiss)
{
    const std::string name = Quoted(NearMissPath(nearMiss));
    switch (nearMiss.kind) {
    case NearMissKind::OtherCase:
        return name + " has the name in other letters; the camera may not read it, as it looks for MMS.CFG.";
    case NearMissKind::CopyName:
        return name + " is named as a second copy or download is named; the camera reads only MMS.CFG.";
    case NearMissKind::ExtraExtension:
        return name + " carries an extension after .CFG, which Windows may hide; the camera reads only MMS.CFG.";
    case NearMissKind::InFolder:
        return name + " is in the folder " + Quoted(nearMiss.folder) +
               "; the camera reads MMS.CFG only in the card's root folder.";
    }
    return name;
}

std::string RootText(const RootJudgement& root)
{
    switch (root.look) {
    case RootLook::HoldsCameraFolder:
    case RootLook::FewEntries: return "";
    case RootLook::InsideCameraFolder:
        return "This folder holds " + Quoted(root.cameraFolder) +
               ", a folder a camera makes inside DCIM: it looks like the DCIM folder, not the card's root folder. "
               "Choose the card itself, one folder up.";
    case RootLook::ManyEntries:
        return "This folder holds " + std::to_string(root.countedEntries) +
               " other files and folders and no DCIM folder: it does not look like the root folder of a camera's "
               "SD card, which holds a DCIM folder once the camera has taken pictures, or next to nothing when new.";
    }
    return "";
}

const char* ConfigStateName(CardConfigState state)
{
    switch (state) {
    case CardConfigState::Absent: return "absent";
    case CardConfigState::File: return "file";
    case CardConfigState::NotAFile: return "notAFile";
    }
    return "absent";
}

val FindingsToScript(const CardFindings& findings)
{
    val answer = val::object();
    answer.set("config", std::string(ConfigStateName(findings.config)));
    val nearMisses = val::array();
    for (const NearMiss& nearMiss : findings.nearMisses) {
        val item = val::object();
        item.set("folder", nearMiss.folder);
        item.set("name", nearMiss.name);
        item.set("path", NearMissPath(nearMiss));
        item.set("message", NearMissText(nearMiss));
        nearMisses.call<void>("push", item);
    }
    answer.set("nearMisses", nearMisses);
    answer.set("looksLikeRoot", findings.root.looksLikeRoot);
    // The bytes of MMS.CFG that the examination reads: those its directory can reach.
    answer.set("readSpan", static_cast<double>(kReadableSpan));
    answer.set("rootMessage", RootText(findings.root));
    if (findings.config == CardConfigState::NotAFile)
        answer.set("configMessage", std::string("MMS.CFG in this folder is not a file (a folder of that name?): "
                                                "nothing can be written under that name until it is gone."));
    return answer;
}

// The sections a file sets, as the form names them: "MMS SETUP and GPS SETUP".
std::string SectionsSetText(const Examination& examination)
{
    std::vector<std::string> titles;
    for (const Section section : kSections)
        if (examination.sectionsOn[SectionIndex(section)]) titles.push_back(kSectionTitles[SectionIndex(section)]);
    std::string text;
    for (std::size_t index = 0; index < titles.size(); ++index)
        text += (index == 0 ? "" : index + 1 == titles.size() ? " and " : ", ") + titles[index];
    return text;
}

// What SAVE to the card says of the MMS.CFG it is about to replace.
std::string ReplaceText(const Examination& examination)
{
    if (!examination.isConfigFile)
        return "A file named MMS.CFG is in this folder, but it is no configuration file: writing replaces it.";
    if (examination.isEmptyConfiguration)
        return "MMS.CFG is already in this folder, and it changes nothing on the camera: writing replaces it.";
    const std::string sections = SectionsSetText(examination);
    return "MMS.CFG is already in this folder, waiting for the camera; it sets " +
           (sections.empty() ? std::string("no section but Cellular Data") : sections) +
           " (shown below). Writing replaces it with the form's settings.";
}

// What is in the folder the user chose, before anything is written: MMS.CFG, its near
// misses, and whether the folder looks like a card's root.
val CheckCardFolder(const val& listing)
{
    return Guarded([&] { return FindingsToScript(FindOnCard(ListingFromScript(listing))); });
}

// "Check the card": the folder's findings with MMS.CFG's first bytes as read (null when
// it was absent or could not be read) and its whole size, the card's state and what to
// tell of it.
val CheckCard(const val& listing, const val& bytes, double fileSize)
{
    return Guarded([&] {
        const CardFindings findings = FindOnCard(ListingFromScript(listing));
        CardReading reading;
        val answer = FindingsToScript(findings);
        if (!bytes.isNull() && !bytes.isUndefined()) {
            const std::vector<std::uint8_t> data = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
            const Examination examination = ExamineConfigImage(data, static_cast<std::size_t>(fileSize));
            reading = {true, examination.isConfigFile, examination.warnings.size()};
            answer.set("replaceMessage", ReplaceText(examination));
        }
        const CardState state = JudgeCard(findings, reading);
        std::string message;
        if (findings.config == CardConfigState::Absent)
            message = "No settings are waiting on this card: there is no MMS.CFG in this folder. If one was copied "
                      "here and the camera was powered on since, the camera has read it and deleted it.";
        else if (findings.config == CardConfigState::NotAFile)
            message = answer["configMessage"].as<std::string>();
        else if (!reading.read)
            message = "MMS.CFG is on this card, but the browser could not read it.";
        else if (!reading.isConfigFile)
            message = "MMS.CFG on this card is not a configuration file: the camera cannot take settings from it. "
                      "Save to the card to replace it.";
        else if (state == CardState::SettingsWaiting)
            message = "Settings are waiting on this card: the camera reads MMS.CFG at its next power-on, as shown "
                      "below, and then deletes it.";
        else
            message = "MMS.CFG is waiting on this card, with something to look at first (below).";
        answer.set("state", std::string(state == CardState::SettingsWaiting ? "waiting"
                                        : state == CardState::WithWarnings  ? "warnings"
                                                                            : "nothing"));
        answer.set("message", message);
        return answer;
    });
}

// The copy just written read back: only the very bytes meant are "saved".
val CompareCardCopyForScript(const val& written, const val& readBack)
{
    return Guarded([&] {
        const std::vector<std::uint8_t> meant = emscripten::convertJSArrayToNumberVector<std::uint8_t>(written);
        const std::vector<std::uint8_t> read = emscripten::convertJSArrayToNumberVector<std::uint8_t>(readBack);
        const CopyComparison comparison = CompareCardCopy(meant, read);
        val answer = val::object();
        answer.set("same", comparison.same);
        answer.set("message",
                   comparison.same
                       ? "Saved to the card: MMS.CFG was written and read back, the same " +
                             std::to_string(meant.size()) +
                             " bytes. Eject the card, put it into the camera and power the camera on; it reads the "
                             "file and then deletes it."
                       : "Not saved: MMS.CFG on the card reads back as " + std::to_string(read.size()) +
                             " bytes that differ from what was written (from byte " +
                             std::to_string(comparison.firstDifference) +
                             " on). The card may be failing or full; the form keeps everything, so try again or "
                             "use another card.");
        return answer;
    });
}

// Why writing or reading the card failed, from the kind the page makes of the browser's
// error: the form keeps everything in every case.
val CardFailure(const std::string& kind, const std::string& detail)
{
    return Guarded([&] {
        std::string message;
        if (kind == "permission")
            message = "Not saved: the browser was not allowed to write to this folder. Allow it when the browser "
                      "asks, or choose the folder again.";
        else if (kind == "full")
            message = "Not saved: the card is full. Make room on it (the camera's pictures are in DCIM) and save "
                      "again.";
        else if (kind == "removed")
            message = "Not saved: the folder or the card is gone (was it taken out?). Put it back and choose it "
                      "again.";
        else
            message = "Not saved: the browser could not write MMS.CFG to this folder (" + detail + ").";
        val answer = val::object();
        answer.set("message", message + " The form keeps everything.");
        return answer;
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(pellrow_card)
{
    emscripten::function("checkCardFolder", &CheckCardFolder);
    emscripten::function("checkCard", &CheckCard);
    emscripten::function("compareCardCopy", &CompareCardCopyForScript);
    emscripten::function("cardFailure", &CardFailure);
}
