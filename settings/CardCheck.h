// What a folder chosen as the camera's SD card holds, judged from its names alone: the
// MMS.CFG the camera reads, the names under which a copy of it goes unread (near misses),
// and whether the folder looks like a card's root at all. Pure: the front ends list the
// folder (and each folder in it) and word the findings in their own language.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The one name the camera reads, in the root of its card.
inline constexpr std::string_view kCardConfigName = "MMS.CFG";

enum class CardEntryKind { File, Folder, Other };

struct CardEntry {
    std::string name;
    CardEntryKind kind = CardEntryKind::File;
    std::vector<std::string> inside;  // a folder's names, one level down (a file's: none)
};

enum class NearMissKind {
    OtherCase,       // mms.cfg, Mms.Cfg: the same letters in another case
    CopyName,        // MMS (1).CFG, MMS(2).CFG, MMS - Copy.CFG: what a browser or a copy names it
    ExtraExtension,  // MMS.CFG.txt, MMS.CFG.cfg: an extension the system hides was added
    InFolder,        // any of these, or MMS.CFG itself, in a folder on the card
};

struct NearMiss {
    NearMissKind kind = NearMissKind::OtherCase;
    std::string folder;  // the folder it is in, for InFolder; else ""
    std::string name;    // its name as the folder lists it
};

// The folder's name and the name in it: "DCIM/MMS.CFG", or the name alone.
std::string NearMissPath(const NearMiss& nearMiss);

enum class RootLook {
    HoldsCameraFolder,  // a DCIM folder is there: a card a camera has used
    FewEntries,         // next to nothing else: a new or emptied card
    InsideCameraFolder, // it holds folders named as a camera names them inside DCIM (100MEDIA)
    ManyEntries,        // many entries and no DCIM folder: a home, downloads or desktop folder
};

struct RootJudgement {
    RootLook look = RootLook::FewEntries;
    bool looksLikeRoot = true;
    std::size_t countedEntries = 0;  // the entries the rule counted: not the system's, not ours
    std::string cameraFolder;        // the DCIM or 100MEDIA folder's name as listed, when one decided
};

// A card's root with no DCIM folder holds at most this many entries of its own; more, and
// the folder is taken for one that is not a card's root.
inline constexpr std::size_t kMostEntriesOfFreshCard = 5;

enum class CardConfigState {
    Absent,     // no entry named MMS.CFG
    File,       // a file named exactly MMS.CFG: the camera reads it
    NotAFile,   // MMS.CFG is a folder or something else: nothing can be written there
};

struct CardFindings {
    CardConfigState config = CardConfigState::Absent;
    std::vector<NearMiss> nearMisses;  // those in the folder by name, then those one folder down by path
    RootJudgement root;
};

// The near-miss kind of a name in the card's root, or nothing when the name is MMS.CFG
// itself or no kind of it.
std::optional<NearMissKind> NearMissKindOf(std::string_view name);

// Whether the name stands for the camera's file in any of its forms, exact or near.
bool IsConfigName(std::string_view name);

// Whether the system or another computer made the entry on any volume (System Volume
// Information, $RECYCLE.BIN, .Trashes, ._name, ...): the root rule does not count it.
bool IsSystemEntry(std::string_view name);

RootJudgement JudgeCardRoot(std::span<const CardEntry> entries);

CardFindings FindOnCard(std::span<const CardEntry> entries);

// What was read of the card's MMS.CFG, by whichever edge read it.
struct CardReading {
    bool read = false;          // the file was there and could be read whole
    bool isConfigFile = false;  // the examination took it for a configuration file
    std::size_t warnings = 0;   // the examination's warnings
};

enum class CardState {
    SettingsWaiting,   // a sound MMS.CFG waits in a folder that looks like the root, and nothing near it
    WithWarnings,      // an MMS.CFG the camera reads, with warnings, near misses or a doubtful folder
    NothingReadable,   // no MMS.CFG the camera could read: absent, unreadable or no configuration file
};

CardState JudgeCard(const CardFindings& findings, const CardReading& reading);

// A copy written to the card read back: the same bytes, or where they first differ.
struct CopyComparison {
    bool same = false;
    std::size_t firstDifference = 0;  // the offset of the first differing byte, or the shorter length
};

CopyComparison CompareCardCopy(std::span<const std::uint8_t> written, std::span<const std::uint8_t> readBack);
