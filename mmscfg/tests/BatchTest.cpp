// Batches: the CSV reader's quoting, one MMS.CFG per camera over the base settings, and
// rows refused with their line and camera before anything is written.
#include "Batch.h"
#include "Commands.h"
#include "ExecutablePath.h"
#include "MmscfgTesting.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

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

TEST(FolderNameProblem, RefusesNamesThatAreNoPlainFolder)
{
    // Accepted although they look close to refused names: COM0, LPT10 and console are not treated
    // as device names, a dot inside or leading a name is kept, and so is a non-ASCII byte.
    for (const char* name : {"cam-1", "North Gate", "caf\xE9", "a.b", ".hidden", "COM0", "console", "LPT10"})
        EXPECT_EQ(FolderNameProblem(name), "") << name;
    // Device names are refused in any letter case and also with an extension (nul.txt, Lpt1.log).
    // The NUL case is built with its length so the zero byte survives in the std::string.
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
        {std::string(256, 'n'), "the name is longer than 255 bytes"},
    };
    // rfind at position 0 returns 0 only when the problem is a prefix of the message, so any text
    // after the reason is not checked.
    for (const auto& testCase : refused)
        EXPECT_EQ(FolderNameProblem(testCase.name).rfind(testCase.problem, 0), 0u) << testCase.name;
}

class BatchTest : public ::testing::Test {
protected:
    // Each test starts from a fresh base file. The output folder is left uncreated, so a refused
    // batch can be seen to have made none.
    void SetUp() override
    {
        m_base = m_folder.PathOf("base.txt");
        m_csv = m_folder.PathOf("cams.csv");
        m_output = m_folder.PathOf("out");
        WriteText(m_base, "cellular_data = off\n[mms]\napn = cmnet\nport = 80\n");
    }

    CommandResult RunBatch(const std::string& csv)
    {
        WriteText(m_csv, csv);
        // The command runs in the test's own process through Mmscfg, so its output and error text
        // come back as strings.
        return Mmscfg({"batch", m_csv, "--base", m_base, "-o", m_output});
    }

    std::string CameraFile(const std::string& name) const
    {
        // Expected layout: one folder per camera name under the output folder, each holding
        // MMS.CFG.
        return m_output + kPathSeparator + name + kPathSeparator + "MMS.CFG";
    }

    ScratchFolder m_folder;
    std::string m_base;
    std::string m_csv;
    std::string m_output;
};

TEST_F(BatchTest, WritesOneFilePerCameraOverTheBase)
{
    // Header names are matched regardless of case, the quoted email keeps its CRLF, and yard's
    // empty cells take nothing from the row.
    const CommandResult result = RunBatch("Name,PHONE1,email1,lat_side,lat_degree\r\n"
                                          "gate,0171234,\"a@b.c\r\nd@e.f\",S,45\r\n"
                                          "yard,,,N,\r\n");
    ASSERT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(result.out, "batch: 2 cameras written to " + m_output + "\n");

    // The expected base sets the send_to and gps modify flags although the base file has neither
    // section. Yard, whose cells are all empty, must still equal it byte for byte; cellular_data =
    // off is stored as 1.
    SetupSettings base;
    base.m_bModifyMms = base.m_bModifySendTo = base.m_bModifyGps = 1;
    base.m_strMmsApn = "cmnet";
    base.m_strMmsPort = "80";
    base.m_nCellularData = 1;
    SetupSettings gate = base;
    gate.m_strPhone1 = "0171234";
    gate.m_strEmail1 = "a@b.c\r\nd@e.f";
    // lat_side S is expected as 1.
    gate.m_nLatSide = 1;
    gate.m_strLatDegree = "45";
    EXPECT_EQ(ReadWholeFile(CameraFile("gate")), ImageBytes(gate));
    EXPECT_EQ(ReadWholeFile(CameraFile("yard")), ImageBytes(base));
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
        {"name,apn\nok,x\n", ":1: unknown column \"apn\"; the columns are name, lon_side,"},
        {"phone1\n1\n", ":1: no name column"},
        {"name,phone1,PHONE1\nok,1,2\n", ":1: column phone1 given twice"},
        {"name,phone1\n", ": no camera rows below the header"},
        {"name,phone1\n\"ok,1\n", ":2: a quoted cell without its closing quote"},
    };
    for (const auto& testCase : cases) {
        const CommandResult result = RunBatch(testCase.csv);
        EXPECT_EQ(result.status, kExitFailed) << testCase.csv;
        // The error must start with the CSV path followed by the case's problem.
        EXPECT_EQ(result.err.rfind(m_csv + testCase.problem, 0), 0u) << result.err;
        EXPECT_NE(result.err.find("batch: nothing written"), std::string::npos) << result.err;
        // Any refused row leaves the output folder uncreated.
        EXPECT_FALSE(FileExists(m_output)) << testCase.csv;
    }
}

TEST_F(BatchTest, ReportsEveryRefusedRow)
{
    // Two bad rows around a good one: both are reported in row order and counted against the three
    // rows, and the good row is not written either.
    const CommandResult result = RunBatch("name,phone1\nCON,1\nfine,2\nbad,x\n");
    EXPECT_EQ(result.status, kExitFailed);
    EXPECT_EQ(result.err, m_csv + ":2: camera \"CON\": the name is a device name reserved by Windows\n" + m_csv +
                              ":4: camera \"bad\": send_to.phone1: digits only (0 to 9)\n"
                              "batch: nothing written: 2 of 3 rows refused\n");
    EXPECT_FALSE(FileExists(m_output));
}

TEST_F(BatchTest, RefusesABadBase)
{
    // A port of six bytes in the base is refused although the only row is valid; the error names
    // the base file and the line within it.
    WriteText(m_base, "[mms]\nport = 123456\n");
    const CommandResult result = RunBatch("name\nok\n");
    EXPECT_EQ(result.status, kExitFailed);
    EXPECT_EQ(result.err.rfind(m_base + ":2: mms.port: 6 bytes, at most 4\n", 0), 0u) << result.err;
    EXPECT_FALSE(FileExists(m_output));
}

}  // namespace
