// Batches: the CSV reader's quoting, a mixed fleet's cards compared with hand-written
// images and its summary, and rows refused with their line, camera and key before
// anything is written.
#include "BatchPlan.h"
#include "Commands.h"
#include "ExecutablePath.h"
#include "MmscfgTesting.h"
#include "TestFiles.h"
#include "SlotTable.h"
#include "TableFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Cells = std::vector<std::string>;

TEST(ReadCsv, QuotedCellsLineEndsAndBlankLines)
{
    const CsvReading reading = ReadCsv("\xEF\xBB\xBFname,email1\r\n\r\n\"a,b\",\"x\"\"y\"\r\n\"two\r\nlines\",\n\nlast,z");
    ASSERT_EQ(reading.problem, "");
    ASSERT_EQ(reading.rows.size(), 4u);
    EXPECT_EQ(reading.rows[0].cells, (Cells{"name", "email1"}));
    EXPECT_EQ(reading.rows[1].cells, (Cells{"a,b", "x\"y"}));
    EXPECT_EQ(reading.rows[1].line, 3);
    EXPECT_EQ(reading.rows[2].cells, (Cells{"two\r\nlines", ""}));
    EXPECT_EQ(reading.rows[3].cells, (Cells{"last", "z"}));
    EXPECT_EQ(reading.rows[3].line, 7);

    EXPECT_EQ(ReadCsv("name\n\"open").problem, "2: a quoted cell without its closing quote");
}

// The table comes in pieces that may end anywhere, inside a quoted cell, between a
// doubled quote's two halves or a CR and its LF: the rows, their lines and places, and
// the problems are those of the text read whole.
TEST(CsvCursor, ReadsTheSameRowsFromPiecesOfAnySize)
{
    // Each text strains a different seam. The first is the ReadCsv case above. The second ends on
    // a lone CR and holds a cell that is one quote. The third leaves a quote open. The last two
    // put text after a closing quote, directly or after a CR.
    const char* texts[] = {
        "\xEF\xBB\xBFname,email1\r\n\r\n\"a,b\",\"x\"\"y\"\r\n\"two\r\nlines\",\n\nlast,z",
        "name,phone1\r\n\"q\"\r\n\"\"\"\",\"\"\r\nend\r",
        "name\n\"open",
        "name,phone1\n\"ab\"cd,1\n",
        "name,phone1\n\"ab\"\rcd,1\n",
    };
    // Drains the cursor until Next reports no more rows, reusing one CsvRow that each call fills
    // and keeping a copy of it. Only then does it ask for the problem, so the problem is whatever
    // the reading left at its end.
    const auto rowsOf = [](TableText& text, std::string& problem) {
        std::vector<CsvRow> rows;
        CsvCursor cursor(text);
        for (CsvRow row; cursor.Next(row);) rows.push_back(row);
        problem = cursor.Problem();
        return rows;
    };
    // Each C string becomes a std::string that stays alive for the whole reading and for every
    // split reading of it.
    for (const std::string text : texts) {
        TextInMemory whole(text);
        std::string wholeProblem;
        const std::vector<CsvRow> wholeRows = rowsOf(whole, wholeProblem);
        // Small, mostly prime piece sizes make the piece ends fall in many different places
        // relative to quotes, CRs and LFs.
        for (const std::size_t pieceSize : {3, 4, 5, 7, 11}) {
            TextInMemory pieces(text, pieceSize);
            std::string problem;
            const std::vector<CsvRow> rows = rowsOf(pieces, problem);
            EXPECT_EQ(problem, wholeProblem) << text << " in pieces of " << pieceSize;
            ASSERT_EQ(rows.size(), wholeRows.size()) << text << " in pieces of " << pieceSize;
            for (std::size_t index = 0; index < rows.size(); ++index) {
                EXPECT_EQ(rows[index].cells, wholeRows[index].cells) << text << " row " << index;
                EXPECT_EQ(rows[index].line, wholeRows[index].line) << text << " row " << index;
                // Each row's byte offset must match as well, not only its cells and its line.
                EXPECT_EQ(rows[index].offset, wholeRows[index].offset) << text << " row " << index;
            }
        }
    }
}

// A text whose reading fails after `cut` bytes, as a table file that changed does.
class CutText final : public TableText {
public:
    // Keeps only the first cut bytes. The text counts as cut short only when the cut falls before
    // its end, so a cut at the end behaves like the whole text.
    CutText(std::string_view text, std::size_t cut) : m_kept(text.substr(0, cut)), m_cutShort(cut < text.size()) {}
    std::string_view Next() override
    {
        // The failure shows only once the kept bytes run out, as an empty piece from a text that
        // was cut short. A non-empty piece clears it again, so Failed reflects the latest call of
        // Next.
        const std::string_view piece = m_kept.Next();
        m_failed = piece.empty() && m_cutShort;
        return piece;
    }
    // Seeking passes through to the kept bytes and leaves m_failed as it was until the next call
    // of Next.
    void Seek(std::size_t offset) override { m_kept.Seek(offset); }
    bool Failed() const override { return m_failed; }

private:
    TextInMemory m_kept;
    bool m_cutShort;
    bool m_failed = false;
};

// Wherever reading fails, the cameras given are those of whole rows, as the text has
// them, and the plan says the text was not read.
TEST(PlanBatch, NeverGivesARowThatReadingCutShort)
{
    // Three camera rows with quoted cells, a quoted header cell, an empty last cell and a CR LF
    // ending, so that the cuts land in every kind of place.
    const std::string text = "name,phone1,\"email1\"\n\"cam-1\",0861234567,a@b.ie\ncam-2,\"0861\",\r\ncam-3,0877654321,\n";
    // Records each camera given to the visitor as its name, phone and email joined by spaces, and
    // hands the plan back through the reference.
    const auto visited = [](TableText& source, BatchPlan& plan) {
        std::vector<std::string> cameras;
        plan = PlanBatch(source, "t.csv", BatchBase{}, [&](BatchCamera& camera) {
            cameras.push_back(camera.name + " " + camera.settings.m_strPhone1 + " " + camera.settings.m_strEmail1);
            return true;
        });
        return cameras;
    };
    TextInMemory whole(text);
    BatchPlan wholePlan;
    const std::vector<std::string> all = visited(whole, wholePlan);
    // The whole text gives all three cameras, which the cut readings are compared against.
    ASSERT_EQ(all.size(), 3u);
    // Every cut here falls before the end of the text, so each CutText fails and each plan must be
    // marked unread. The cameras given must be a prefix, in order, of the three from the whole
    // reading.
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
        CutText source(text, cut);
        BatchPlan plan;
        const std::vector<std::string> cameras = visited(source, plan);
        EXPECT_TRUE(plan.unread) << cut;
        ASSERT_LE(cameras.size(), all.size()) << cut;
        EXPECT_TRUE(std::equal(cameras.begin(), cameras.end(), all.begin())) << cut;
        // A fresh CutText is needed because the first one was read to its end. The plan made
        // without a visitor must be marked unread too.
        CutText checked(text, cut);
        EXPECT_TRUE(PlanBatch(checked, "t.csv", BatchBase{}).unread) << cut;
    }
}

TEST(FolderNameProblem, RefusesNamesThatAreNoPlainFolder)
{
    // Names that only contain a reserved word, such as console or LPT10, are accepted, and so are
    // names with a dot inside them or in front.
    for (const char* name : {"cam-1", "North Gate", "caf\xC3\xA9", "a.b", ".hidden", "console", "LPT10"})
        EXPECT_EQ(FolderNameProblem(name), "") << name;
    // The case with an embedded NUL needs the explicit length 8, or the std::string would stop at
    // the NUL.
    const struct {
        std::string name;
        const char* problem;
    } refused[] = {
        {"", "the name is empty"},
        {".", "the name . or .. is no folder of its own"},
        {"..", "the name . or .. is no folder of its own"},
        {"../up", "the name holds a path separator"},
        {"a\\b", "the name holds a path separator"},
        {"tab\there", "the name holds a control character"},
        {std::string("nul\0byte", 8), "the name holds a control character"},
        {"what?", "the name holds a character that Windows refuses"},
        {"C:cam", "the name holds a character that Windows refuses"},
        {"cam.", "the name ends in a dot or a space"},
        {"cam ", "the name ends in a dot or a space"},
        {"CON", "the name is a device name reserved by Windows"},
        {"nul.txt", "the name is a device name reserved by Windows"},
        {"com7", "the name is a device name reserved by Windows"},
        {"Lpt1.log", "the name is a device name reserved by Windows"},
        {"COM0", "the name is a device name reserved by Windows"},
        {"CONIN$", "the name is a device name reserved by Windows"},
        {"lpt\xC2\xB9", "the name is a device name reserved by Windows"},
        {"CAMERAS.CSV", "the name is that of the batch's summary file"},
        {"caf\xE9", "the name holds bytes that are no UTF-8 text"},
        {"cam\xE2\x80\xAE", "the name holds a character that shows nothing"},
        {std::string(256, 'n'), "the name is longer than 255 bytes"},
    };
    // Only the start of each message is compared (rfind at position 0), so a message may carry
    // details after the expected words.
    for (const auto& testCase : refused)
        EXPECT_EQ(FolderNameProblem(testCase.name).rfind(testCase.problem, 0), 0u) << testCase.name;
}

class BatchTest : public ::testing::Test {
protected:
    // Each test gets a fresh scratch folder. The default base switches cellular data off and gives
    // the MMS section an APN and a port. The output folder is not created here, so a test can
    // check that a refused batch never makes it.
    void SetUp() override
    {
        m_base = m_folder.PathOf("base.txt");
        m_csv = m_folder.PathOf("cams.csv");
        m_output = m_folder.PathOf("out");
        WriteText(m_base, "cellular_data = off\n[mms]\napn = cmnet\nport = 80\n");
    }

    // Writes the table, then runs the batch command with the fixture's base and output folder. A
    // test that needs other options calls Mmscfg itself.
    CommandResult RunBatch(const std::string& csv)
    {
        WriteText(m_csv, csv);
        return Mmscfg({"batch", m_csv, "--base", m_base, "-o", m_output});
    }

    // A camera's card goes into a folder named after the camera inside the output folder, under
    // the name MMS.CFG.
    std::string CameraFile(const std::string& name) const
    {
        return m_output + kPathSeparator + name + kPathSeparator + "MMS.CFG";
    }

    ScratchFolder m_folder;
    std::string m_base;
    std::string m_csv;
    std::string m_output;
};

// One value as the layout places it: its row of kHandDirectory and its text.
struct HandValue {
    // An index into kHandDirectory, which gives this value's entry offset and slot offset.
    std::size_t row;
    std::string_view text;
};

// Builds the expected card by hand. FileImage first sets the bytes at offsets 0 and 3, the latter
// to flags. Then, for each value, an entry pointing at its slot with the text's length goes to the
// entry offset, and the text itself goes to the slot. Rows not listed keep what FileImage left
// there.
Bytes HandImage(std::uint8_t flags, std::initializer_list<HandValue> values)
{
    Bytes image = FileImage({{0, Hex("4D 4D 53")}, {3, {flags}}});
    for (const HandValue& value : values) {
        const HandEntry& place = kHandDirectory.at(value.row);
        // The length is cast to one byte, so every text given here must be shorter than 256 bytes.
        const Bytes entry = EntryBytes(place.slot, static_cast<std::uint8_t>(value.text.size()));
        std::copy(entry.begin(), entry.end(), image.begin() + place.entry);
        std::copy(value.text.begin(), value.text.end(), image.begin() + place.slot);
    }
    return image;
}

// A fleet on two carriers: --preset for most cameras, a row's own preset for one, cells
// named with and without their section, empty cells keeping what came before.
TEST_F(BatchTest, MixedFleetWritesEachCardAndItsSummary)
{
    // Replaces the fixture's base. Its port 9999 never shows in a card, because the preset's port,
    // or south's own cell, takes its place. Its send_to phone and email show wherever a row leaves
    // that cell empty.
    WriteText(m_base, "cellular_data = off\n[mms]\nport = 9999\n[send_to]\nphone1 = 0870000000\nemail1 = office@farm.ie\n");
    // Header cells come qualified (mms.port), bare (lat_degree) and in another case (Phone1).
    // North sets only a phone. South names its own preset and turns cellular data on. East gives a
    // user name and two GPS cells.
    WriteText(m_csv, "name,preset,mms.port,cellular.user_name,Phone1,send_to.email1,email.smtp_server,gps.lat_side,"
                     "lat_degree,cellular_data\r\n"
                     "north,,,,0861234567,,,,,\r\n"
                     "south,IE/O2,8081,,,a@b.ie,smtp.o2.ie,,,on\r\n"
                     "east,,,data,,,,S,45,\r\n");
    // The --preset applies to every row whose preset cell is empty. South's IE/O2 replaces it for
    // that row alone.
    const CommandResult result =
        Mmscfg({"batch", m_csv, "--base", m_base, "--preset", "AD/Andorra Telecom (Mobiland)", "-o", m_output});
    ASSERT_EQ(result.status, kExitOk) << result.err;
    const std::string summaryPath = m_output + kPathSeparator + "cameras.csv";
    EXPECT_EQ(result.out, "batch: 3 cameras written to " + m_output + ", listed in " + summaryPath + "\n");

    // The rows of kHandDirectory: 0-5 mms, 6-8 cellular, 9-12 email, 13-20 gps, 21-24
    // send_to, 25 cellular data ("0" on, "1" off).
    const Bytes north = HandImage(0x13, {{0, "mms"}, {1, ""}, {2, ""}, {3, "http://mms.ad/mmsc"}, {4, "192.168.21.50"},
                                         {5, "8080"}, {6, "internetand"}, {7, ""}, {8, ""}, {21, "0861234567"},
                                         {22, ""}, {23, "office@farm.ie"}, {24, ""}, {25, "1"}});
    // South gets IE/O2's values with port 8081 from its cell, the SMTP server that fills the email
    // rows, the base's phone, its own email, and "0" from its on cell.
    const Bytes south = HandImage(0x17, {{0, "internet"}, {1, ""}, {2, ""}, {3, "http://mmsc.mms.o2.ie:8002"},
                                         {4, "62.40.32.40"}, {5, "8081"}, {6, "open.internet"}, {7, "gprs"},
                                         {8, "gprs"}, {9, "smtp.o2.ie"}, {10, ""}, {11, ""}, {12, ""},
                                         {21, "0870000000"}, {22, ""}, {23, "a@b.ie"}, {24, ""}, {25, "0"}});
    // East gets the Andorra preset again, with its user name in row 7. Its two GPS cells switch
    // the section on, so all of rows 13 to 20 are written.
    const Bytes east = HandImage(0x1B, {{0, "mms"}, {1, ""}, {2, ""}, {3, "http://mms.ad/mmsc"}, {4, "192.168.21.50"},
                                        {5, "8080"}, {6, "internetand"}, {7, "data"}, {8, ""}, {13, "0"}, {14, ""},
                                        {15, ""}, {16, ""}, {17, "1"}, {18, "45"}, {19, ""}, {20, ""},
                                        {21, "0870000000"}, {22, ""}, {23, "office@farm.ie"}, {24, ""}, {25, "1"}});
    EXPECT_EQ(ReadWholeFile(CameraFile("north")), north);
    EXPECT_EQ(ReadWholeFile(CameraFile("south")), south);
    EXPECT_EQ(ReadWholeFile(CameraFile("east")), east);

    const std::string folder = m_output + kPathSeparator;
    // The summary lists the cameras in table order, each with its folder, the sections switched on
    // in its card and its carrier. Every line ends in CR LF.
    EXPECT_EQ(ReadText(summaryPath), "camera,folder,sections,carrier,warnings\r\n"
                                     "north," + folder + "north,mms cellular send_to,AD/Andorra Telecom (Mobiland),\r\n"
                                     "south," + folder + "south,mms cellular email send_to,IE/O2,\r\n"
                                     "east," + folder + "east,mms cellular gps send_to,AD/Andorra Telecom (Mobiland),\r\n");
}

// A spreadsheet shows each cell as text: those it would take for a formula get the usual
// apostrophe before them, inside the quotes when the cell needs quoting anyway.
TEST(BatchSummaryRow, KeepsFormulasOutOfTheSpreadsheet)
{
    // A leading =, +, -, @, tab or CR marks a formula; an = or - later in the cell does not. A
    // cell that also needs quoting, because of a quote or a CR, keeps the apostrophe inside the
    // quotes.
    const struct {
        const char* name;
        const char* cell;
    } cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+1", "'+1"}, {"-2", "'-2"}, {"@SUM(A1)", "'@SUM(A1)"}, {"\tx", "'\tx"}, {"\rx", "\"'\rx\""},
        {"a=b", "a=b"}, {"north-1", "north-1"},
    };
    for (const auto& testCase : cases) {
        const BatchCamera camera{2, testCase.name, {}, testCase.name};
        EXPECT_EQ(BatchSummaryRow(camera, "f", {}), std::string(testCase.cell) + ",f,," + testCase.cell + ",\r\n")
            << testCase.name;
    }
    // The folder and the warnings are guarded like the name, so -o/x and =1 both get the
    // apostrophe.
    EXPECT_EQ(BatchSummaryRow({2, "x", {}, ""}, "-o/x", {"=1"}), "x,'-o/x,,,'=1\r\n");
}

TEST(BatchSummaryRow, QuotesWhatCsvWouldMisreadAndJoinsWarnings)
{
    // A comma in the name and folder, quotes in the carrier and a newline in a warning each force
    // quoting. Quotes inside are doubled, and the warnings are joined by a semicolon and a space.
    BatchCamera camera{7, "gate, north", {}, "XX/Say \"Hi\""};
    camera.settings.m_bModifyGps = 1;
    EXPECT_EQ(BatchSummaryRow(camera, "cards/gate, north", {"mms.port: odd", "a second\nline"}),
              "\"gate, north\",\"cards/gate, north\",gps,\"XX/Say \"\"Hi\"\"\",\"mms.port: odd; a second\nline\"\r\n");
    // With GPS off, no section is on, so the sections cell is empty.
    camera.settings.m_bModifyGps = 0;
    EXPECT_EQ(BatchSummaryRow(camera, "f", {}), "\"gate, north\",f,,\"XX/Say \"\"Hi\"\"\",\r\n");
}

// The table may be far larger than a settings file, up to its own limit.
TEST_F(BatchTest, ReadsLargeTablesUpToTheirLimit)
{
    // 2 << 20 is 2,097,152 bytes in one cell. The table is read whole, and the row is refused by
    // the email field's own limit of 39, not by a limit on the file's size.
    const CommandResult large = RunBatch("name,email1\ncam," + std::string(2 << 20, 'x') + "\n");
    EXPECT_EQ(large.err.rfind(m_csv + ":2: camera \"cam\": send_to.email1: 2097152 bytes, at most 39\n", 0), 0u)
        << large.err.substr(0, 200);

    // Grows the file to 67,108,865 bytes, one over the table's 64 MiB limit. The command is
    // refused by the size alone, and no output folder appears.
    std::filesystem::resize_file(m_csv, (std::size_t{64} << 20) + 1);
    const CommandResult tooLarge = Mmscfg({"batch", m_csv, "-o", m_output});
    EXPECT_EQ(tooLarge.status, kExitFailed);
    EXPECT_EQ(tooLarge.err, "mmscfg: " + m_csv + ": 67108865 bytes, too large for this kind of file (at most 67108864)\n");
    EXPECT_FALSE(FileExists(m_output));
}

TEST_F(BatchTest, RefusesBadRowsAndWritesNothing)
{
    const struct {
        const char* csv;
        const char* problem;  // after the CSV's path
    } cases[] = {
        {"name,phone1\n../up,1\nok,2\n", ":2: camera \"../up\": the name holds a path separator"},
        {"name,phone1\n..,1\n", ":2: camera \"..\": the name . or .. is no folder of its own"},
        {"name,phone1\n,1\n", ":2: camera \"\": the name is empty"},
        {"name,phone1\nAUX,1\n", ":2: camera \"AUX\": the name is a device name reserved by Windows"},
        {"name,phone1\n\"a\x01z\",1\n", ":2: camera \"a\\x01z\": the name holds a control character"},
        {"name,phone1\nCam,1\ncam,2\n", ":3: camera \"cam\": the same folder as the camera on line 2"},
        {"name,phone1\nok,+49\n", ":2: camera \"ok\": send_to.phone1: digits only (0 to 9)"},
        {"name,lat_degree\nok,90\n", ":2: camera \"ok\": gps.lat_degree: Can't greater than 90"},
        {"name,lon_side\nok,X\n", ":2: camera \"ok\": gps.lon_side: expected E, W or none"},
        {"name,email2\nok,1234567890123456789012345678901234567890\n",
         ":2: camera \"ok\": send_to.email2: 40 bytes, at most 39"},
        {"name,phone1\nok,1,2\n", ":2: camera \"ok\": 3 cells, the header has 2"},
        {"name,apn\nok,x\n", ":1: unknown column \"apn\"; the columns are name, preset, mms.apn,"},
        {"name,mms.port\nok,123456\n", ":2: camera \"ok\": mms.port: 6 bytes, at most 4"},
        {"name,cellular_data\nok,maybe\n", ":2: camera \"ok\": cellular_data: expected on, off or none"},
        {"name,preset\nok,ZZ/Nobody\n", ":2: camera \"ok\": preset: no preset \"ZZ/Nobody\""},
        {"name,preset\nok,IE/Three Ireland\n",
         ":2: camera \"ok\": preset: preset \"IE/Three Ireland\" cannot be used: mms.mmsc: 36 bytes"},
        {"name,phone1,send_to.phone1\nok,1,2\n", ":1: column send_to.phone1 given twice (as phone1)"},
        {"name,preset,Preset\nok,,\n", ":1: column preset given twice"},
        {"name,phone1\nCameras.CSV,1\n", ":2: camera \"Cameras.CSV\": the name is that of the batch's summary file"},
        {"phone1\n1\n", ":1: no name column"},
        {"name,phone1,PHONE1\nok,1,2\n", ":1: column phone1 given twice"},
        {"name,phone1\n", ": no camera rows below the header"},
        {"name,phone1\n\"ok,1\n", ":2: a quoted cell without its closing quote"},
        {"name,phone1\n\"ab\"cd,1\n", ":2: text after the closing quote of a quoted cell"},
#ifndef _WIN32
        // Names in UTF-8: mmscfg.exe reads a table's names in the ANSI code page, and
        // batch-folders-test.sh gives it a case pair in code page 1252 under Wine.
        {"name,phone1\ncaf\xC3\xA9,1\nCAF\xC3\x89,2\n", ":3: camera \"CAF\\xC3\\x89\": the same folder as the camera on line 2"},
        {"name,phone1\ncafe\xCC\x81,1\ncaf\xC3\xA9,2\n", ":3: camera \"caf\\xC3\\xA9\": the same folder as the camera on line 2"},
        {"name,phone1\nCOM\xC2\xB9,1\n", ":2: camera \"COM\\xC2\\xB9\": the name is a device name reserved by Windows"},
        {"name,phone1\nx\xE2\x80\xAEgpj,1\n", ":2: camera \"x\\xE2\\x80\\xAEgpj\": the name holds a character that shows nothing"},
#endif
        {"name,phone1\nok,1\nCONIN$,2\n", ":3: camera \"CONIN$\": the name is a device name reserved by Windows"},
        {"name,phone1\ncameras.csv.partial,1\n", ":2: camera \"cameras.csv.partial\": the name is that of the batch's summary file"},
        {"name,\x1B]0;OWNED\x07\nok,1\n", ":1: unknown column \"\\x1B]0;owned\\x07\""},
        {"name,preset\nok,\x1B]0;OWNED\x07\n", ":2: camera \"ok\": preset: no preset \"\\x1B]0;OWNED\\x07\""},
    };
    // Column names are compared without case (Preset, PHONE1), and so are camera folders (Cam,
    // cam). phone1 and send_to.phone1 count as one column, but a bare apn is unknown. Control
    // bytes are shown escaped, an unknown column is shown in lower case, and a preset value keeps
    // its own case.
    for (const auto& testCase : cases) {
        const CommandResult result = RunBatch(testCase.csv);
        EXPECT_EQ(result.status, kExitFailed) << testCase.csv;
        // A match at position 0 checks only the start of the error, so further problems and the
        // closing line may follow.
        EXPECT_EQ(result.err.rfind(m_csv + testCase.problem, 0), 0u) << result.err;
        EXPECT_NE(result.err.find("batch: nothing written"), std::string::npos) << result.err;
        EXPECT_FALSE(FileExists(m_output)) << testCase.csv;
    }
}

// Rows that share a folder are told in the table's order among the other problems, each
// naming the first row of its folder.
TEST_F(BatchTest, TellsRowsThatShareAFolderInTheTablesOrder)
{
    const CommandResult result = RunBatch("name,phone1\ncam,1\nCAM,x\nother,2\nbad/x,3\nCam,4\nOTHER,5\nlast,6\n");
    EXPECT_EQ(result.status, kExitFailed);
    EXPECT_EQ(result.err, m_csv + ":3: camera \"CAM\": send_to.phone1: digits only (0 to 9)\n" + m_csv +
                              ":3: camera \"CAM\": the same folder as the camera on line 2\n" + m_csv +
                              ":5: camera \"bad/x\": the name holds a path separator\n" + m_csv +
                              ":6: camera \"Cam\": the same folder as the camera on line 2\n" + m_csv +
                              ":7: camera \"OTHER\": the same folder as the camera on line 4\n"
                              "batch: nothing written: 4 of 7 rows refused\n");
    EXPECT_FALSE(FileExists(m_output));
}

TEST_F(BatchTest, ReportsEveryRefusedRow)
{
    // The row named fine plans well, but one refused row is enough for nothing to be written. The
    // count sets the refused rows against all camera rows.
    const CommandResult result = RunBatch("name,phone1\nCON,1\nfine,2\nbad,x\n");
    EXPECT_EQ(result.status, kExitFailed);
    EXPECT_EQ(result.err, m_csv + ":2: camera \"CON\": the name is a device name reserved by Windows\n" + m_csv +
                              ":4: camera \"bad\": send_to.phone1: digits only (0 to 9)\n"
                              "batch: nothing written: 2 of 3 rows refused\n");
    EXPECT_FALSE(FileExists(m_output));
}

// However many rows or columns are refused, the first problems are told, then a count:
// the output and the memory stay small.
TEST_F(BatchTest, TellsTheFirstProblemsThenCountsTheRest)
{
    // 20,000 unknown columns. The error stays under 40,000 bytes: it tells x0 to x19, the first
    // 20, then 19,980 more in one line. The single row has 20,001 cells, as many as the header, so
    // its cell count raises no problem of its own.
    std::string header = "name";
    for (int index = 0; index < 20000; ++index) header += ",x" + std::to_string(index);
    const CommandResult columns = RunBatch(header + "\nok" + std::string(20000, ',') + "\n");
    EXPECT_EQ(columns.status, kExitFailed);
    EXPECT_LT(columns.err.size(), 40000u);
    EXPECT_NE(columns.err.find(m_csv + ":1: unknown column \"x19\";"), std::string::npos);
    EXPECT_EQ(columns.err.find("\"x20\""), std::string::npos);
    EXPECT_NE(columns.err.find(m_csv + ": and 19980 more problems\n"), std::string::npos) << columns.err.substr(columns.err.size() - 300);

    std::string rows = "name,phone1\n";
    // 30,000 rows named CON. Twenty are told, the other 29,980 become a count, and the last line
    // still counts all 30,000 refusals.
    for (int index = 0; index < 30000; ++index) rows += "CON,1\n";
    const CommandResult refused = RunBatch(rows);
    EXPECT_EQ(refused.status, kExitFailed);
    EXPECT_LT(refused.err.size(), 4000u);
    EXPECT_NE(refused.err.find(m_csv + ": and 29980 more problems\nbatch: nothing written: 30000 of 30000 rows refused\n"),
              std::string::npos)
        << refused.err;
}

// Reading the header is linear in its columns: 40 times the columns take well under 40
// squared times as long. The ratio is measured, not a time, so a slow machine passes too.
TEST(PlanBatch, ReadsAWideHeaderInLinearTime)
{
    // Times one planning of a header name,c0,c1,... with the given number of columns. Every c
    // column is unknown, so the plan always has problems.
    const auto secondsFor = [](int columns) {
        std::string csv = "name";
        for (int index = 0; index < columns; ++index) csv += ",c" + std::to_string(index);
        csv += "\n";
        const auto start = std::chrono::steady_clock::now();
        const BatchPlan plan = PlanBatch(csv, "wide.csv", BatchBase{});
        EXPECT_FALSE(plan.problems.empty());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Both times start far above any real one, so the first round sets the minimum.
    double narrow = 1e9;
    double wide = 1e9;
    // The fastest of three rounds for each width keeps one slow run from deciding the ratio.
    for (int round = 0; round < 3; ++round) {
        narrow = std::min(narrow, secondsFor(1000));
        wide = std::min(wide, secondsFor(40000));
    }
    // Linear work gives about 40; the quadratic reading gave some 1,600 and more.
    EXPECT_LT(wide / narrow, 200.0) << "1,000 columns " << narrow << " s, 40,000 columns " << wide << " s";
}

// The table file is read again after its check: bytes changed, added or cut since the
// first reading are found before any row is taken from them, also when reading starts
// again from a row (which checks only what it reads). On Windows nobody may write the
// table while it is read.
TEST(TableFile, RefusesATableThatChangedAfterItsFirstReading)
{
    ScratchFolder folder;
    const std::string path = folder.PathOf("fleet.csv");
    // Five blocks of 4 KiB exactly, so that the end falls where a read of whole blocks ends.
    std::string text = "name,phone1\n";
    // Adds cam-N rows with a phone until the text reaches 20,000 bytes. The last row then pads
    // with digits to exactly 20,480 bytes: the five bytes of "last,", the filler and the LF
    // account for the six subtracted.
    for (int index = 0; text.size() < 20000; ++index) text += "cam-" + std::to_string(index) + ",0861234567\n";
    text += "last," + std::string(20480 - text.size() - 6, '1') + "\n";
    const auto readFrom = [](mmscfg::TableFile& table, std::size_t offset) {
        std::string read;
        table.Seek(offset);
        for (std::string_view piece; !(piece = table.Next()).empty();) read += piece;
        return read;
    };
    // The same length as the text, with byte 9000, in the third block, changed.
    const std::string changedByte = text.substr(0, 9000) + "X" + text.substr(9001);
    const struct {
        const char* change;
        std::size_t offset;  // where the second reading starts
        std::string text;
        bool found;
    } cases[] = {
        {"none", 0, text, false},
        {"none, read from a row", 10012, text, false},
        {"a byte in the middle", 0, changedByte, true},
        {"a byte in the middle, read from a row before it", 4100, changedByte, true},
        {"a byte in the middle, read from a row in its block", 9000, changedByte, true},
        {"a byte before the row read from, never read again", 10012, "nAme" + text.substr(4), false},
        {"bytes added", 0, text + "cam-x,1\n", true},
        {"bytes added past a piece", 0, text + std::string(70000, '\n'), true},
        {"bytes cut", 0, text.substr(0, 12001), true},
        {"bytes cut at a block's end", 12288, text.substr(0, 12288), true},
    };
    // Each case starts from the original file, opened with a 1 MiB limit and read once in full.
    // That first reading must succeed before the change is made.
    for (const auto& testCase : cases) {
        WriteText(path, text);
        std::ostringstream out;
        std::ostringstream err;
        mmscfg::Io io{out, err, std::nullopt};
        mmscfg::TableFile table;
        ASSERT_TRUE(table.Open(path, std::size_t{1} << 20, io)) << err.str();
        ASSERT_EQ(readFrom(table, 0), text);
        ASSERT_FALSE(table.Failed());
        std::ofstream writer;
        // The file is opened for truncation only in the cases that change it. On Windows that open
        // must fail while the table is held, and the second reading then sees the original bytes.
        if (testCase.text != text) writer.open(path, std::ios::binary | std::ios::trunc);
#ifdef _WIN32
        EXPECT_FALSE(writer.is_open()) << testCase.change;
        EXPECT_EQ(readFrom(table, testCase.offset), text.substr(testCase.offset)) << testCase.change;
        EXPECT_FALSE(table.Failed()) << testCase.change;
#else
        writer << testCase.text;
        writer.close();
        // The second reading starts at the case's offset. A change that is found must set Failed;
        // when no change is found, the bytes read must equal the original from that offset.
        const std::string read = readFrom(table, testCase.offset);
        EXPECT_EQ(table.Failed(), testCase.found) << testCase.change;
        if (!testCase.found) {
            EXPECT_EQ(read, text.substr(testCase.offset)) << testCase.change;
        }
        // TellFailure writes the changed-table message only after a failed reading, so the cases
        // without a change leave err empty.
        table.TellFailure(io);
        EXPECT_EQ(err.str(), testCase.found ? "mmscfg: " + path + " changed while the batch was reading it; no card "
                                              "is made from the changed table\n"
                                            : "")
            << testCase.change;
#endif
    }
}

#ifndef _WIN32
// Links planted in the output folder lead outside it: one where a card goes is replaced
// by the card, never written through; one where the summary or a camera's folder goes
// is refused, naming it, before anything is written. Cards are their owner's only.
TEST_F(BatchTest, NeverWritesThroughAPlantedLink)
{
    const std::string victim = m_folder.PathOf("victim");
    MakeFolder(victim);
    WriteText(victim + "/p.txt", "x\n");
    MakeFolder(m_output);
    MakeFolder(m_output + "/cam1");
    // The victim folder sits beside the output folder, and the relative link at out/cam1/MMS.CFG
    // climbs two levels to reach victim/p.txt.
    std::filesystem::create_symlink("../../victim/p.txt", m_output + "/cam1/MMS.CFG");
    const CommandResult card = RunBatch("name,phone1\ncam1,111\n");
    EXPECT_EQ(card.status, kExitOk) << card.err;
    // The card replaced the link. The victim keeps its content, and a real file of the image's
    // size, with owner read and write only, now has the card's name.
    EXPECT_EQ(ReadText(victim + "/p.txt"), "x\n");
    EXPECT_FALSE(std::filesystem::is_symlink(CameraFile("cam1")));
    EXPECT_EQ(ReadWholeFile(CameraFile("cam1")).size(), kImageSize);
    EXPECT_EQ(std::filesystem::status(CameraFile("cam1")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The output also tells that cam1's folder was there before the run and that its card was
    // replaced.
    EXPECT_NE(card.out.find("1 camera folder was there before this run; the MMS.CFG in each was replaced:\n  " +
                            m_output + "/cam1\n"),
              std::string::npos)
        << card.out;

    // The first run left a real cameras.csv, which is now swapped for a link so that only the
    // summary is planted. cam3 must not be made, though it is new.
    std::filesystem::remove(m_output + "/cameras.csv");
    std::filesystem::create_symlink("../victim/q.txt", m_output + "/cameras.csv");
    const CommandResult summary = RunBatch("name,phone1\ncam1,111\ncam3,333\n");
    EXPECT_EQ(summary.status, kExitFailed);
    EXPECT_EQ(summary.err, "mmscfg: " + m_output + "/cameras.csv is a symbolic link, not a file\nbatch: nothing written\n");
    EXPECT_FALSE(FileExists(victim + "/q.txt"));
    EXPECT_FALSE(FileExists(m_output + "/cam3"));

    std::filesystem::remove(m_output + "/cameras.csv");
    // cam2 becomes a directory link and cam3 a plain file. Both are told, each naming its path,
    // and neither gets a card.
    std::filesystem::create_directory_symlink("../victim", m_output + "/cam2");
    WriteText(m_output + "/cam3", "a file");
    const CommandResult folder = RunBatch("name,phone1\ncam1,111\ncam2,222\ncam3,333\n");
    EXPECT_EQ(folder.status, kExitFailed);
    EXPECT_EQ(folder.err, "mmscfg: " + m_output + "/cam2 is a symbolic link, not a folder\nmmscfg: " + m_output +
                              "/cam3 is a file, not a folder\nbatch: nothing written\n");
    EXPECT_FALSE(FileExists(victim + "/MMS.CFG"));
}
#endif

// On a full medium the batch stops with the cause, and leaves neither a cut card nor a
// cut summary: a card appears whole under its name or not at all.
TEST_F(BatchTest, FullMediumLeavesNoCutCardOrSummary)
{
    // PreparedFolder gives an empty path when no full medium was prepared under that name, and the
    // test is then skipped.
    const std::string medium = PreparedFolder("PELLROW_FULL_DIR");
    if (medium.empty()) GTEST_SKIP() << "the test run prepared no full medium";
    const std::string output = medium + kPathSeparator + "cards";
    WriteText(m_csv, "name,phone1\ncam1,111\ncam2,222\n");
    const CommandResult result = Mmscfg({"batch", m_csv, "-o", output});
    EXPECT_EQ(result.status, kExitFailed);
    const std::string card = output + kPathSeparator + "cam1" + kPathSeparator + "MMS.CFG";
    // The first card already fails, so the batch counts no camera as written.
    EXPECT_NE(result.err.find("mmscfg: writing " + card + " failed: disk full (cause 13,"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("batch: stopped after 0 of 2 cameras\n"), std::string::npos) << result.err;
    // Only folders may remain under the output: no card, whole or cut, and no summary.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(output))
        EXPECT_TRUE(entry.is_directory()) << entry.path();
    // Removes everything the batch made on the shared medium.
    std::filesystem::remove_all(output);
}

TEST_F(BatchTest, RefusesABadBase)
{
    WriteText(m_base, "[mms]\nport = 123456\n");
    const CommandResult result = RunBatch("name\nok\n");
    EXPECT_EQ(result.status, kExitFailed);
    EXPECT_EQ(result.err.rfind(m_base + ":2: mms.port: 6 bytes, at most 4\n", 0), 0u) << result.err;
    EXPECT_FALSE(FileExists(m_output));
}

}  // namespace
