// SAVE and LOAD against real files: outcomes, the record's source, and failures provoked
// for real on this system (missing folder, a folder in the file's place, a file held open,
// and, when the test run prepared them, a read-only medium that LOAD still reads and a full
// medium).
#include "ConfigFile.h"
#include "ImageFixtures.h"
#include "RecordFixtures.h"
#include "TestFiles.h"

#include "ExecutablePath.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace {

SetupSettings Filled()
{
    SetupSettings settings;
    settings.m_bModifyMms = settings.m_bModifyGps = 1;
    settings.m_strMmsApn = "cmnet";
    settings.m_strMmsPort = "80";
    settings.m_strLatDegree = "22";
    return settings;
}

// A source that counts its calls and hands out one record, or none.
struct CountingSource {
    SetupSettings settings;
    bool refuse = false;
    int calls = 0;

    // The source returned captures this object, so the CountingSource must outlive the call. Each
    // request from the writer or reader bumps calls, and refuse makes it hand out null instead of
    // the record.
    SettingsSource get()
    {
        return [this]() -> SetupSettings* {
            ++calls;
            return refuse ? nullptr : &settings;
        };
    }
};

// The expected file contents are the whole built image, so comparing it with the file proves
// exactly these bytes were written and nothing beyond them.
Bytes ImageBytes(const SetupSettings& settings)
{
    const ConfigImage image = BuildConfigImage(settings);
    return Bytes(image.begin(), image.end());
}

TEST(ConfigFilePath, SitsBesideTheExecutable)
{
    // The part after the last separator is replaced by MMS.CFG, whichever separator is given.
    EXPECT_EQ(ConfigPathBeside("C:\\Users\\cam\\Desktop\\Pellrow.exe", '\\'), "C:\\Users\\cam\\Desktop\\MMS.CFG");
    EXPECT_EQ(ConfigPathBeside("/opt/pellrow/bin/tool", '/'), "/opt/pellrow/bin/MMS.CFG");
    const std::string path = ConfigFilePath();
    ASSERT_GE(path.size(), 8u);
    EXPECT_EQ(path.substr(path.size() - 8), std::string(1, kPathSeparator) + "MMS.CFG");
    // The first size minus 7 characters keep the separator, so the executable's path must match
    // the configuration path up to and including its folder's separator.
    EXPECT_EQ(path.substr(0, path.size() - 7), ExecutablePath().substr(0, path.size() - 7));
}

TEST(WriteConfigFile, WritesTheWholeImageAndReadsItBack)
{
    ScratchFolder folder;
    const std::string path = folder.PathOf("MMS.CFG");
    CountingSource source{Filled()};
    const WriteOutcome written = WriteConfigFileAt(path, source.get());
    EXPECT_EQ(written.status, WriteStatus::Written);
    // A successful write asks for the record exactly once.
    EXPECT_EQ(source.calls, 1);
    EXPECT_EQ(ReadWholeFile(path), ImageBytes(Filled()));

    CountingSource target;
    const ReadOutcome read = ReadConfigFileAt(path, target.get());
    ASSERT_EQ(read.status, ReadStatus::Read);
    EXPECT_EQ(target.calls, 1);
    EXPECT_EQ(read.sectionsOn, (SectionStates{true, false, false, true, false}));
    EXPECT_EQ(target.settings.m_strMmsApn, "cmnet");
    EXPECT_EQ(target.settings.m_strLatDegree, "22");
    // The longitude degrees were never typed, but the GPS section is on, so the empty text was
    // stored with length 0 and reads back as "0".
    EXPECT_EQ(target.settings.m_strLonDegree, "0");
    EXPECT_EQ(ReadWholeFile(path), ImageBytes(Filled())) << "the reader never writes";
}

// The older file of 3000 'Z' bytes is larger than the image. After two saves the file must be
// exactly the last image, so neither the old tail nor the first save's long APN may remain.
TEST(WriteConfigFile, LeavesNoTraceOfAnOlderFile)
{
    ScratchFolder folder;
    const std::string path = folder.PathOf("MMS.CFG");
    WriteWholeFile(path, Bytes(3000, 'Z'));
    SetupSettings longer = Filled();
    longer.m_strMmsApn = std::string(29, 'L');
    CountingSource first{longer};
    ASSERT_EQ(WriteConfigFileAt(path, first.get()).status, WriteStatus::Written);
    CountingSource second{Filled()};
    ASSERT_EQ(WriteConfigFileAt(path, second.get()).status, WriteStatus::Written);
    EXPECT_EQ(ReadWholeFile(path), ImageBytes(Filled()));
}

// With no record to save, the result is RecordUnavailable: an absent file stays absent and an
// existing file keeps its bytes. calls equal to 2 shows the record was asked for on each attempt.
TEST(WriteConfigFile, WithoutARecordLeavesTheFolderAsItWas)
{
    ScratchFolder folder;
    const std::string path = folder.PathOf("MMS.CFG");
    CountingSource refusing{Filled(), true};
    EXPECT_EQ(WriteConfigFileAt(path, refusing.get()).status, WriteStatus::RecordUnavailable);
    EXPECT_FALSE(FileExists(path)) << "a file that was not there is not created";

    const Bytes previous = ImageBytes(Filled());
    WriteWholeFile(path, previous);
    EXPECT_EQ(WriteConfigFileAt(path, refusing.get()).status, WriteStatus::RecordUnavailable);
    EXPECT_EQ(ReadWholeFile(path), previous);
    EXPECT_EQ(refusing.calls, 2);
}

TEST(WriteConfigFile, OpenFailuresCarryTheirCause)
{
    ScratchFolder folder;
    // A folder named MMS.CFG sits at the file's path, so opening it as a file must fail with
    // accessDenied.
    MakeFolder(folder.PathOf("MMS.CFG"));
    struct Case {
        const char* name;
        std::string path;
        FileCause cause;
    };
    const Case cases[] = {
        {"missing folder", folder.PathOf("no such folder") + kPathSeparator + "MMS.CFG", FileCause::badPath},
        {"a folder in the file's place", folder.PathOf("MMS.CFG"), FileCause::accessDenied},
    };
    for (const Case& testCase : cases) {
        CountingSource source{Filled()};
        const WriteOutcome outcome = WriteConfigFileAt(testCase.path, source.get());
        EXPECT_EQ(outcome.status, WriteStatus::OpenFailed) << testCase.name;
        EXPECT_EQ(outcome.openError.cause, testCase.cause) << testCase.name;
        EXPECT_EQ(outcome.path, testCase.path);
        // An open that fails ends both write and read before the record is requested, so the form
        // is never touched.
        EXPECT_EQ(source.calls, 0) << testCase.name << ": the record is not asked for";

        CountingSource reader;
        EXPECT_EQ(ReadConfigFileAt(testCase.path, reader.get()).status, ReadStatus::NotOpened) << testCase.name;
        EXPECT_EQ(reader.calls, 0);
    }
}

// While another handle holds the file, both SAVE and LOAD report a sharing violation, neither asks
// for the record, and the file keeps its bytes once the holder closes.
TEST(WriteConfigFile, FileHeldOpenElsewhereIsASharingViolation)
{
    ScratchFolder folder;
    const std::string path = folder.PathOf("MMS.CFG");
    const Bytes previous = ImageBytes(Filled());
    WriteWholeFile(path, previous);
    File holder;
    ASSERT_FALSE(holder.Open(path, OpenMode::ReadOnly).failed());

    CountingSource writer{SetupSettings{}};
    const WriteOutcome written = WriteConfigFileAt(path, writer.get());
    EXPECT_EQ(written.status, WriteStatus::OpenFailed);
    EXPECT_EQ(written.openError.cause, FileCause::sharingViolation);
    CountingSource reader;
    const ReadOutcome read = ReadConfigFileAt(path, reader.get());
    EXPECT_EQ(read.status, ReadStatus::NotOpened);
    EXPECT_EQ(read.openError.cause, FileCause::sharingViolation);
    EXPECT_EQ(writer.calls + reader.calls, 0);
    holder.Close();
    EXPECT_EQ(ReadWholeFile(path), previous);
}

TEST(ReadConfigFile, MissingAndForeignFiles)
{
    ScratchFolder folder;
    const std::string path = folder.PathOf("MMS.CFG");
    CountingSource missing{Filled()};
    // A missing file is reported as fileNotFound, and reading must not create it.
    const ReadOutcome absent = ReadConfigFileAt(path, missing.get());
    EXPECT_EQ(absent.status, ReadStatus::NotOpened);
    EXPECT_EQ(absent.openError.cause, FileCause::fileNotFound);
    EXPECT_FALSE(FileExists(path)) << "the reader never creates the file";

    Bytes foreign = ImageBytes(Filled());
    // Byte 2 lies in the magic, so the file is no longer recognised. The record is asked for once
    // but keeps the form's values.
    foreign[2] = 'X';
    WriteWholeFile(path, foreign);
    CountingSource form{Filled()};
    EXPECT_EQ(ReadConfigFileAt(path, form.get()).status, ReadStatus::NotConfigFile);
    EXPECT_EQ(form.settings, Filled());
    EXPECT_EQ(form.calls, 1);
}

// The medium the test run mounted read-only, holding the worked example. Only the mount
// refuses writes here: as root, permission bits are ignored natively and the read-only
// attribute is ignored under Wine, so neither would show a reader that asks to write.
TEST(ReadOnlyMedium, LoadReadsTheFileAndSaveIsAccessDenied)
{
    // An empty result means the run prepared no such folder, and the test skips rather than fails.
    const std::string folder = PreparedFolder("PELLROW_READONLY_DIR");
    if (folder.empty()) GTEST_SKIP() << "the test run prepared no read-only medium";
    const std::string path = folder + kPathSeparator + "MMS.CFG";
    ASSERT_EQ(ReadWholeFile(path), WorkedExampleImage()) << "the medium holds the worked example";

    CountingSource reader;
    const ReadOutcome read = ReadConfigFileAt(path, reader.get());
    // The open cause is printed so that a failed read tells which open error occurred.
    ASSERT_EQ(read.status, ReadStatus::Read) << "cause " << static_cast<unsigned>(read.openError.cause);
    EXPECT_EQ(read.sectionsOn, (SectionStates{true, false, false, true, false}));
    EXPECT_EQ(reader.settings, WorkedExample());

    CountingSource writer{Filled()};
    const WriteOutcome written = WriteConfigFileAt(path, writer.get());
    EXPECT_EQ(written.status, WriteStatus::OpenFailed);
    EXPECT_EQ(written.openError.cause, FileCause::accessDenied);
    EXPECT_EQ(writer.calls, 0);
    EXPECT_EQ(ReadWholeFile(path), WorkedExampleImage());
}

// Wherever the file lies, a read-only open reads it and cannot change it.
TEST(File, ReadOnlyOpenReadsAndRefusesWrites)
{
    ScratchFolder folder;
    const std::string path = folder.PathOf("MMS.CFG");
    const Bytes previous = WorkedExampleImage();
    WriteWholeFile(path, previous);
    File file;
    ASSERT_FALSE(file.Open(path, OpenMode::ReadOnly).failed());
    // The buffer is larger than the image, so the reported length is the file's own size.
    Bytes buffer(2000);
    std::size_t length = 0;
    EXPECT_FALSE(file.ReadFromStart(buffer, length).failed());
    EXPECT_EQ(length, previous.size());
    EXPECT_TRUE(file.Write(Bytes(10, 'Z')).failed());
    EXPECT_TRUE(file.EndAtPosition().failed());
    file.Close();
    EXPECT_EQ(ReadWholeFile(path), previous);
}

// A medium with no room left: the write stores fewer bytes than asked, or none.
void ExpectDiskFull(const std::string& path)
{
    // On a full medium the open succeeds, so the record is asked for once, and the failure comes
    // during the write as diskFull.
    CountingSource source{Filled()};
    const WriteOutcome outcome = WriteConfigFileAt(path, source.get());
    EXPECT_EQ(outcome.status, WriteStatus::IoFailed);
    EXPECT_EQ(outcome.failure.error.cause, FileCause::diskFull);
    EXPECT_TRUE(outcome.failure.duringWrite);
    EXPECT_EQ(source.calls, 1);
}

TEST(WriteConfigFile, FullMediumIsDiskFull)
{
    const std::string folder = PreparedFolder("PELLROW_FULL_DIR");
    if (folder.empty()) GTEST_SKIP() << "the test run prepared no full medium";
    const std::string path = folder + kPathSeparator + "MMS.CFG";
    ExpectDiskFull(path);
    // A partial image may remain, always shorter than a full one, and is removed so the medium is
    // left as found.
    EXPECT_LT(ReadWholeFile(path).size(), kImageSize);
    RemoveFile(path);
}

TEST(File, WriteThatStoresFewerBytesThanAskedIsDiskFull)
{
    const std::string folder = PreparedFolder("PELLROW_SMALL_DIR");
    if (folder.empty()) GTEST_SKIP() << "the test run prepared no small medium";
    const std::string path = folder + kPathSeparator + "big";
    File file;
    ASSERT_FALSE(file.Open(path, OpenMode::CreateKeepContents).failed());
    // 64 KiB is more than the small medium holds, so the write stores fewer bytes than asked, and
    // that must be reported as diskFull rather than success.
    const Bytes tooMuch(64 * 1024, 0xFF);
    EXPECT_EQ(file.Write(tooMuch).cause, FileCause::diskFull);
    file.Close();
    RemoveFile(path);
}

#ifndef _WIN32
TEST(WriteConfigFile, DeviceThatIsAlwaysFullIsDiskFull)
{
    // Every write to /dev/full fails for lack of space, so diskFull is exercised without a
    // prepared medium; Windows has no such device.
    ExpectDiskFull("/dev/full");
}
#endif

TEST(FileCauses, FollowTheSystemsErrors)
{
    struct WindowsCase {
        std::uint32_t error;
        FileCause cause;
    };
    // Several system codes collapse onto one cause, and code 0 maps to none.
    const WindowsCase windows[] = {
        {0, FileCause::none},          {2, FileCause::fileNotFound},   {3, FileCause::badPath},
        {206, FileCause::badPath},     {4, FileCause::tooManyOpenFiles}, {5, FileCause::accessDenied},
        {19, FileCause::accessDenied}, {32, FileCause::sharingViolation}, {33, FileCause::lockViolation},
        {112, FileCause::diskFull},    {39, FileCause::diskFull},      {38, FileCause::endOfFile},
        {21, FileCause::hardIO},       {25, FileCause::badSeek},       {87, FileCause::generic},
    };
    for (const WindowsCase& testCase : windows)
        EXPECT_EQ(CauseFromWindowsError(testCase.error), testCase.cause) << testCase.error;

    // The second argument chooses the cause for ENOENT: true gives badPath, false gives
    // fileNotFound. With true, EROFS gives accessDenied, the cause the read-only medium test
    // expects from SAVE.
    EXPECT_EQ(CauseFromErrno(ENOENT, true), FileCause::badPath);
    EXPECT_EQ(CauseFromErrno(ENOENT, false), FileCause::fileNotFound);
    EXPECT_EQ(CauseFromErrno(EROFS, true), FileCause::accessDenied);
    EXPECT_EQ(CauseFromErrno(ENOSPC, false), FileCause::diskFull);
    EXPECT_EQ(CauseFromErrno(EWOULDBLOCK, false), FileCause::sharingViolation);
}

}  // namespace
