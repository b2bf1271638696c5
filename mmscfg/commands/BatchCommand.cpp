// mmscfg batch: one folder and MMS.CFG per camera row of a table. Every row is read and
// checked before anything is written, so a refused table writes nothing.
#include "Command.h"

#include "BatchPlan.h"
#include "CommandHelpers.h"
#include "Folder.h"
#include "SettingsText.h"

#include <map>
#include <memory>
#include <ostream>

namespace mmscfg {
namespace {
// Each row's preset is looked up once: a fleet names a few carriers in many rows.
PresetApplier CachedPresets()
{
    auto found = std::make_shared<std::map<std::string, const PresetRow*, std::less<>>>();
    return [found](std::string_view name, SetupSettings& settings, std::string& carrier) {
        auto place = found->find(name);
        if (place == found->end()) place = found->emplace(std::string(name), FindPreset(name)).first;
        if (std::string problem = PresetProblem(place->second, name); !problem.empty()) return problem;
        ApplyPreset(*place->second, settings);
        carrier = CarrierName(*place->second);
        return std::string();
    };
}

// Writes a text file whole through the file object. Says why on `err` when it fails.
bool WriteTextFile(const std::string& path, std::string_view text, Io& io)
{
    File file;
    FileError error = file.Open(path, OpenMode::CreateKeepContents);
    if (error.failed()) {
        io.err << "mmscfg: cannot open " << path << " for writing: " << ErrorText(error) << "\n";
        return false;
    }
    error = file.Write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (!error.failed()) error = file.EndAtPosition();
    const FileError closeError = file.Close();
    if (!error.failed()) error = closeError;
    if (error.failed()) io.err << "mmscfg: writing " << path << " failed: " << ErrorText(error) << "\n";
    return !error.failed();
}

// The base settings file first, then --preset over it; each row then goes on from there.
bool ReadBatchBase(const Arguments& arguments, BatchBase& base, Io& io)
{
    base.applyPreset = CachedPresets();
    if (arguments.Has("--base") && !ApplySettingsFile(arguments.Value("--base"), std::nullopt, base.settings, io))
        return false;
    return !arguments.Has("--preset") || ApplyNamedPreset(arguments.Value("--preset"), base.settings, base.carrier, io);
}

// Writes one camera's folder and file and adds its row to the summary; its warnings,
// from the same examination as `check`, are printed and never stop the batch.
bool WriteCamera(const std::string& csvPath, const std::string& folder, BatchCamera& camera, std::string& summary,
                 Io& io)
{
    const std::string cameraFolder = Joined(folder, camera.name);
    bool folderCreated = false;
    if (const std::string problem = CreateFolder(cameraFolder, folderCreated); !problem.empty()) {
        io.err << "mmscfg: cannot create the folder " << cameraFolder << ": " << problem << "\n";
        return false;
    }
    // In a folder this batch has just made, MMS.CFG is new and no other program knows of
    // it yet, so it is created without the lock that keeps others out of a file they could
    // already hold; in a folder that was there, the file is opened as SAVE opens it.
    if (!WriteConfig(Joined(cameraFolder, "MMS.CFG"), camera.settings, io,
                     folderCreated ? OpenMode::CreateNew : OpenMode::CreateKeepContents))
        return false;
    const ConfigImage image = BuildConfigImage(camera.settings);
    const Examination examination = ExamineConfigImage(image, image.size());
    for (const std::string& warning : examination.warnings)
        io.out << csvPath << ":" << camera.line << ": camera \"" << EscapedText(camera.name, true) << "\": " << warning
               << "\n";
    summary += BatchSummaryRow(camera, cameraFolder, examination.warnings);
    return true;
}

int RunBatch(const Arguments& arguments, Io& io)
{
    const std::string& csvPath = arguments.positional[0];
    BatchBase base;
    if (!ReadBatchBase(arguments, base, io)) {
        io.err << "batch: nothing written\n";
        return kExitFailed;
    }
    const std::optional<std::string> csv = ReadTextFile(csvPath, kLargestBatchTable, io);
    if (!csv) return kExitFailed;
    const BatchPlan plan = PlanBatch(*csv, csvPath, base);
    if (!plan.problems.empty()) {
        for (const std::string& problem : plan.problems) io.err << problem << "\n";
        io.err << "batch: nothing written";
        if (plan.refusedRows > 0) io.err << ": " << plan.refusedRows << " of " << plan.rowCount << " rows refused";
        io.err << "\n";
        return kExitFailed;
    }
    const std::string folder = arguments.Value("-o");
    bool folderCreated = false;
    if (const std::string problem = CreateFolder(folder, folderCreated); !problem.empty()) {
        io.err << "mmscfg: cannot create the folder " << folder << ": " << problem << "\n";
        io.err << "batch: nothing written\n";
        return kExitFailed;
    }
    // Every row passed, so this second reading meets the same cameras without a problem.
    std::size_t written = 0;
    std::string summary = BatchSummaryHeader();
    PlanBatch(*csv, csvPath, base, [&](BatchCamera& camera) {
        if (!WriteCamera(csvPath, folder, camera, summary, io)) return false;
        ++written;
        return true;
    });
    const std::string summaryPath = Joined(folder, std::string(kBatchSummaryName));
    const bool summaryWritten = WriteTextFile(summaryPath, summary, io);
    if (written < plan.rowCount) {
        io.err << "batch: stopped after " << written << " of " << plan.rowCount << " cameras\n";
        return kExitFailed;
    }
    if (!summaryWritten) return kExitFailed;
    io.out << "batch: " << written << (written == 1 ? " camera" : " cameras") << " written to " << folder
           << ", listed in " << summaryPath << "\n";
    return kExitOk;
}
}  // namespace

const Command& BatchCommand()
{
    static const Command command = {"batch", "CSV [--base SETTINGS] [--preset CC/Provider] -o DIR",
            "one DIR/NAME/MMS.CFG per camera row, listed in DIR/cameras.csv",
            "The CSV's first row names its columns: name; preset (CC/Provider); and any key of\n"
            "the settings file with its section, as mms.apn, cellular.user_name, email.smtp_server,\n"
            "gps.lat_side, cellular_data (make --help lists them). The send_to and gps keys may\n"
            "also stand without their section, as phone1 or lat_side. Each camera takes the base\n"
            "settings, then --preset, then its row's preset, then its row's cells. An empty cell\n"
            "keeps the value; a cell that sets one ticks its section. Every row is checked before\n"
            "anything is written; a camera's name must be a plain folder name (no separators, ..,\n"
            "control characters, or names Windows reserves). DIR/cameras.csv lists each camera\n"
            "with its folder, sections, carrier and the warnings check would give its file (never\n"
            "a password).\n"
            "Exit status 0 all written, 2 refused or stopped.\n",
            {{"--base", true}, {"--preset", true}, {"-o", true}}, 1, 1, RunBatch};
    return command;
}
}  // namespace mmscfg
