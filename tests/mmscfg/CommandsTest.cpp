// The commands in-process on real files: make writes what SAVE writes, refuses without
// writing, export and make round-trip, check's exit statuses, the passwords kept hidden,
// and the compiled-in carrier presets.
#include "Commands.h"
#include "ExecutablePath.h"
#include "File.h"
#include "MmscfgTesting.h"
#include "Presets.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

// A settings text paired with the record whose image make must write from it; the name labels
// failures.
struct MakeCase {
    const char* name;
    std::string settings;
    SetupSettings expected;
};

// Builds the cases for WritesWhatSaveWrites.
std::vector<MakeCase> MakeCases()
{
    std::vector<MakeCase> cases;
    cases.push_back({"worked example", kWorkedExampleSettings, WorkedExample()});

    SetupSettings everySection;
    everySection.m_bModifyMms = everySection.m_bModifyCellular = everySection.m_bModifyEmail = 1;
    everySection.m_bModifyGps = everySection.m_bModifySendTo = 1;
    everySection.m_strMmsc = "http://mms.example.org/servlets/";  // 32 bytes, the whole room
    everySection.m_strMmsProxy = "10.0.0.1";
    everySection.m_strCellApn = "internet";
    everySection.m_strCellPassword = "pw";
    everySection.m_strSmtpServer = "smtp.example.org";
    everySection.m_strSmtpPort = "25";
    everySection.m_strPhone1 = "12345678901234567";
    everySection.m_strEmail2 = "cam@example.org";
    // From "lat_side = S" and "lon_side = none" in the text below: S is stored as 1, and none as
    // kNoSelection.
    everySection.m_nLatSide = 1;
    everySection.m_nLonSide = kNoSelection;
    cases.push_back({"every section",
                     "[mms]\nmmsc = http://mms.example.org/servlets/\nproxy = 10.0.0.1\n[cellular]\napn = internet\n"
                     "password = pw\n[email]\nsmtp_server = smtp.example.org\nsmtp_port = 25\n[gps]\nlat_side = S\n"
                     "lon_side = none\n[send_to]\nphone1 = 12345678901234567\nemail2 = cam@example.org\n",
                     everySection});

    // A file whose only entry is cellular_data = off must give the same image as a
    // default-constructed record.
    cases.push_back({"nothing ticked: the empty configuration", "cellular_data = off\n", SetupSettings{}});

    // A section header with no entries, as [email] here, still sets that section's flag. The
    // quoted \r\n escapes become a real CR LF in the stored text.
    SetupSettings ticksOnly;
    ticksOnly.m_bModifyEmail = ticksOnly.m_bModifySendTo = 1;
    ticksOnly.m_strEmail1 = "a@b.c\r\nd@e.f";
    cases.push_back({"a line break in the multi-line entry", "[email]\n[send_to]\nemail1 = \"a@b.c\\r\\nd@e.f\"\n", ticksOnly});
    return cases;
}

// Each file make writes must equal the image of the expected record.
TEST(Make, WritesWhatSaveWrites)
{
    ScratchFolder folder;
    const std::string settingsPath = folder.PathOf("settings.txt");
    const std::string output = folder.PathOf("MMS.CFG");
    for (const MakeCase& testCase : MakeCases()) {
        WriteText(settingsPath, testCase.settings);
        const CommandResult result = Mmscfg({"make", settingsPath, "-o", output});
        // ASSERT stops at the first failing case, because its output file would be stale for the
        // comparison.
        ASSERT_EQ(result.status, kExitOk) << testCase.name << ": " << result.err;
        EXPECT_EQ(ReadWholeFile(output), ImageBytes(testCase.expected)) << testCase.name;
    }
    // The worked example is also compared with the fixed image, so the check does not rest on
    // ImageBytes alone.
    WriteText(settingsPath, kWorkedExampleSettings);
    ASSERT_EQ(Mmscfg({"make", settingsPath, "-o", output}).status, kExitOk);
    EXPECT_EQ(ReadWholeFile(output), WorkedExampleImage());
}

// Each bad file is tried twice: once against an output that does not exist yet, and once against
// one holding the worked example. Both tries must fail, give the message with file, line and key,
// and say "nothing written".
TEST(Make, RefusesAndWritesNothing)
{
    ScratchFolder folder;
    const std::string settingsPath = folder.PathOf("bad.txt");
    const std::string fresh = folder.PathOf("fresh.cfg");
    const std::string existing = folder.PathOf("existing.cfg");
    WriteWholeFile(existing, WorkedExampleImage());
    const struct {
        const char* settings;
        const char* message;
    } cases[] = {
        {"[mms]\nmmsc = http://mms.example.org/servlets/mms\n", "bad.txt:2: mms.mmsc: 35 bytes, at most 32"},
        {"[gps]\nlat_degree = 90\n", "bad.txt:2: gps.lat_degree: Can't greater than 90"},
        {"[send_to]\nphone1 = 0049-171\n", "bad.txt:2: send_to.phone1: digits only (0 to 9)"},
        {"cellular_data = yes\n", "bad.txt:1: cellular_data: expected on, off or none"},
    };
    for (const auto& testCase : cases) {
        WriteText(settingsPath, testCase.settings);
        for (const std::string& output : {fresh, existing}) {
            const CommandResult result = Mmscfg({"make", settingsPath, "-o", output});
            EXPECT_EQ(result.status, kExitFailed);
            EXPECT_NE(result.err.find(testCase.message), std::string::npos) << result.err;
            EXPECT_NE(result.err.find("nothing written"), std::string::npos) << result.err;
        }
        // After both tries the fresh path must still be absent and the existing file unchanged.
        EXPECT_FALSE(FileExists(fresh)) << testCase.settings;
        EXPECT_EQ(ReadWholeFile(existing), WorkedExampleImage()) << testCase.settings;
    }
    // A settings file that cannot be read fails the same way and creates no output.
    const CommandResult missing = Mmscfg({"make", folder.PathOf("missing.txt"), "-o", fresh});
    EXPECT_EQ(missing.status, kExitFailed);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
    EXPECT_FALSE(FileExists(fresh));
}

// Warnings do not stop make: the file holds the values exactly as written, port "0" and a
// non-numeric proxy included. stderr is compared whole, so the four warnings and their order are
// fixed. The proxy warning comes before the port one even though port is first in the file.
TEST(Make, WarnsBeforeSavingAndWritesAsGiven)
{
    ScratchFolder folder;
    const std::string settingsPath = folder.PathOf("s.txt");
    const std::string output = folder.PathOf("MMS.CFG");
    WriteText(settingsPath, "[mms]\nport = 0\nproxy = mms.example.net\n[email]\n[send_to]\nphone1 = 12345\n");
    const CommandResult result = Mmscfg({"make", settingsPath, "-o", output});
    ASSERT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(result.err,
              "mmscfg make: warning: email: ticked, but all its entries are empty: saving clears them on the camera\n"
              "mmscfg make: warning: mms.proxy: should be a dotted IPv4 address: four numbers from 0 to 255, such as "
              "10.0.0.1\n"
              "mmscfg make: warning: mms.port: should be a port number from 1 to 65535\n"
              "mmscfg make: warning: send_to: e-mail is on, but there is no e-mail address to send to\n");
    SetupSettings expected;
    expected.m_bModifyMms = expected.m_bModifyEmail = expected.m_bModifySendTo = 1;
    expected.m_strMmsPort = "0";
    expected.m_strMmsProxy = "mms.example.net";
    expected.m_strPhone1 = "12345";
    EXPECT_EQ(ReadWholeFile(output), ImageBytes(expected));

    // The worked example gives no warnings at all.
    WriteText(settingsPath, kWorkedExampleSettings);
    EXPECT_EQ(Mmscfg({"make", settingsPath, "-o", output}).err, "");
}

TEST(Make, ReportsAFileItCannotWrite)
{
    ScratchFolder folder;
    const std::string settingsPath = folder.PathOf("s.txt");
    WriteText(settingsPath, kWorkedExampleSettings);
    // The output lies in a folder that was never created.
    const std::string inMissingFolder = folder.PathOf("missing") + kPathSeparator + "MMS.CFG";
    const CommandResult result = Mmscfg({"make", settingsPath, "-o", inMissingFolder});
    EXPECT_EQ(result.status, kExitFailed);
    // The message gives the path, a reason and the cause code; it is matched only up to the comma
    // after the code.
    EXPECT_NE(result.err.find("cannot open " + inMissingFolder + " for writing: no such folder, or an invalid name (cause 3,"),
              std::string::npos)
        << result.err;
}

// The settings file is never the output, however the two paths are spelled; nothing is
// written and the settings stay as they were.
TEST(Make, RefusesToWriteOverItsOwnInput)
{
    ScratchFolder folder;
    const std::string settingsPath = folder.PathOf("s.txt");
    WriteText(settingsPath, kWorkedExampleSettings);
    // The same file spelled through a "." segment, so the refusal cannot come from comparing the
    // two strings.
    const std::string sameFile = folder.path() + kPathSeparator + "." + kPathSeparator + "s.txt";
    for (const std::string& output : {settingsPath, sameFile}) {
        const CommandResult result = Mmscfg({"make", settingsPath, "-o", output});
        EXPECT_EQ(result.status, kExitFailed);
        // The message repeats the output path as it was given.
        EXPECT_EQ(result.err, "mmscfg make: " + output + " is the settings file it reads; nothing written\n");
        EXPECT_EQ(ReadText(settingsPath), kWorkedExampleSettings);
    }
}

// Values that a settings file has to quote or escape must survive export then make: leading and
// trailing spaces, '#', '=', a double quote, CR LF and leading zeros.
TEST(ExportThenMake, GivesTheSameBytesBack)
{
    SetupSettings awkward;
    awkward.m_bModifyMms = awkward.m_bModifySendTo = awkward.m_bModifyGps = 1;
    awkward.m_strMmsApn = " spaced ";
    awkward.m_strMmsPassword = "s#cret=\"";
    awkward.m_strEmail1 = "x@y.z\r\nw@v.u";
    awkward.m_strPhone2 = "007";
    awkward.m_strOutgoingMail = "\xE9t\xE9";  // in a section that is off: not carried
    awkward.m_nLonSide = kNoSelection;

    SetupSettings portOnly;  // every section on with empty texts: entries of length 0
    portOnly.m_bModifyMms = portOnly.m_bModifyCellular = portOnly.m_bModifyEmail = 1;
    portOnly.m_bModifyGps = portOnly.m_bModifySendTo = 1;
    portOnly.m_strMmsPort = "8080";

    ScratchFolder folder;
    const std::string original = folder.PathOf("original.cfg");
    const std::string settingsPath = folder.PathOf("exported.txt");
    const std::string remade = folder.PathOf("remade.cfg");
    const struct {
        const char* name;
        Bytes image;
    } cases[] = {
        {"worked example", WorkedExampleImage()},
        {"empty configuration", ImageBytes(SetupSettings{})},
        {"awkward values", ImageBytes(awkward)},
        {"port only", ImageBytes(portOnly)},
    };
    // Export must write nothing to stderr for these images; a warning there would mean make could
    // not give the file back.
    for (const auto& testCase : cases) {
        WriteWholeFile(original, testCase.image);
        const CommandResult exported = Mmscfg({"export", original, "--reveal"});
        ASSERT_EQ(exported.status, kExitOk) << testCase.name;
        EXPECT_EQ(exported.err, "") << testCase.name;
        WriteText(settingsPath, exported.out);
        const CommandResult made = Mmscfg({"make", settingsPath, "-o", remade});
        ASSERT_EQ(made.status, kExitOk) << testCase.name << ": " << made.err;
        EXPECT_EQ(ReadWholeFile(remade), testCase.image) << testCase.name;
    }
}

// Export still succeeds, but it warns on stderr when re-making its output would not give the input
// back.
TEST(Export, WarnsWhenMakeWouldNotGiveTheFileBack)
{
    ScratchFolder folder;
    const std::string path = folder.PathOf("MMS.CFG");
    const struct {
        const char* name;
        Bytes image;
        const char* warning;
    } cases[] = {
        {"a stray switch byte", Patched(WorkedExampleImage(), {{512, Text("X")}}),
         "warning: make gives a different file from these settings (first difference at offset 512)"},
        {"a coordinate the form refuses", Patched(WorkedExampleImage(), {{592, Text("9")}}),
         "warning: make would refuse these settings: exported settings:"},
    };
    for (const auto& testCase : cases) {
        WriteWholeFile(path, testCase.image);
        const CommandResult result = Mmscfg({"export", path});
        EXPECT_EQ(result.status, kExitOk) << testCase.name;
        EXPECT_NE(result.err.find(testCase.warning), std::string::npos) << testCase.name << ": " << result.err;
    }
}

// check exits with kExitOk for clean files and for the empty configuration, kExitWarnings when
// there are warnings, and kExitFailed for a file that is not a configuration; the text after the
// path on the last line names the verdict.
TEST(Check, ExitStatusSaysCleanWarningsOrForeign)
{
    ScratchFolder folder;
    const std::string path = folder.PathOf("MMS.CFG");
    const struct {
        const char* name;
        Bytes bytes;
        int status;
        const char* lastLine;
    } cases[] = {
        {"clean", WorkedExampleImage(), kExitOk, ": clean\n"},
        {"empty configuration", ImageBytes(SetupSettings{}), kExitOk, ": clean (the empty configuration)\n"},
        {"one warning", Patched(WorkedExampleImage(), {{592, Text("9")}}), kExitWarnings, ": 1 warning\n"},
        {"a port of 0", Patched(WorkedExampleImage(), {{272, Text("00")}}), kExitWarnings, ": 1 warning\n"},
        {"wrong magic", Patched(WorkedExampleImage(), {{2, Text("X")}}), kExitFailed, ""},
        {"too short", Bytes(50, 'M'), kExitFailed, ""},
    };
    for (const auto& testCase : cases) {
        WriteWholeFile(path, testCase.bytes);
        const CommandResult result = Mmscfg({"check", path});
        EXPECT_EQ(result.status, testCase.status) << testCase.name;
        // Takes what follows the last occurrence of the path in stdout. A failed check prints
        // nothing there, which is compared with "".
        EXPECT_EQ(result.out.empty() ? "" : result.out.substr(result.out.rfind(path) + path.size()), testCase.lastLine)
            << testCase.name;
        if (testCase.status == kExitFailed) {
            EXPECT_NE(result.err.find("not a configuration file"), std::string::npos) << testCase.name;
        }
    }
    // A missing file fails too.
    EXPECT_EQ(Mmscfg({"check", folder.PathOf("missing.cfg")}).status, kExitFailed);
}

// show, check and export open MMS.CFG as LOAD does, for reading only and without sharing:
// a write-protected medium can be examined, and a file that cannot be opened is reported
// with our cause code, a missing one as not found.
TEST(Examining, ReadsAWriteProtectedMediumAndNamesWhyAFileCannotBeOpened)
{
    ScratchFolder folder;
    const std::string held = folder.PathOf("held.cfg");
    WriteWholeFile(held, WorkedExampleImage());
    // holder keeps held.cfg open for the whole loop; that open handle is what makes the "held open
    // elsewhere" case fail.
    File holder;
    ASSERT_FALSE(holder.Open(held, OpenMode::ReadOnly).failed());
    // A folder whose name looks like a configuration file.
    MakeFolder(folder.PathOf("folder.cfg"));
    const struct {
        const char* name;
        std::string path;
        std::string message;
    } cases[] = {
        {"missing", folder.PathOf("missing.cfg"),
         "cannot open " + folder.PathOf("missing.cfg") + " for reading: file not found (cause 2,"},
        {"held open elsewhere", held, "cannot open " + held + " for reading: in use by another program (cause 11,"},
        {"a folder", folder.PathOf("folder.cfg"), "cannot read " + folder.PathOf("folder.cfg") + ": it is a folder, not a file\n"},
    };
    for (const auto& testCase : cases) {
        // show, check and export must all fail with the same message for each case.
        for (const char* command : {"show", "check", "export"}) {
            const CommandResult result = Mmscfg({command, testCase.path});
            EXPECT_EQ(result.status, kExitFailed) << testCase.name << ", " << command;
            EXPECT_NE(result.err.find(testCase.message), std::string::npos)
                << testCase.name << ", " << command << ": " << result.err;
        }
    }

    // When the run supplies no read-only folder the rest is skipped; the checks above have already
    // run by then.
    const std::string medium = PreparedFolder("PELLROW_READONLY_DIR");
    if (medium.empty()) GTEST_SKIP() << "the test run prepared no read-only medium";
    const std::string onMedium = medium + kPathSeparator + "MMS.CFG";
    const CommandResult result = Mmscfg({"check", onMedium});
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(result.out, onMedium + ": clean\n");
}

TEST(Show, ListsEntriesAndValues)
{
    ScratchFolder folder;
    const std::string path = folder.PathOf("MMS.CFG");
    WriteWholeFile(path, WorkedExampleImage());
    const CommandResult result = Mmscfg({"show", path});
    EXPECT_EQ(result.status, kExitOk);
    // The listing columns are entry, offset, length, key and value. An entry never written shows
    // dashes for offset and length.
    for (const char* line : {": 1071 bytes, flags 0x09 (mms, gps)\n", "gps       0x08  on\n",
                             "   16     112       3  mms.apn              \"abc\"\n",
                             "   34       -       -  cellular.apn         never written\n",
                             "   55     512       1  gps.lon_side         W\n",
                             "   91     800       1  cellular_data        off\n", "\nwarnings: none\n"})
        EXPECT_NE(result.out.find(line), std::string::npos) << line << result.out;

    WriteWholeFile(path, ImageBytes(SetupSettings{}));
    EXPECT_NE(Mmscfg({"show", path}).out.find("the empty configuration"), std::string::npos);
}

TEST(Show, JsonCarriesEveryByte)
{
    SetupSettings settings;
    settings.m_bModifyMms = 1;
    settings.m_strMmsApn = "a\"\xE9\r";
    ScratchFolder folder;
    const std::string path = folder.PathOf("MMS.CFG");
    WriteWholeFile(path, ImageBytes(settings));
    const CommandResult result = Mmscfg({"show", path, "--json"});
    EXPECT_EQ(result.status, kExitOk);
    for (const char* part :
         {"\"size\": 1071", "\"flags\": 1", "\"emptyConfiguration\": false", "\"mms\": true, \"cellular\": false",
          "{\"key\": \"mms.apn\", \"member\": \"m_strMmsApn\", \"entry\": 16, \"offset\": 112, \"length\": 4, "
          "\"read\": true, \"value\": \"a\\\"\\u00E9\\u000D\"}",
          "{\"key\": \"cellular.apn\", \"member\": \"m_strCellApn\", \"entry\": 34, \"written\": false}",
          "\"choice\": \"on\", \"index\": 0", "\"warnings\": []"})
        EXPECT_NE(result.out.find(part), std::string::npos) << part << "\n" << result.out;
}

// Passwords appear in no output of show, show --json, export or check, on stdout or stderr, unless
// --reveal is given.
TEST(Passwords, StayHiddenUnlessRevealed)
{
    SetupSettings settings;
    settings.m_bModifyMms = settings.m_bModifyCellular = settings.m_bModifyEmail = 1;
    settings.m_strMmsPassword = "Secret1";
    settings.m_strCellPassword = "Secret2";
    settings.m_strMailPassword = "Secret3";
    ScratchFolder folder;
    const std::string path = folder.PathOf("MMS.CFG");
    WriteWholeFile(path, ImageBytes(settings));

    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"show", path}, {"show", path, "--json"}, {"export", path}, {"check", path}}) {
        const CommandResult result = Mmscfg(arguments);
        EXPECT_EQ(result.out.find("Secret"), std::string::npos) << arguments[0] << "\n" << result.out;
        EXPECT_EQ(result.err.find("Secret"), std::string::npos) << arguments[0] << "\n" << result.err;
    }
    // Export says on stderr that passwords were left out.
    EXPECT_NE(Mmscfg({"export", path}).err.find("passwords left out; export --reveal writes them"), std::string::npos);
    // Nor their lengths: "set" or empty is all that shows.
    const std::string listing = Mmscfg({"show", path}).out;
    EXPECT_NE(listing.find("hidden  mms.password         (set, hidden; --reveal shows it)"), std::string::npos) << listing;
    // 7 is the length of "Secret1"; the length column must not give it away.
    EXPECT_EQ(listing.find("      7  mms.password"), std::string::npos) << listing;
    const std::string json = Mmscfg({"show", path, "--json"}).out;
    const std::size_t entry = json.find("\"m_strMmsPassword\"");
    ASSERT_NE(entry, std::string::npos) << json;
    // Looks only at the mms password's JSON object, from its member name to the next closing
    // brace.
    EXPECT_NE(json.substr(entry, json.find('}', entry) - entry).find("\"length\": null, "), std::string::npos) << json;
    EXPECT_EQ(json.find("\"length\": 7"), std::string::npos) << json;
    // With --reveal, each of the three commands shows all three passwords.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"show", path, "--reveal"}, {"show", path, "--json", "--reveal"}, {"export", path, "--reveal"}}) {
        const std::string out = Mmscfg(arguments).out;
        for (const char* secret : {"Secret1", "Secret2", "Secret3"})
            EXPECT_NE(out.find(secret), std::string::npos) << arguments[0] << " " << secret;
    }
}

TEST(Presets, AreFoundAppliedAndOverridden)
{
    // The lookup ignores case in both the country code and the provider; PresetText gives the
    // stored spelling.
    const PresetRow* andorra = FindPreset("ad/ANDORRA telecom (mobiland)");
    ASSERT_NE(andorra, nullptr);
    EXPECT_EQ(PresetText(andorra->provider), "Andorra Telecom (Mobiland)");
    // A partial provider name, or a provider without its country code, finds nothing.
    EXPECT_EQ(FindPreset("AD/Andorra"), nullptr);
    EXPECT_EQ(FindPreset("Andorra Telecom (Mobiland)"), nullptr);

    ScratchFolder folder;
    const std::string settingsPath = folder.PathOf("s.txt");
    const std::string output = folder.PathOf("MMS.CFG");
    // The settings file overrides the preset: port 8081 replaces the preset's port, an entry given
    // empty is stored empty, and send_to comes from the file. mms and cellular are ticked by the
    // preset alone.
    WriteText(settingsPath, "[mms]\nport = 8081\nuser_name =\n[send_to]\nphone1 = 123\n");
    const CommandResult made = Mmscfg({"make", settingsPath, "--preset", "AD/Andorra Telecom (Mobiland)", "-o", output});
    ASSERT_EQ(made.status, kExitOk) << made.err;

    SetupSettings expected;
    expected.m_bModifyMms = expected.m_bModifyCellular = expected.m_bModifySendTo = 1;
    expected.m_strMmsApn = "mms";
    expected.m_strMmsc = "http://mms.ad/mmsc";
    expected.m_strMmsProxy = "192.168.21.50";
    expected.m_strMmsPort = "8081";
    expected.m_strCellApn = "internetand";
    expected.m_strPhone1 = "123";
    EXPECT_EQ(ReadWholeFile(output), ImageBytes(expected));
}

TEST(Presets, RefusedOrUnknownWriteNothing)
{
    ScratchFolder folder;
    const std::string output = folder.PathOf("MMS.CFG");
    // make accepts --preset without a settings file; a preset whose mmsc is 36 bytes is refused
    // before anything is written.
    const CommandResult refused = Mmscfg({"make", "--preset", "IE/Three Ireland", "-o", output});
    EXPECT_EQ(refused.status, kExitFailed);
    EXPECT_NE(refused.err.find("preset \"IE/Three Ireland\" cannot be used: mms.mmsc: 36 bytes, at most 32"),
              std::string::npos)
        << refused.err;
    const CommandResult unknown = Mmscfg({"make", "--preset", "ZZ/Nobody", "-o", output});
    EXPECT_EQ(unknown.status, kExitFailed);
    EXPECT_NE(unknown.err.find("no preset \"ZZ/Nobody\""), std::string::npos);
    EXPECT_FALSE(FileExists(output));
}

// The listing starts with a "carrier presets: " header and credits its data source. Each country
// heads its carriers, and passwords show as (hidden) unless --reveal is given. --find matches
// regardless of case, and refused presets list their reasons joined by "; ".
TEST(Presets, ListingFiltersAndHidesPasswords)
{
    const CommandResult afghanistan = Mmscfg({"presets", "--country", "af"});
    EXPECT_EQ(afghanistan.status, kExitOk);
    EXPECT_EQ(afghanistan.out.rfind("carrier presets: ", 0), 0u);
    EXPECT_NE(afghanistan.out.find("data: mobile-broadband-provider-info"), std::string::npos);
    EXPECT_NE(afghanistan.out.find("\nAfghanistan (AF)\n  AF/AWCC\n    mms:  apn=mms1 mmsc=http://172.17.81.2:8002 "
                                   "proxy=172.17.81.2 port=8002\n    data: apn=internet user_name=awcc password=(hidden)\n"),
              std::string::npos)
        << afghanistan.out;
    EXPECT_EQ(afghanistan.out.find("Andorra"), std::string::npos);
    EXPECT_NE(Mmscfg({"presets", "--country", "AF", "--reveal"}).out.find("password=1111"), std::string::npos);

    const CommandResult three = Mmscfg({"presets", "--find", "THREE IRE"});
    EXPECT_NE(three.out.find("  IE/Three Ireland\n"), std::string::npos) << three.out;
    EXPECT_NE(three.out.find("    refused: mms.mmsc: 36 bytes, at most 32; mms.proxy: not a dotted IPv4 address\n"),
              std::string::npos)
        << three.out;
    // A country with no presets exits with kExitWarnings, not kExitFailed.
    EXPECT_EQ(Mmscfg({"presets", "--country", "zz"}).status, kExitWarnings);
}

TEST(CommandLine, HelpUsageAndMistakes)
{
    // No arguments at all is a failure.
    EXPECT_EQ(Mmscfg({}).status, kExitFailed);
    const CommandResult overview = Mmscfg({"--help"});
    EXPECT_EQ(overview.status, kExitOk);
    for (const char* command : {"show", "check", "make", "export", "presets", "batch"}) {
        EXPECT_NE(overview.out.find(std::string("  ") + command + " "), std::string::npos) << command;
        const CommandResult help = Mmscfg({command, "--help"});
        EXPECT_EQ(help.status, kExitOk) << command;
        EXPECT_EQ(help.out.rfind(std::string("usage: mmscfg ") + command + " ", 0), 0u) << help.out;
    }
    // make's help gives each field's room in bytes; apn(29) is the limit the code page test runs
    // into.
    EXPECT_NE(Mmscfg({"make", "--help"}).out.find("  [mms] apn(29) user_name(19) password(11) mmsc(32) proxy(15) port(4)\n"),
              std::string::npos);

    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } mistakes[] = {
        {{"frobnicate"}, "mmscfg: unknown command frobnicate"},
        {{"show"}, "mmscfg show: too few arguments\nusage: mmscfg show FILE"},
        {{"show", "a", "b"}, "mmscfg show: too many arguments"},
        {{"show", "a", "--colour"}, "mmscfg show: unknown option --colour"},
        {{"make", "s.txt"}, "mmscfg make: -o FILE or --to-card DIR is required"},
        {{"batch", "c.csv"}, "mmscfg batch: -o is required"},
        {{"make", "s.txt", "-o"}, "mmscfg make: -o needs a value"},
        {{"make", "-o", "a", "-o", "b"}, "mmscfg make: -o given twice"},
        {{"make", "-o", "out.cfg"}, "mmscfg make: give a settings file, --preset, or both"},
    };
    for (const auto& mistake : mistakes) {
        const CommandResult result = Mmscfg(mistake.arguments);
        EXPECT_EQ(result.status, kExitFailed) << mistake.message;
        // Each message must begin stderr, since rfind from position 0 only matches a prefix.
        EXPECT_EQ(result.err.rfind(mistake.message, 0), 0u) << result.err;
    }
}

}  // namespace
