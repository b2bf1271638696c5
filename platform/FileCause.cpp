// Translation of the operating systems' error numbers into our cause codes. Both tables
// are plain numbers so that each can be checked on any build.
#include "File.h"

#include <cerrno>

// Each listed Windows code maps to the cause its name matches, several codes sharing one cause
// where the user's remedy is the same; any code not listed becomes generic rather than none, so a
// failure never reads as success.
FileCause CauseFromWindowsError(std::uint32_t error)
{
    switch (error) {
    // Zero is the only code that gives none, so a FileError built from a success code stays not
    // failed().
    case 0: return FileCause::none;
    case 2: return FileCause::fileNotFound;          // ERROR_FILE_NOT_FOUND
    case 3:                                           // ERROR_PATH_NOT_FOUND
    case 15:                                          // ERROR_INVALID_DRIVE
    case 53:                                          // ERROR_BAD_NETPATH
    case 67:                                          // ERROR_BAD_NET_NAME
    case 123:                                         // ERROR_INVALID_NAME
    case 161:                                         // ERROR_BAD_PATHNAME
    case 206:                                         // ERROR_FILENAME_EXCED_RANGE
    case 267: return FileCause::badPath;             // ERROR_DIRECTORY
    case 4: return FileCause::tooManyOpenFiles;       // ERROR_TOO_MANY_OPEN_FILES
    case 5:                                           // ERROR_ACCESS_DENIED
    case 12:                                          // ERROR_INVALID_ACCESS
    case 19:                                          // ERROR_WRITE_PROTECT
    case 65: return FileCause::accessDenied;         // ERROR_NETWORK_ACCESS_DENIED
    case 6: return FileCause::invalidFile;            // ERROR_INVALID_HANDLE
    case 16: return FileCause::removeCurrentDir;      // ERROR_CURRENT_DIRECTORY
    case 82: return FileCause::directoryFull;         // ERROR_CANNOT_MAKE
    case 25:                                          // ERROR_SEEK
    case 131: return FileCause::badSeek;             // ERROR_NEGATIVE_SEEK
    case 21:                                          // ERROR_NOT_READY
    case 23:                                          // ERROR_CRC
    case 27:                                          // ERROR_SECTOR_NOT_FOUND
    case 29:                                          // ERROR_WRITE_FAULT
    case 30:                                          // ERROR_READ_FAULT
    case 31:                                          // ERROR_GEN_FAILURE
    case 1117: return FileCause::hardIO;             // ERROR_IO_DEVICE
    case 32: return FileCause::sharingViolation;      // ERROR_SHARING_VIOLATION
    case 33: return FileCause::lockViolation;         // ERROR_LOCK_VIOLATION
    case 39:                                          // ERROR_HANDLE_DISK_FULL
    case 112: return FileCause::diskFull;            // ERROR_DISK_FULL
    case 38: return FileCause::endOfFile;             // ERROR_HANDLE_EOF
    default: return FileCause::generic;
    }
}

// The same causes from errno, so a failure on either system reaches the user in one numbering; an
// unlisted errno becomes generic, as on Windows.
FileCause CauseFromErrno(int error, bool creating)
{
    switch (error) {
    case 0: return FileCause::none;
    // An open that may create the file only gets ENOENT when a folder on the path is missing:
    // creating a/b/MMS.CFG with no a/b gives badPath, while reading it gives fileNotFound.
    case ENOENT: return creating ? FileCause::badPath : FileCause::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return FileCause::badPath;
    case EMFILE:
    case ENFILE: return FileCause::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    // A folder where a file was expected, a refused permission and a read-only medium all read as
    // access denied.
    case EEXIST: return FileCause::accessDenied;
    case EBADF: return FileCause::invalidFile;
    case ESPIPE: return FileCause::badSeek;
    case EIO:
    case ENXIO:
    case ENODEV: return FileCause::hardIO;
    // The non-blocking flock in the POSIX File::Open fails with EWOULDBLOCK while another open
    // holds the lock, so a held file reads as in use, like a Windows sharing violation.
    case EWOULDBLOCK: return FileCause::sharingViolation;
    case ENOLCK: return FileCause::lockViolation;
#ifdef EDQUOT
    case EDQUOT:
#endif
    case ENOSPC:
    case EFBIG: return FileCause::diskFull;
    default: return FileCause::generic;
    }
}
