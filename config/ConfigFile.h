// SAVE and LOAD at the file's edge: open MMS.CFG beside the executable, obtain the record
// only once the open has worked, then write or read the whole image in one go.
// Each call returns its outcome; none shows a message or throws.
#pragma once

#include "ConfigImage.h"
#include "File.h"
#include "SetupSettings.h"

#include <functional>
#include <string>

// The full path of MMS.CFG: the executable's folder and the fixed name.
std::string ConfigFilePath();
// The same rule for any executable path: cut before the last separator, add the name.
std::string ConfigPathBeside(const std::string& executablePath, char separator);

// Asked once, after the file is open, for the record to write or to update. It returns
// nullptr when the record cannot be had (the form refused its own contents).
using SettingsSource = std::function<SetupSettings*()>;

// A failure after the file was opened: what the system said, and whether it was a write.
struct FileIoFailure {
    FileError error;
    bool duringWrite = false;
};

enum class WriteStatus {
    Written,
    OpenFailed,         // nothing written, the record not asked for
    RecordUnavailable,  // the source gave no record: the file is as it was before
    IoFailed,           // a write or the close failed: the file may be incomplete
};

struct WriteOutcome {
    WriteStatus status = WriteStatus::Written;
    std::string path;
    FileError openError;   // with OpenFailed
    FileIoFailure failure; // with IoFailed
};

enum class ReadStatus {
    Read,
    NotOpened,          // missing, in use or refused: the record not asked for
    NotConfigFile,      // too short or wrong magic: the record unchanged
    RecordUnavailable,
    IoFailed,           // a read or the close failed: the record unchanged
};

struct ReadOutcome {
    ReadStatus status = ReadStatus::Read;
    std::string path;
    FileError openError;
    FileIoFailure failure;
    SectionStates sectionsOn{};  // with Read
};

WriteOutcome WriteConfigFile(const SettingsSource& settingsSource);
ReadOutcome ReadConfigFile(const SettingsSource& settingsSource);

// The same operations on a file of the caller's choosing.
WriteOutcome WriteConfigFileAt(const std::string& path, const SettingsSource& settingsSource);
ReadOutcome ReadConfigFileAt(const std::string& path, const SettingsSource& settingsSource);
