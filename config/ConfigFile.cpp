// The writer keeps an existing file untouched until the record is in hand, so a SAVE
// the form refuses loses nothing; then the whole image goes out in one write. The reader
// asks for read access only, so a file on a write-protected card or disc still loads.
#include "ConfigFile.h"

#include "ExecutablePath.h"

#include <vector>

namespace {
constexpr const char* kConfigFileName = "MMS.CFG";

FileIoFailure WriteFailure(const FileError& error) { return {error, true}; }
FileIoFailure ReadFailure(const FileError& error) { return {error, false}; }
}  // namespace

std::string ConfigPathBeside(const std::string& executablePath, char separator)
{
    const std::size_t cut = executablePath.rfind(separator);
    const std::string folder = cut == std::string::npos ? std::string() : executablePath.substr(0, cut);
    return folder + separator + kConfigFileName;
}

std::string ConfigFilePath() { return ConfigPathBeside(ExecutablePath(), kPathSeparator); }

WriteOutcome WriteConfigFileAt(const std::string& path, const SettingsSource& settingsSource)
{
    WriteOutcome outcome;
    outcome.path = path;
    File file;
    if (const FileError error = file.Open(path, OpenMode::CreateKeepContents); error.failed()) {
        outcome.status = WriteStatus::OpenFailed;
        outcome.openError = error;
        return outcome;
    }
    const SetupSettings* settings = settingsSource();
    if (settings == nullptr) {
        const bool created = file.CreatedByOpen();
        file.Close();
        if (created) RemoveFile(path);
        outcome.status = WriteStatus::RecordUnavailable;
        return outcome;
    }
    // The image replaces the old contents in place, and the file then ends after it; a
    // file this open created ends there already (a batch writes thousands of them).
    const ConfigImage image = BuildConfigImage(*settings);
    FileError error = file.Write(image);
    if (!error.failed() && !file.CreatedByOpen()) error = file.EndAtPosition();
    if (error.failed()) {
        file.Close();
        outcome.status = WriteStatus::IoFailed;
        outcome.failure = WriteFailure(error);
        return outcome;
    }
    if (const FileError closeError = file.Close(); closeError.failed()) {
        outcome.status = WriteStatus::IoFailed;
        outcome.failure = WriteFailure(closeError);
    }
    return outcome;
}

ReadOutcome ReadConfigFileAt(const std::string& path, const SettingsSource& settingsSource)
{
    ReadOutcome outcome;
    outcome.path = path;
    File file;
    if (const FileError error = file.Open(path, OpenMode::ReadOnly); error.failed()) {
        outcome.status = ReadStatus::NotOpened;
        outcome.openError = error;
        return outcome;
    }
    SetupSettings* settings = settingsSource();
    if (settings == nullptr) {
        outcome.status = ReadStatus::RecordUnavailable;
        return outcome;
    }
    std::vector<std::uint8_t> bytes(kReadableSpan);
    std::size_t length = 0;
    FileError error = file.ReadFromStart(bytes, length);
    const FileError closeError = file.Close();
    if (!error.failed()) error = closeError;
    if (error.failed()) {
        outcome.status = ReadStatus::IoFailed;
        outcome.failure = ReadFailure(error);
        return outcome;
    }
    bytes.resize(length);
    const DecodeOutcome decoded = DecodeConfigImage(bytes, *settings);
    if (!decoded.isConfigFile) {
        outcome.status = ReadStatus::NotConfigFile;
        return outcome;
    }
    outcome.sectionsOn = decoded.sectionsOn;
    return outcome;
}

WriteOutcome WriteConfigFile(const SettingsSource& settingsSource)
{
    return WriteConfigFileAt(ConfigFilePath(), settingsSource);
}

ReadOutcome ReadConfigFile(const SettingsSource& settingsSource)
{
    return ReadConfigFileAt(ConfigFilePath(), settingsSource);
}
