// The card check for the browser page, bound for the script: the page lists the folder the
// user chose (and each folder in it), reads MMS.CFG back, and hands both over; the core
// judges them (settings/CardCheck.h) and words what it found in the language the page
// names (GuideWords). The page's own script only reads, writes and removes files. Names
// and messages cross as UTF-8 bytes, as every std::string does here.
#include "CardCheck.h"
#include "ConfigImage.h"
#include "Examination.h"
#include "GuideWords.h"
#include "PageWords.h"
#include "ScriptBridge.h"
#include "ScriptCalls.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<CardEntry> ListingFromScript(const ScriptValue& listing)
{
    std::vector<CardEntry> entries;
    for (std::size_t index = 0; index < listing.length(); ++index) {
        const ScriptValue item = listing[index];
        const std::string kind = item["kind"].as<std::string>();
        CardEntry entry{item["name"].as<std::string>(),
                        kind == "file" ? CardEntryKind::File : kind == "directory" ? CardEntryKind::Folder
                                                                                    : CardEntryKind::Other,
                        {}};
        if (item["inside"].isArray()) entry.inside = item["inside"].textList();
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string Quoted(const std::string& name) { return "\u201C" + name + "\u201D"; }

std::string NearMissText(const NearMiss& nearMiss, Language language)
{
    const std::string name = Quoted(NearMissPath(nearMiss));
    switch (nearMiss.kind) {
    case NearMissKind::OtherCase: return Say(language, Word::CardOtherCase, {name});
    case NearMissKind::CopyName: return Say(language, Word::CardCopyName, {name});
    case NearMissKind::ExtraExtension: return Say(language, Word::CardExtraExtension, {name});
    case NearMissKind::InFolder: return Say(language, Word::CardInFolder, {name, Quoted(nearMiss.folder)});
    }
    return name;
}

std::string RootText(const RootJudgement& root, Language language)
{
    switch (root.look) {
    case RootLook::HoldsCameraFolder:
    case RootLook::FewEntries: return "";
    case RootLook::InsideCameraFolder: return Say(language, Word::CardInsideCameraFolder, {Quoted(root.cameraFolder)});
    case RootLook::ManyEntries:
        return Say(language, Word::CardManyEntries, {std::to_string(root.countedEntries)});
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

ScriptValue FindingsToScript(const CardFindings& findings, Language language)
{
    ScriptValue answer = ScriptValue::object();
    answer.set("config", std::string(ConfigStateName(findings.config)));
    ScriptValue nearMisses = ScriptValue::array();
    for (const NearMiss& nearMiss : findings.nearMisses) {
        ScriptValue item = ScriptValue::object();
        item.set("folder", nearMiss.folder);
        item.set("name", nearMiss.name);
        item.set("path", NearMissPath(nearMiss));
        item.set("message", NearMissText(nearMiss, language));
        nearMisses.push(item);
    }
    answer.set("nearMisses", nearMisses);
    answer.set("looksLikeRoot", findings.root.looksLikeRoot);
    // The bytes of MMS.CFG that the examination reads: those its directory can reach.
    answer.set("readSpan", static_cast<double>(kReadableSpan));
    answer.set("rootMessage", RootText(findings.root, language));
    if (findings.config == CardConfigState::NotAFile)
        answer.set("configMessage", Say(language, Word::CardConfigNotAFile));
    return answer;
}

// The sections a file sets: in English as the form titles them ("MMS SETUP and GPS SETUP"),
// in Chinese by the names the page gives them.
std::string SectionsSetText(const Examination& examination, Language language)
{
    std::vector<std::string> titles;
    for (const Section section : kSections)
        if (examination.sectionsOn[SectionIndex(section)])
            titles.push_back(language == Language::English ? kSectionTitles[SectionIndex(section)]
                                                           : NameOf(language, section));
    return JoinedList(language, titles);
}

// What SAVE to the card says of the MMS.CFG it is about to replace.
std::string ReplaceText(const Examination& examination, Language language)
{
    if (!examination.isConfigFile) return Say(language, Word::CardReplaceNotConfigFile);
    if (examination.isEmptyConfiguration) return Say(language, Word::CardReplaceChangesNothing);
    const std::string sections = SectionsSetText(examination, language);
    return Say(language, Word::CardReplaceSets,
               {sections.empty() ? std::string(WordIn(language, Word::CardReplaceOnlyCellularData)) : sections});
}

// What is in the folder the user chose, before anything is written: MMS.CFG, its near
// misses, and whether the folder looks like a card's root.
ScriptValue CheckCardFolder(const ScriptValue& listing, const std::string& language)
{
    return FindingsToScript(FindOnCard(ListingFromScript(listing)), PageLanguage(language));
}

// What to tell of the card: its MMS.CFG first, then the state the core judged.
Word CardWord(const CardFindings& findings, const CardReading& reading, CardState state)
{
    if (findings.config == CardConfigState::Absent) return Word::CardNothingWaiting;
    if (findings.config == CardConfigState::NotAFile) return Word::CardConfigNotAFile;
    if (!reading.read) return Word::CardUnreadable;
    if (!reading.isConfigFile) return Word::CardNotConfigFile;
    return state == CardState::SettingsWaiting ? Word::CardSettingsWaiting : Word::CardWaitingWithWarnings;
}

// "Check the card": the folder's findings with MMS.CFG's first bytes as read (null when
// it was absent or could not be read) and its whole size, the card's state and what to
// tell of it.
ScriptValue CheckCard(const ScriptValue& listing, const ScriptValue& bytes, double fileSize,
                      const std::string& language)
{
    const Language words = PageLanguage(language);
    const CardFindings findings = FindOnCard(ListingFromScript(listing));
    CardReading reading;
    ScriptValue answer = FindingsToScript(findings, words);
    if (!bytes.isNull() && !bytes.isUndefined()) {
        const std::vector<std::uint8_t> data = bytes.byteList();
        const Examination examination = ExamineConfigImage(data, static_cast<std::size_t>(fileSize));
        reading = {true, examination.isConfigFile, examination.warnings.size()};
        answer.set("replaceMessage", ReplaceText(examination, words));
    }
    const CardState state = JudgeCard(findings, reading);
    answer.set("state", std::string(state == CardState::SettingsWaiting ? "waiting"
                                    : state == CardState::WithWarnings  ? "warnings"
                                                                        : "nothing"));
    answer.set("message", Say(words, CardWord(findings, reading, state)));
    return answer;
}

// The copy just written read back: only the very bytes meant are "saved".
ScriptValue CompareCardCopyForScript(const ScriptValue& written, const ScriptValue& readBack,
                                     const std::string& language)
{
    const Language words = PageLanguage(language);
    const std::vector<std::uint8_t> meant = written.byteList();
    const std::vector<std::uint8_t> read = readBack.byteList();
    const CopyComparison comparison = CompareCardCopy(meant, read);
    ScriptValue answer = ScriptValue::object();
    answer.set("same", comparison.same);
    answer.set("message", comparison.same ? Say(words, Word::CardCopySame, {std::to_string(meant.size())})
                                          : Say(words, Word::CardCopyDiffers,
                                                {std::to_string(read.size()),
                                                 std::to_string(comparison.firstDifference)}));
    return answer;
}

// Why writing or reading the card failed, from the kind the page makes of the browser's
// error: the form keeps everything in every case.
ScriptValue CardFailure(const std::string& kind, const std::string& detail, const std::string& language)
{
    const Word failure = kind == "permission" ? Word::CardNotAllowed
                         : kind == "full"     ? Word::CardFull
                         : kind == "removed"  ? Word::CardRemoved
                                              : Word::CardNotWritten;
    ScriptValue answer = ScriptValue::object();
    answer.set("message", Say(PageLanguage(language), failure, {detail}));
    return answer;
}

}  // namespace

const ScriptCallList kCardCalls{
    {"checkCardFolder", CalledWithArguments<&CheckCardFolder>},
    {"checkCard", CalledWithArguments<&CheckCard>},
    {"compareCardCopy", CalledWithArguments<&CompareCardCopyForScript>},
    {"cardFailure", CalledWithArguments<&CardFailure>}};
