// The output folder and the kinds of file a reader meets: links planted where a folder
// or a file of ours goes are never followed, a file appears whole or not at all, a
// killed run's leftover is cleared, and opening a FIFO for reading does not wait.
#include "File.h"
#include "ExecutablePath.h"
#include "OutputFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
namespace fs = std::filesystem;

std::span<const std::uint8_t> AsBytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string ReadString(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(OutputFolder, WritesWholeFilesUnderTemporaryNames)
{
    ScratchFolder scratch;
    OutputFolder folder;
    bool created = false;
    ASSERT_FALSE(folder.Open(scratch.PathOf("out"), created).failed());
    EXPECT_TRUE(created);
    EntryKind found = EntryKind::none;
    ASSERT_FALSE(folder.CreateSubfolder("cam", created, found).failed());
    EXPECT_TRUE(created);
    ASSERT_FALSE(folder.CreateSubfolder("cam", created, found).failed());
    EXPECT_FALSE(created);

    const std::string target = scratch.PathOf("out") + kPathSeparator + "cam" + kPathSeparator + "MMS.CFG";
    const std::string partial = target + ".partial";
    WriteWholeFile(target, {'o', 'l', 'd'});
    // A killed run's leftover under the temporary name is cleared by the next write.
    WriteWholeFile(partial, {'c', 'u', 't'});
    {
        ReplacingFile file;
        ASSERT_FALSE(file.Create(folder, "cam", "MMS.CFG").failed());
        ASSERT_FALSE(file.Write(AsBytes("new")).failed());
        EXPECT_EQ(ReadString(target), "old");  // nothing seen until the rename
        ASSERT_FALSE(file.Commit().failed());
    }
    EXPECT_EQ(ReadString(target), "new");
    EXPECT_FALSE(FileExists(partial));

    {
        ReplacingFile file;
        ASSERT_FALSE(file.Create(folder, "", "summary.csv").failed());
        ASSERT_FALSE(file.Write(AsBytes("half")).failed());
    }  // never committed: nothing left
    EXPECT_FALSE(FileExists(scratch.PathOf("out") + kPathSeparator + "summary.csv"));
    EXPECT_FALSE(FileExists(scratch.PathOf("out") + kPathSeparator + "summary.csv.partial"));

    WriteWholeFile(scratch.PathOf("out") + kPathSeparator + "plain", {'x'});
    EXPECT_EQ(folder.KindOf("plain"), EntryKind::file);
    EXPECT_EQ(folder.KindOf("cam"), EntryKind::folder);
    EXPECT_EQ(folder.KindOf("missing"), EntryKind::none);
    EXPECT_TRUE(folder.CreateSubfolder("plain", created, found).failed());
    EXPECT_EQ(found, EntryKind::file);
    EXPECT_FALSE(folder.RemoveFile("plain").failed());
    EXPECT_FALSE(folder.RemoveFile("plain").failed());
    EXPECT_FALSE(FileExists(scratch.PathOf("out") + kPathSeparator + "plain"));
}

#ifndef _WIN32
// Links planted in the output folder lead outside it; none is followed, and the files
// they point at keep their contents.
TEST(OutputFolder, NeverFollowsAPlantedLink)
{
    ScratchFolder scratch;
    MakeFolder(scratch.PathOf("victim"));
    const std::string victimFile = scratch.PathOf("victim") + "/p.txt";
    WriteWholeFile(victimFile, {'x'});
    MakeFolder(scratch.PathOf("out"));
    MakeFolder(scratch.PathOf("out") + "/cam1");
    fs::create_symlink(victimFile, scratch.PathOf("out") + "/cam1/MMS.CFG");
    fs::create_symlink(victimFile, scratch.PathOf("out") + "/cam1/MMS.CFG.partial");
    fs::create_directory_symlink(scratch.PathOf("victim"), scratch.PathOf("out") + "/cam2");
    fs::create_symlink(scratch.PathOf("victim") + "/q.txt", scratch.PathOf("out") + "/summary.csv");

    OutputFolder folder;
    bool created = true;
    ASSERT_FALSE(folder.Open(scratch.PathOf("out"), created).failed());
    EXPECT_FALSE(created);
    EXPECT_EQ(folder.KindOf("cam2"), EntryKind::link);
    EntryKind found = EntryKind::none;
    EXPECT_TRUE(folder.CreateSubfolder("cam2", created, found).failed());
    EXPECT_EQ(found, EntryKind::link);
    ReplacingFile throughLinkedFolder;
    EXPECT_TRUE(throughLinkedFolder.Create(folder, "cam2", "MMS.CFG").failed());

    ReplacingFile card;
    ASSERT_FALSE(card.Create(folder, "cam1", "MMS.CFG").failed());
    ASSERT_FALSE(card.Write(AsBytes("MMS card")).failed());
    ASSERT_FALSE(card.Commit().failed());
    EXPECT_FALSE(fs::is_symlink(scratch.PathOf("out") + "/cam1/MMS.CFG"));
    EXPECT_EQ(ReadString(scratch.PathOf("out") + "/cam1/MMS.CFG"), "MMS card");

    EXPECT_FALSE(folder.RemoveFile("summary.csv").failed());
    EXPECT_FALSE(fs::exists(fs::symlink_status(scratch.PathOf("out") + "/summary.csv")));
    EXPECT_EQ(ReadString(victimFile), "x");
    EXPECT_FALSE(fs::exists(scratch.PathOf("victim") + "/q.txt"));
    EXPECT_FALSE(fs::exists(scratch.PathOf("victim") + "/MMS.CFG"));
}

// The cards hold passwords: readable by their owner only, whatever the umask allows.
TEST(OutputFolder, FilesAreTheOwnersOnly)
{
    ScratchFolder scratch;
    OutputFolder folder;
    bool created = false;
    ASSERT_FALSE(folder.Open(scratch.PathOf("out"), created).failed());
    ReplacingFile file;
    ASSERT_FALSE(file.Create(folder, "", "MMS.CFG").failed());
    ASSERT_FALSE(file.Commit().failed());
    struct stat status {};
    ASSERT_EQ(::stat((scratch.PathOf("out") + "/MMS.CFG").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// Opening a FIFO for reading returns at once and says what it is; the deadline is the
// test's own, and a writer is opened to release the open should it wait after all.
TEST(File, OpensAFifoWithoutWaitingAndTellsKinds)
{
    ScratchFolder scratch;
    const std::string fifo = scratch.PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto opened = std::async(std::launch::async, [&] {
        File file;
        const FileError error = file.Open(fifo, OpenMode::ReadOnly);
        return error.failed() ? EntryKind::none : file.Kind();
    });
    if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        opened.wait();
        if (writer >= 0) ::close(writer);
        FAIL() << "opening a FIFO for reading waited for a writer";
    }
    EXPECT_EQ(opened.get(), EntryKind::pipe);

    File device;
    ASSERT_FALSE(device.Open("/dev/zero", OpenMode::ReadOnly).failed());
    EXPECT_EQ(device.Kind(), EntryKind::device);
    EXPECT_EQ(KindOfPath(scratch.path()), EntryKind::folder);
    EXPECT_EQ(KindOfPath(fifo), EntryKind::pipe);
    EXPECT_EQ(KindOfPath(scratch.PathOf("missing")), EntryKind::none);
    WriteWholeFile(scratch.PathOf("plain"), {'a', 'b', 'c'});
    File plain;
    ASSERT_FALSE(plain.Open(scratch.PathOf("plain"), OpenMode::ReadOnly).failed());
    EXPECT_EQ(plain.Kind(), EntryKind::file);
    EXPECT_EQ(plain.Size(), 3u);
}
#endif

}  // namespace
