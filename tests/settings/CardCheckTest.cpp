// The card's names: each near miss a browser, a file manager or a person makes of MMS.CFG,
// the names that only look alike, and the folders that are and are not a card's root.
#include "CardCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Builds a plain file entry, whose list of inner names stays empty; the braces follow the entry's
// order of name, kind and inner names.
CardEntry File(std::string name) { return {std::move(name), CardEntryKind::File, {}}; }
// A folder carries the names one level inside it, and FindOnCard looks at those names for near
// misses one folder down, as the next test shows with "Settings/mms (2).cfg".
CardEntry Folder(std::string name, std::vector<std::string> inside = {})
{
    return {std::move(name), CardEntryKind::Folder, std::move(inside)};
}

// Each case pairs a name with the near-miss kind expected of it; nullopt stands both for the exact
// name and for names that only look alike.
struct NameCase {
    const char* name;
    std::optional<NearMissKind> kind;
};

TEST(CardNames, EachNearMissHasItsKindAndOtherNamesNone)
{
    // "MMS (1).CFG.txt" has a copy suffix and an extra extension and is expected as CopyName, so
    // the copy name wins when both apply; a trailing dot, an inserted space, a longer extension,
    // another stem and the empty string are no near miss.
    const NameCase cases[] = {
        {"MMS.CFG", std::nullopt},
        {"mms.cfg", NearMissKind::OtherCase},
        {"Mms.Cfg", NearMissKind::OtherCase},
        {"MMS (1).CFG", NearMissKind::CopyName},
        {"MMS (12).CFG", NearMissKind::CopyName},
        {"MMS(2).CFG", NearMissKind::CopyName},
        {"mms-3.cfg", NearMissKind::CopyName},
        {"MMS - Copy.CFG", NearMissKind::CopyName},
        {"MMS - Copy (2).CFG", NearMissKind::CopyName},
        {"MMS copy 2.CFG", NearMissKind::CopyName},
        {"Copy of MMS.CFG", NearMissKind::CopyName},
        {"MMS (1).CFG.txt", NearMissKind::CopyName},
        {"MMS.CFG.txt", NearMissKind::ExtraExtension},
        {"MMS.CFG.cfg", NearMissKind::ExtraExtension},
        {"mms.cfg.crdownload", NearMissKind::ExtraExtension},
        // Only alike: another file of the camera's, or of someone else's.
        {"MMS.CFG.", std::nullopt},
        {"MMSC.CFG", std::nullopt},
        {"MMS_old.CFG", std::nullopt},
        {"MMS .CFG", std::nullopt},
        {"MMS.CFGX", std::nullopt},
        {"MMS.TXT", std::nullopt},
        {"SMS.CFG", std::nullopt},
        {"MM.CFG", std::nullopt},
        {"", std::nullopt},
    };
    for (const NameCase& one : cases) {
        EXPECT_EQ(NearMissKindOf(one.name), one.kind) << one.name;
        // IsConfigName must hold for the exact name and for every near miss, and for nothing else
        // in the table.
        EXPECT_EQ(IsConfigName(one.name), one.kind.has_value() || std::string(one.name) == "MMS.CFG") << one.name;
    }
}

TEST(CardFindings, NamesTheFileAndEveryNearMissByNameWithThoseOneFolderDown)
{
    const std::vector<CardEntry> card = {
        File("mms.cfg"), Folder("Settings", {"readme.txt", "mms (2).cfg"}), File("MMS.CFG.txt"),
        Folder("DCIM", {"IMG_0001.JPG", "MMS.CFG"}), File("MMS (1).CFG"), File("MMS.CFG"), Folder("MMS (3).CFG"),
    };
    // The card holds the exact file, three root near misses, two config-like names inside folders,
    // and a root folder under a near-miss name.
    const CardFindings findings = FindOnCard(card);
    EXPECT_EQ(findings.config, CardConfigState::File);
    std::vector<std::string> paths;
    std::vector<NearMissKind> kinds;
    // The expected order is not the card's: the root finds come as CopyName, ExtraExtension,
    // OtherCase, and the folder finds follow, DCIM before Settings.
    for (const NearMiss& nearMiss : findings.nearMisses) {
        // Inside a folder the path is folder, slash, name, as in "DCIM/MMS.CFG"; at the root it is
        // the bare name.
        paths.push_back(NearMissPath(nearMiss));
        kinds.push_back(nearMiss.kind);
    }
    // A folder under a near miss's name is no file a copy made: it is not named.
    EXPECT_EQ(paths, (std::vector<std::string>{"MMS (1).CFG", "MMS.CFG.txt", "mms.cfg", "DCIM/MMS.CFG",
                                               "Settings/mms (2).cfg"}));
    // One folder down, even the exact name and a copy name are reported as InFolder; readme.txt
    // and IMG_0001.JPG are not reported at all.
    EXPECT_EQ(kinds, (std::vector<NearMissKind>{NearMissKind::CopyName, NearMissKind::ExtraExtension,
                                                NearMissKind::OtherCase, NearMissKind::InFolder,
                                                NearMissKind::InFolder}));
    // The DCIM folder makes this card a root although it has seven entries.
    EXPECT_TRUE(findings.root.looksLikeRoot);
}

TEST(CardFindings, TellsAnAbsentFileFromOneThatIsNoFile)
{
    // Only the exact name decides the state: a lone "mms.cfg" leaves the file Absent, while a
    // folder or an Other entry named "MMS.CFG" gives NotAFile.
    EXPECT_EQ(FindOnCard(std::vector<CardEntry>{File("mms.cfg")}).config, CardConfigState::Absent);
    EXPECT_EQ(FindOnCard(std::vector<CardEntry>{}).config, CardConfigState::Absent);
    EXPECT_EQ(FindOnCard(std::vector<CardEntry>{Folder("MMS.CFG")}).config, CardConfigState::NotAFile);
    EXPECT_EQ(FindOnCard(std::vector<CardEntry>{{"MMS.CFG", CardEntryKind::Other, {}}}).config,
              CardConfigState::NotAFile);
}

// Here counted is the number of entries the judgement counts after leaving out names it ignores,
// and cameraFolder is the folder it reports, empty when there is none.
struct RootCase {
    const char* what;
    std::vector<CardEntry> entries;
    RootLook look;
    std::size_t counted;
    const char* cameraFolder;
};

// Makes count distinct files, e.g. Files(2, "a") gives "a0.pdf" and "a1.pdf".
std::vector<CardEntry> Files(int count, const std::string& stem)
{
    std::vector<CardEntry> files;
    for (int index = 0; index < count; ++index) files.push_back(File(stem + std::to_string(index) + ".pdf"));
    return files;
}

TEST(CardRoot, ADcimFolderOrFewEntriesMakeARootAndManyOrCameraSubfoldersDoNot)
{
    std::vector<CardEntry> homeWithDcimFile = Files(8, "letter");
    homeWithDcimFile.push_back(File("DCIM"));  // a file named so is no camera's folder
    std::vector<CardEntry> usedCard = Files(30, "notes");
    usedCard.push_back(Folder("dcim"));
    // Five files plus seven more names make twelve entries, but only 5 are expected counted: the
    // config file, its near miss, and the system, dot and recycle names are left out.
    std::vector<CardEntry> fiveOfOurs = Files(5, "a");
    for (const char* name : {"MMS.CFG", "MMS (1).CFG", "System Volume Information", "._MMS.CFG", ".Trash-1000",
                             "$RECYCLE.BIN", ".DS_Store"})
        fiveOfOurs.push_back(File(name));
    // The threshold shows between five counted entries, which give FewEntries, and six, which give
    // ManyEntries; a folder named "dcim" in any case makes HoldsCameraFolder even with 31 entries,
    // while a file named DCIM does not.
    const RootCase cases[] = {
        {"an empty card", {}, RootLook::FewEntries, 0, ""},
        {"a used card", usedCard, RootLook::HoldsCameraFolder, 31, "dcim"},
        {"a new card with our files and the system's", fiveOfOurs, RootLook::FewEntries, 5, ""},
        {"six entries", Files(6, "b"), RootLook::ManyEntries, 6, ""},
        {"a home folder", homeWithDcimFile, RootLook::ManyEntries, 9, ""},
        {"the DCIM folder itself", {Folder("100MEDIA"), Folder("101MEDIA")}, RootLook::InsideCameraFolder, 2,
         "100MEDIA"},
        {"another maker's DCIM folder", {Folder("100_PANA"), File("x")}, RootLook::InsideCameraFolder, 2, "100_PANA"},
        {"digits under 100 are no camera's", {Folder("099MEDIA")}, RootLook::FewEntries, 1, ""},
    };
    for (const RootCase& one : cases) {
        const RootJudgement judgement = JudgeCardRoot(one.entries);
        EXPECT_EQ(judgement.look, one.look) << one.what;
        // looksLikeRoot is expected true exactly for HoldsCameraFolder and FewEntries.
        EXPECT_EQ(judgement.looksLikeRoot, one.look == RootLook::HoldsCameraFolder || one.look == RootLook::FewEntries)
            << one.what;
        EXPECT_EQ(judgement.countedEntries, one.counted) << one.what;
        EXPECT_EQ(judgement.cameraFolder, one.cameraFolder) << one.what;
    }
}

TEST(CardState, SettingsWaitOnlyInAReadableSoundFileWithNothingDoubtfulBesideIt)
{
    // Nine files plus MMS.CFG: the config file is not counted, so nine counted entries make
    // ManyEntries and the card no root.
    std::vector<CardEntry> home = Files(9, "c");
    home.push_back(File("MMS.CFG"));
    const CardFindings clean = FindOnCard(std::vector<CardEntry>{File("MMS.CFG"), Folder("DCIM")});
    const CardFindings nearMiss = FindOnCard(std::vector<CardEntry>{File("MMS.CFG"), File("MMS (1).CFG")});
    const CardFindings notRoot = FindOnCard(home);
    const CardFindings onlyNearMiss = FindOnCard(std::vector<CardEntry>{File("MMS (1).CFG")});
    // A reading with true in both of its first two places and zero in its third is the sound one;
    // a nonzero third value gives WithWarnings, and false in either of the first two gives
    // NothingReadable.
    const CardReading sound{true, true, 0};
    // Each case holds its findings by reference, so the findings declared above must outlive the
    // table.
    struct {
        const char* what;
        const CardFindings& findings;
        CardReading reading;
        CardState state;
    } const cases[] = {
        {"sound", clean, sound, CardState::SettingsWaiting},
        {"warnings", clean, {true, true, 2}, CardState::WithWarnings},
        {"a near miss beside it", nearMiss, sound, CardState::WithWarnings},
        {"not a root", notRoot, sound, CardState::WithWarnings},
        {"no configuration file", clean, {true, false, 0}, CardState::NothingReadable},
        {"unreadable", clean, {false, false, 0}, CardState::NothingReadable},
        {"only a near miss", onlyNearMiss, sound, CardState::NothingReadable},
    };
    for (const auto& one : cases) EXPECT_EQ(JudgeCard(one.findings, one.reading), one.state) << one.what;
}

TEST(CardCopy, OnlyTheSameBytesCompareSame)
{
    // firstDifference is the index of the first differing byte; when one side is a prefix of the
    // other it is the shorter length, so equal copies give 5, a single extra byte gives 5 and an
    // empty read-back gives 0.
    const std::vector<std::uint8_t> written = {0x4D, 0x4D, 0x53, 0x09, 0xFF};
    struct {
        std::vector<std::uint8_t> readBack;
        bool same;
        std::size_t firstDifference;
    } const cases[] = {
        {written, true, 5},
        {{0x4D, 0x4D, 0x53, 0x08, 0xFF}, false, 3},
        {{0x4D, 0x4D, 0x53}, false, 3},
        {{0x4D, 0x4D, 0x53, 0x09, 0xFF, 0x00}, false, 5},
        {{}, false, 0},
    };
    for (const auto& one : cases) {
        const CopyComparison comparison = CompareCardCopy(written, one.readBack);
        EXPECT_EQ(comparison.same, one.same) << one.readBack.size();
        EXPECT_EQ(comparison.firstDifference, one.firstDifference) << one.readBack.size();
    }
}

}  // namespace
