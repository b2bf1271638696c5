// mmscfg card and make --to-card on real folders: what each kind of card says and its exit
// status, a copy written and read back, and the read-only and full media the test run
// mounts (natively, and under Wine in the Windows build).
#include "MmscfgTesting.h"

#include "Commands.h"
#include "ExecutablePath.h"
#include "File.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Substring test used for every output check, so a case names only a fragment of the longer report
// it expects; an empty part would always match.
bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A folder with the files and folders named (a name ending in the separator is a folder).
using Listing = std::vector<std::pair<std::string, Bytes>>;

// Builds a scratch folder from a Listing and keeps it alive as long as the object. Entries are
// made in listing order, so a folder such as "DCIM/" is listed before "DCIM/MMS.CFG".
struct CardFolder {
    ScratchFolder folder;

    explicit CardFolder(const Listing& files)
    {
        for (const auto& [name, bytes] : files) {
            const std::string path = folder.PathOf(name);
            // The emptiness check keeps back() off an empty name; a name ending in '/' becomes a
            // folder, any other name a file holding its bytes.
            if (!name.empty() && name.back() == '/')
                MakeFolder(path);
            else
                WriteWholeFile(path, bytes);
        }
    }
    std::string path() const { return folder.path(); }
    std::string PathOf(const std::string& name) const { return folder.PathOf(name); }
};

// Turns a relative name written with '/' into the form the command prints. For example,
// "DCIM/MMS.CFG" becomes "DCIM\MMS.CFG" where kPathSeparator is a backslash. The copy taken by
// value is what gets changed.
std::string Native(std::string path)
{
    for (char& character : path)
        if (character == '/') character = kPathSeparator;
    return path;
}

// Each case builds its own card folder, runs "card" on it, and checks the exit status and that
// every expected fragment appears in standard output. Failures print the case name and both
// streams.
TEST(CardCommand, TellsWhatTheCameraWillReadAndExitsByTheCardsState)
{
    const Bytes worked = WorkedExampleImage();
    const Bytes badPort = Patched(worked, {{272, Text("99")}, {16 + 15, Hex("01 10 02")}});
    std::vector<std::pair<std::string, Bytes>> notRoot = {{"MMS.CFG", worked}};
    // Six songs beside MMS.CFG and no DCIM folder are what the "not a root" case expects to be
    // counted as "6 other entries".
    for (int index = 0; index < 6; ++index) notRoot.push_back({"song" + std::to_string(index) + ".mp3", Text("ID3")});
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Bytes>> files;
        int status;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"settings waiting", {{"MMS.CFG", worked}, {"DCIM/", {}}}, kExitOk,
         {"MMS.CFG: 1071 bytes, flags 0x09 (mms, gps)", "mms.apn              \"abc\"",
          "card: settings are waiting"}},
        {"nothing", {{"DCIM/", {}}}, kExitFailed,
         {": no MMS.CFG, so no settings are waiting on this card", "the camera has read it and deleted it",
          "card: nothing the camera can read"}},
        {"a foreign file", {{"MMS.CFG", Text("hello")}}, kExitFailed, {"card: nothing the camera can read"}},
        {"near misses only", {{"MMS (1).CFG", worked}, {"DCIM/", {}}, {"DCIM/MMS.CFG", worked}}, kExitFailed,
         {Native("DCIM/MMS.CFG") + ": in a folder; the camera reads MMS.CFG only in the card's root folder",
          "MMS (1).CFG: named as a second copy or download is named", "card: nothing the camera can read"}},
        {"beside a near miss", {{"MMS.CFG", worked}, {"MMS.CFG.txt", worked}}, kExitWarnings,
         {"MMS.CFG.txt: an extension after .CFG, which Windows may hide", "card: settings are waiting, with"}},
        {"not a root", notRoot, kExitWarnings,
         {": 6 other entries and no DCIM folder: this does not look like the root of a camera's card"}},
    };
    // A fresh CardFolder per case keeps one case's files out of the next.
    for (const Case& one : cases) {
        const CardFolder card(one.files);
        const CommandResult result = Mmscfg({"card", card.path()});
        EXPECT_EQ(result.status, one.status) << one.what << "\n" << result.out << result.err;
        for (const std::string& said : one.said) EXPECT_TRUE(Holds(result.out, said)) << one.what << ": " << said << "\n" << result.out;
    }
    // "gone" names a path inside a new, empty scratch folder that is never created, so the command
    // cannot list it; that error is expected on standard error, not standard output.
    const CommandResult missing = Mmscfg({"card", CardFolder({}).PathOf("gone")});
    EXPECT_EQ(missing.status, kExitFailed);
    EXPECT_TRUE(Holds(missing.err, "cannot list the folder")) << missing.err;
}
TEST(ToCard, WritesReadsBackAndNamesWhatItReplaces)
{
    ScratchFolder settingsFolder;
    const std::string settings = settingsFolder.PathOf("settings.txt");
    WriteText(settings, kWorkedExampleSettings);
    // The near miss is there before the write, so the first run must both name it and leave it
    // untouched.
    const CardFolder card({{"DCIM/", {}}, {"MMS (1).CFG", Text("old")}});

    const CommandResult first = Mmscfg({"make", settings, "--to-card", card.path()});
    EXPECT_EQ(first.status, kExitOk) << first.err;
    // 1071 bytes is the same size the card test reports for the worked example, and the file read
    // back must equal that image exactly.
    EXPECT_TRUE(Holds(first.out, "saved " + card.PathOf("MMS.CFG") + ": written and read back, the same 1071 bytes"))
        << first.out;
    EXPECT_TRUE(Holds(first.out, card.PathOf("MMS (1).CFG") + ": named as a second copy")) << first.out;
    EXPECT_EQ(ReadWholeFile(card.PathOf("MMS.CFG")), WorkedExampleImage());
    EXPECT_TRUE(FileExists(card.PathOf("MMS (1).CFG"))) << "a near miss is left as it is";

    // A second settings file with only an email section. Writing it finds the first run's MMS.CFG
    // and must report what that file set (mms, gps) before replacing it.
    WriteText(settings, "[email]\nsmtp_server = smtp.example.com\n");
    const CommandResult second = Mmscfg({"make", settings, "--to-card", card.path()});
    EXPECT_EQ(second.status, kExitOk) << second.err;
    EXPECT_TRUE(Holds(second.out, "replacing " + card.PathOf("MMS.CFG") + ", which sets mms, gps\n")) << second.out;
    EXPECT_EQ(ReadWholeFile(card.PathOf("MMS.CFG"))[0x03], 0x04);
}

// Two folders that are not a card's root: one holding eight documents and no DCIM, and one holding
// only a 100MEDIA folder. Each is refused with nothing written, then written once --any-folder is
// given.
TEST(ToCard, RefusesWhatIsNoCardsRootUnlessTold)
{
    std::vector<std::pair<std::string, Bytes>> home;
    for (int index = 0; index < 8; ++index) home.push_back({"letter" + std::to_string(index) + ".pdf", Text("%PDF")});
    const CardFolder notRoot(home);
    const CardFolder dcim({{"100MEDIA/", Bytes{}}});
    // Loops over pointers so both folders are used in place, without copying.
    for (const CardFolder* folder : {&notRoot, &dcim}) {
        const CommandResult refused = Mmscfg({"make", "--preset", "IE/Vodafone", "--to-card", folder->path()});
        EXPECT_EQ(refused.status, kExitFailed);
        EXPECT_TRUE(Holds(refused.err, "nothing written; --any-folder writes there all the same")) << refused.err;
        EXPECT_FALSE(FileExists(folder->PathOf("MMS.CFG")));
        const CommandResult told = Mmscfg({"make", "--preset", "IE/Vodafone", "--to-card", folder->path(), "--any-folder"});
        EXPECT_EQ(told.status, kExitOk) << told.err;
        EXPECT_TRUE(FileExists(folder->PathOf("MMS.CFG")));
    }
    // A folder named MMS.CFG occupies the file's place, so the write must stop rather than replace
    // it.
    const CardFolder taken({{"MMS.CFG/", Bytes{}}});
    const CommandResult folderInPlace = Mmscfg({"make", "--preset", "IE/Vodafone", "--to-card", taken.path()});
    EXPECT_EQ(folderInPlace.status, kExitFailed);
    EXPECT_TRUE(Holds(folderInPlace.err, "is not a file; nothing written")) << folderInPlace.err;

    // Both -o and --to-card are given, and the expected error is the option conflict, not the
    // occupied MMS.CFG in that folder.
    const CommandResult both = Mmscfg({"make", "--preset", "IE/Vodafone", "--to-card", taken.path(), "-o", "x"});
    EXPECT_EQ(both.status, kExitFailed);
    EXPECT_TRUE(Holds(both.err, "-o and --to-card name two places")) << both.err;
    // Only the message is checked here, not the exit status.
    const CommandResult neither = Mmscfg({"make", "--preset", "IE/Vodafone"});
    EXPECT_TRUE(Holds(neither.err, "-o FILE or --to-card DIR is required")) << neither.err;
}

// The media the test run mounts: a read-only card holding the worked example, and a full one.
TEST(ToCard, AReadOnlyCardIsCheckedButNotWritten)
{
    // The medium comes from the test run through this variable; an empty result means none was
    // prepared, and the test is skipped.
    const std::string medium = PreparedFolder("PELLROW_READONLY_DIR");
    if (medium.empty()) GTEST_SKIP() << "the test run prepared no read-only medium";
    const CommandResult check = Mmscfg({"card", medium});
    EXPECT_EQ(check.status, kExitOk) << check.out << check.err;
    EXPECT_TRUE(Holds(check.out, "card: settings are waiting")) << check.out;

    const CommandResult write = Mmscfg({"make", "--preset", "IE/Vodafone", "--to-card", medium});
    EXPECT_EQ(write.status, kExitFailed);
    EXPECT_TRUE(Holds(write.err, "access denied (cause 5,")) << write.err;
    EXPECT_TRUE(Holds(write.err, "not saved to the card")) << write.err;
    EXPECT_FALSE(Holds(write.out, "saved ")) << write.out;
    // The refused write must leave the medium's existing MMS.CFG byte for byte as the worked
    // example.
    EXPECT_EQ(ReadWholeFile(medium + kPathSeparator + "MMS.CFG"), WorkedExampleImage());
}

TEST(ToCard, AFullCardIsNeverReportedAsSaved)
{
    const std::string medium = PreparedFolder("PELLROW_FULL_DIR");
    if (medium.empty()) GTEST_SKIP() << "the test run prepared no full medium";
    // The full medium is shared by the test run. Any MMS.CFG the write leaves there is removed
    // right after the command, before the checks.
    const std::string path = medium + kPathSeparator + "MMS.CFG";
    const CommandResult write = Mmscfg({"make", "--preset", "IE/Vodafone", "--to-card", medium});
    RemoveFile(path);
    EXPECT_EQ(write.status, kExitFailed);
    EXPECT_TRUE(Holds(write.err, "disk full (cause 13,")) << write.err;
    EXPECT_TRUE(Holds(write.err, "not saved to the card")) << write.err;
    // A failed write must never print "saved " to standard output, even though a file may have
    // been partly created.
    EXPECT_FALSE(Holds(write.out, "saved ")) << write.out;
}
}  // namespace
