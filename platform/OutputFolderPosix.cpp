// The output folder through descriptors: the folder is opened once and every later name
// is resolved inside it by the kernel, with O_NOFOLLOW on each step that could meet a
// planted link (on Linux a file in a subfolder is created in one call that resolves no
// link at all and stays beneath the folder), so nothing written can land outside it.
#include "OutputFolder.h"
#include "PosixFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef SYS_openat2
#include <linux/openat2.h>
#endif

namespace {
// Only the owner reads what the program writes here: the cards hold passwords.
constexpr mode_t kOwnerOnly = 0600;
}  // namespace

std::string PartialFileName(const std::string& name) { return name + ".partial"; }

OutputFolder::~OutputFolder()
{
    if (m_descriptor >= 0) ::close(m_descriptor);
}

FileError OutputFolder::Open(const std::string& path, bool& created)
{
    created = ::mkdir(path.c_str(), 0777) == 0;
    if (!created && errno != EEXIST) return ErrorFromErrno(errno, true);
    m_descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0) return ErrorFromErrno(errno, true);
    return {};
}

EntryKind OutputFolder::KindOf(const std::string& name) const
{
    struct stat status {};
    if (::fstatat(m_descriptor, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? EntryKind::none : EntryKind::other;
    return KindOfStatus(status);
}

FileError OutputFolder::CreateSubfolder(const std::string& name, bool& created, EntryKind& found)
{
    created = ::mkdirat(m_descriptor, name.c_str(), 0777) == 0;
    found = EntryKind::folder;
    if (created) return {};
    const int error = errno;
    if (error != EEXIST) return ErrorFromErrno(error, true);
    found = KindOf(name);
    if (found == EntryKind::folder) return {};
    return ErrorFromErrno(found == EntryKind::link ? ELOOP : ENOTDIR);
}

FileError OutputFolder::RemoveFile(const std::string& name)
{
    if (::unlinkat(m_descriptor, name.c_str(), 0) != 0 && errno != ENOENT) return ErrorFromErrno(errno);
    return {};
}

ReplacingFile::~ReplacingFile() { Abandon(); }

namespace {
constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// Creates `path` (subfolder/name) below `folder` in one call, resolving no link in any of
// its parts and never leaving the folder; -1 with errno ENOSYS where the kernel cannot.
int CreateBeneath(int folder, const std::string& path)
{
#ifdef SYS_openat2
    open_how how{};
    how.flags = kCreateFlags;
    how.mode = kOwnerOnly;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    return static_cast<int>(::syscall(SYS_openat2, folder, path.c_str(), &how, sizeof how));
#else
    (void)folder;
    (void)path;
    errno = ENOSYS;
    return -1;
#endif
}
}  // namespace

FileError ReplacingFile::Create(const OutputFolder& folder, const std::string& subfolder, const std::string& name)
{
    Abandon();
    // A card in a subfolder is first created through the folder's descriptor, the whole
    // path resolved at once: a batch writes many cards, and this saves opening and closing
    // each subfolder. The renaming then takes the same path from the same descriptor.
    if (!subfolder.empty()) {
        const std::string path = subfolder + "/" + name;
        m_descriptor = CreateBeneath(folder.m_descriptor, PartialFileName(path));
        if (m_descriptor >= 0) {
            m_folder = folder.m_descriptor;
            m_ownsFolder = false;
            m_name = path;
            return {};
        }
        // Any refusal (a leftover, a link, a kernel or a sandbox without the call) goes the
        // way through the subfolder's own descriptor, which tells each of them apart.
    }
    m_name = name;
    m_ownsFolder = true;
    m_folder = subfolder.empty() ? ::dup(folder.m_descriptor)
                                 : ::openat(folder.m_descriptor, subfolder.c_str(),
                                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_folder < 0) return ErrorFromErrno(errno, true);
    const std::string partial = PartialFileName(name);
    m_descriptor = ::openat(m_folder, partial.c_str(), kCreateFlags, kOwnerOnly);
    // A leftover of a run that was killed: ours to remove, then the name is free.
    if (m_descriptor < 0 && errno == EEXIST && ::unlinkat(m_folder, partial.c_str(), 0) == 0)
        m_descriptor = ::openat(m_folder, partial.c_str(), kCreateFlags, kOwnerOnly);
    if (m_descriptor < 0) {
        const int error = errno;
        ReleaseFolder();
        return ErrorFromErrno(error, true);
    }
    return {};
}

FileError ReplacingFile::Write(std::span<const std::uint8_t> bytes) { return WriteWhole(m_descriptor, bytes); }

FileError ReplacingFile::Commit()
{
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    FileError error;
    if (::close(descriptor) != 0) error = ErrorFromErrno(errno);
    const std::string partial = PartialFileName(m_name);
    if (!error.failed() && ::renameat(m_folder, partial.c_str(), m_folder, m_name.c_str()) != 0)
        error = ErrorFromErrno(errno);
    if (error.failed()) ::unlinkat(m_folder, partial.c_str(), 0);
    ReleaseFolder();
    return error;
}

void ReplacingFile::Abandon()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
        ::unlinkat(m_folder, PartialFileName(m_name).c_str(), 0);
    }
    ReleaseFolder();
}

void ReplacingFile::ReleaseFolder()
{
    if (m_ownsFolder && m_folder >= 0) ::close(m_folder);
    m_folder = -1;
}
