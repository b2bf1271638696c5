// The card's names judged. Names are compared with their ASCII letters folded, as the
// card's FAT file system compares them; only MMS.CFG in exactly these letters counts as
// the file itself, since a card elsewhere (or a case-sensitive copy of it) may keep both.
#include "CardCheck.h"

#include "SettingsRules.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {
constexpr std::string_view kFoldedConfigName = "mms.cfg";
constexpr std::string_view kFoldedStem = "mms";
constexpr std::string_view kFoldedExtension = ".cfg";

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

// What a browser, a file manager or a copy puts between "MMS" and ".CFG": a number, in
// brackets or after a dash, and the word "copy" ("MMS (1)", "MMS(2)", "MMS-3",
// "MMS - Copy (2)", "MMS copy 2"). Anything else ("MMS_old", "MMSC") is some other file.
bool IsCopySuffix(std::string_view suffix)
{
    std::string rest(suffix);
    for (std::size_t at = rest.find("copy"); at != std::string::npos; at = rest.find("copy")) rest.erase(at, 4);
    const bool anyDigit = std::any_of(rest.begin(), rest.end(), IsDigit);
    const bool onlyMarks = std::all_of(rest.begin(), rest.end(), [](char character) {
        return IsDigit(character) || character == ' ' || character == '(' || character == ')' || character == '-';
    });
    return onlyMarks && (anyDigit || rest.size() < suffix.size());
}

// A DCF folder as a camera names it inside DCIM: three digits from 100, then five
// letters, digits or underscores ("100MEDIA", "101_PANA").
bool IsCameraSubfolderName(std::string_view folded)
{
    if (folded.size() != 8 || folded[0] < '1' || !IsDigit(folded[0]) || !IsDigit(folded[1]) || !IsDigit(folded[2]))
        return false;
    return std::all_of(folded.begin() + 3, folded.end(), [](char character) {
        return IsDigit(character) || (character >= 'a' && character <= 'z') || character == '_';
    });
}
}  // namespace

std::string NearMissPath(const NearMiss& nearMiss)
{
    return nearMiss.folder.empty() ? nearMiss.name : nearMiss.folder + "/" + nearMiss.name;
}

std::optional<NearMissKind> NearMissKindOf(std::string_view name)
{
    if (name == kCardConfigName) return std::nullopt;
    const std::string folded = FoldCase(name);
    if (folded == kFoldedConfigName) return NearMissKind::OtherCase;
    // "copy of mms.cfg", as older systems name a copy.
    if (folded.starts_with("copy of ") && IsConfigName(std::string_view(name).substr(8))) return NearMissKind::CopyName;
    if (!folded.starts_with(kFoldedStem)) return std::nullopt;
    const std::size_t extension = folded.find(kFoldedExtension, kFoldedStem.size());
    if (extension == std::string::npos) return std::nullopt;
    const std::string_view after = std::string_view(folded).substr(extension + kFoldedExtension.size());
    if (!after.empty() && after.front() != '.') return std::nullopt;
    const std::string_view suffix = std::string_view(folded).substr(kFoldedStem.size(), extension - kFoldedStem.size());
    if (suffix.empty()) return after.size() > 1 ? std::optional(NearMissKind::ExtraExtension) : std::nullopt;
    return IsCopySuffix(suffix) ? std::optional(NearMissKind::CopyName) : std::nullopt;
}

bool IsConfigName(std::string_view name) { return name == kCardConfigName || NearMissKindOf(name).has_value(); }

bool IsSystemEntry(std::string_view name)
{
    static constexpr std::array<std::string_view, 12> kSystemNames = {
        "system volume information", "$recycle.bin", "recycler", "lost+found", ".trashes", ".trash",
        ".spotlight-v100", ".fseventsd", ".ds_store", ".temporaryitems", "desktop.ini", "thumbs.db"};
    const std::string folded = FoldCase(name);
    return folded.starts_with("._") || folded.starts_with(".trash-") ||
           std::find(kSystemNames.begin(), kSystemNames.end(), folded) != kSystemNames.end();
}

RootJudgement JudgeCardRoot(std::span<const CardEntry> entries)
{
    RootJudgement judgement;
    const CardEntry* cameraSubfolder = nullptr;
    for (const CardEntry& entry : entries) {
        if (IsSystemEntry(entry.name) || IsConfigName(entry.name)) continue;
        ++judgement.countedEntries;
        if (entry.kind != CardEntryKind::Folder) continue;
        const std::string folded = FoldCase(entry.name);
        if (folded == "dcim" && judgement.cameraFolder.empty()) judgement.cameraFolder = entry.name;
        if (IsCameraSubfolderName(folded) && cameraSubfolder == nullptr) cameraSubfolder = &entry;
    }
    if (!judgement.cameraFolder.empty()) {
        judgement.look = RootLook::HoldsCameraFolder;
    } else if (cameraSubfolder != nullptr) {
        judgement.look = RootLook::InsideCameraFolder;
        judgement.cameraFolder = cameraSubfolder->name;
    } else {
        judgement.look =
            judgement.countedEntries <= kMostEntriesOfFreshCard ? RootLook::FewEntries : RootLook::ManyEntries;
    }
    judgement.looksLikeRoot = judgement.look == RootLook::HoldsCameraFolder || judgement.look == RootLook::FewEntries;
    return judgement;
}

CardFindings FindOnCard(std::span<const CardEntry> entries)
{
    CardFindings findings;
    for (const CardEntry& entry : entries) {
        if (entry.name == kCardConfigName)
            findings.config = entry.kind == CardEntryKind::File ? CardConfigState::File : CardConfigState::NotAFile;
        else if (const std::optional<NearMissKind> kind = NearMissKindOf(entry.name); kind && entry.kind == CardEntryKind::File)
            findings.nearMisses.push_back({*kind, "", entry.name});
    }
    for (const CardEntry& entry : entries) {
        for (const std::string& name : entry.inside)
            if (IsConfigName(name)) findings.nearMisses.push_back({NearMissKind::InFolder, entry.name, name});
    }
    // Folders list their names in no order of their own: the findings read the same each time.
    std::sort(findings.nearMisses.begin(), findings.nearMisses.end(), [](const NearMiss& one, const NearMiss& other) {
        return std::tie(one.folder, one.name) < std::tie(other.folder, other.name);
    });
    findings.root = JudgeCardRoot(entries);
    return findings;
}

CardState JudgeCard(const CardFindings& findings, const CardReading& reading)
{
    if (findings.config != CardConfigState::File || !reading.read || !reading.isConfigFile)
        return CardState::NothingReadable;
    if (reading.warnings > 0 || !findings.nearMisses.empty() || !findings.root.looksLikeRoot)
        return CardState::WithWarnings;
    return CardState::SettingsWaiting;
}

CopyComparison CompareCardCopy(std::span<const std::uint8_t> written, std::span<const std::uint8_t> readBack)
{
    const auto difference = std::mismatch(written.begin(), written.end(), readBack.begin(), readBack.end());
    return {written.size() == readBack.size() && difference.first == written.end(),
            static_cast<std::size_t>(difference.first - written.begin())};
}
