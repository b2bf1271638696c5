// mmscfg batch: one folder and MMS.CFG per camera row of a table. Every row is read and
// checked before anything is written, so a refused table writes nothing.
#include "Command.h"

#include "BatchPlan.h"
#include "CommandHelpers.h"
#include "Console.h"
#include "Interrupt.h"
#include "OutputFolder.h"
#include "SettingsText.h"
#include "TableFile.h"

#include <cstdint>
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

// The base settings file first, then --preset over it; each row then goes on from there.
bool ReadBatchBase(const Arguments& arguments, BatchBase& base, Io& io)
{
    base.applyPreset = CachedPresets();
    base.folderNameText = Utf8FromCommandLine;
    if (arguments.Has("--base") && !ApplySettingsFile(arguments.Value("--base"), std::nullopt, base.settings, io))
        return false;
    return !arguments.Has("--preset") || ApplyNamedPreset(arguments.Value("--preset"), base.settings, base.carrier, io);
}

// The summary written as the cards are: rows gathered in a buffer and written under the
// summary's temporary name, which replaces the summary in one step at the end.
class SummaryWriter {
public:
    SummaryWriter(const OutputFolder& folder, std::string path) : m_path(std::move(path))
    {
        m_error = m_file.Create(folder, "", std::string(kBatchSummaryName));
        m_pending = BatchSummaryHeader();
    }

    void Add(const std::string& row)
    {
        m_pending += row;
        if (m_pending.size() >= kChunk) Flush();
    }

    // Says why on `err` when the summary could not be written; then none is left.
    bool Finish(Io& io)
    {
        Flush();
        if (!m_error.failed()) m_error = m_file.Commit();
        if (m_error.failed()) {
            m_file.Abandon();
            io.err << "mmscfg: writing " << m_path << " failed: " << ErrorText(m_error) << "\n";
        }
        return !m_error.failed();
    }

private:
    static constexpr std::size_t kChunk = 64 * 1024;

    void Flush()
    {
        if (!m_error.failed() && !m_pending.empty()) m_error = m_file.Write(AsBytes(m_pending));
        m_pending.clear();
    }

    std::string m_path;
    ReplacingFile m_file;
    FileError m_error;
    std::string m_pending;
};

// What the batch does with its output folder: refuses a link or a non-folder where a
// camera's folder or the summary goes, before anything is written, and writes each card
// under a temporary name that is renamed to MMS.CFG once the card is whole.
class BatchWriter {
public:
    BatchWriter(const std::string& csvPath, const std::string& folder, Io& io)
        : m_csvPath(csvPath), m_folder(folder), m_io(io)
    {
    }

    // Opens the folder and, when it was there, checks the names the batch will take in it.
    bool Prepare(TableFile& table, const BatchBase& base)
    {
        bool created = false;
        const bool existed = KindOfPath(m_folder) != EntryKind::none;
        if (const FileError error = m_output.Open(m_folder, created); error.failed()) {
            m_io.err << "mmscfg: cannot create the folder " << m_folder << ": " << ErrorText(error) << "\n";
            return false;
        }
        if (!existed) return true;
        ProblemList problems;
        const auto refuse = [&](const std::string& name, EntryKind kind, const char* wanted) {
            problems.Add("mmscfg: " + Joined(m_folder, EscapedText(name, true)) + " is " + KindWords(kind) + ", not " +
                         wanted);
        };
        for (const std::string& name : {std::string(kBatchSummaryName), PartialFileName(std::string(kBatchSummaryName))})
            if (const EntryKind kind = m_output.KindOf(name); kind != EntryKind::none && kind != EntryKind::file)
                refuse(name, kind, "a file");
        const BatchPlan plan = PlanBatch(table, m_csvPath, base, [&](BatchCamera& camera) {
            if (const EntryKind kind = m_output.KindOf(camera.name); kind != EntryKind::none && kind != EntryKind::folder)
                refuse(camera.name, kind, "a folder");
            return true;
        });
        if (plan.unread) {
            table.TellFailure(m_io);
        } else {
            if (problems.Count() == 0) return true;
            for (const std::string& problem : std::move(problems).Told(m_folder)) m_io.err << problem << "\n";
        }
        m_io.err << "batch: nothing written\n";
        return false;
    }

    OutputFolder& Output() { return m_output; }

    // Writes one camera's folder and card and adds its row to the summary; its warnings,
    // from the same examination as `check`, are printed and never stop the batch.
    bool WriteCamera(BatchCamera& camera, SummaryWriter& summary)
    {
        const std::string cameraFolder = Joined(m_folder, camera.name);
        bool created = false;
        EntryKind found = EntryKind::none;
        if (const FileError error = m_output.CreateSubfolder(camera.name, created, found); error.failed()) {
            m_io.err << "mmscfg: cannot create the folder " << cameraFolder << ": "
                     << (found != EntryKind::folder && found != EntryKind::none ? std::string("it is ") + KindWords(found)
                                                                                : ErrorText(error))
                     << "\n";
            return false;
        }
        if (!created) m_foundFolders.Add(cameraFolder);
        const std::string cardPath = Joined(cameraFolder, "MMS.CFG");
        const ConfigImage image = BuildConfigImage(camera.settings);
        ReplacingFile card;
        if (const FileError error = card.Create(m_output, camera.name, "MMS.CFG"); error.failed()) {
            m_io.err << "mmscfg: cannot open " << cardPath << " for writing: " << ErrorText(error) << "\n";
            return false;
        }
        FileError error = card.Write(image);
        if (!error.failed()) error = card.Commit();
        if (error.failed()) {
            m_io.err << "mmscfg: writing " << cardPath << " failed: " << ErrorText(error) << "\n";
            return false;
        }
        const Examination examination = ExamineConfigImage(image, image.size());
        for (const std::string& warning : examination.warnings)
            m_io.out << m_csvPath << ":" << camera.line << ": camera \"" << EscapedText(camera.name, true)
                     << "\": " << warning << "\n";
        summary.Add(BatchSummaryRow(camera, cameraFolder, examination.warnings));
        return true;
    }

    // Says which camera folders were there before this run: their cards were replaced.
    void TellFoundFolders()
    {
        const std::size_t count = m_foundFolders.Count();
        if (count == 0) return;
        m_io.out << "batch: " << count << (count == 1 ? " camera folder was" : " camera folders were")
                 << " there before this run; the MMS.CFG in each was replaced:\n";
        for (const std::string& folder : std::move(m_foundFolders).Told(m_folder))
            m_io.out << "  " << EscapedText(folder, true) << "\n";
    }

private:
    const std::string& m_csvPath;
    const std::string& m_folder;
    Io& m_io;
    OutputFolder m_output;
    ProblemList m_foundFolders;
};

int RunBatch(const Arguments& arguments, Io& io)
{
    const std::string& csvPath = arguments.positional[0];
    BatchBase base;
    if (!ReadBatchBase(arguments, base, io)) {
        io.err << "batch: nothing written\n";
        return kExitFailed;
    }
    // The planner keeps each row's place in 32 bits.
    static_assert(kLargestBatchTable <= UINT32_MAX);
    TableFile table;
    if (!table.Open(csvPath, kLargestBatchTable, io)) return kExitFailed;
    const BatchPlan plan = PlanBatch(table, csvPath, base);
    if (plan.unread) {
        table.TellFailure(io);
        io.err << "batch: nothing written\n";
        return kExitFailed;
    }
    if (!plan.problems.empty()) {
        for (const std::string& problem : plan.problems) io.err << problem << "\n";
        io.err << "batch: nothing written";
        if (plan.refusedRows > 0) io.err << ": " << plan.refusedRows << " of " << plan.rowCount << " rows refused";
        io.err << "\n";
        return kExitFailed;
    }
    const std::string folder = arguments.Value("-o");
    BatchWriter writer(csvPath, folder, io);
    if (!writer.Prepare(table, base)) return kExitFailed;
    const std::string summaryPath = Joined(folder, std::string(kBatchSummaryName));
    // An earlier run's summary goes before the first card, so that it can never stand
    // beside cards it does not list.
    if (const FileError error = writer.Output().RemoveFile(std::string(kBatchSummaryName)); error.failed()) {
        io.err << "mmscfg: cannot remove the earlier " << summaryPath << ": " << ErrorText(error) << "\n";
        io.err << "batch: nothing written\n";
        return kExitFailed;
    }
    SummaryWriter summary(writer.Output(), summaryPath);
    // From here an interrupt lets the card in hand be finished and the summary list what
    // was written; a second one waits for that too.
    CatchInterrupts();
    std::size_t written = 0;
    bool interrupted = false;
    // Every row passed, so this second reading meets the same cameras without a problem,
    // or stops where the table no longer is the one checked.
    const BatchPlan writing = PlanBatch(table, csvPath, base, [&](BatchCamera& camera) {
        if ((interrupted = Interrupted())) return false;
        if (!writer.WriteCamera(camera, summary)) return false;
        ++written;
        return true;
    });
    if (writing.unread) table.TellFailure(io);
    interrupted = interrupted || Interrupted();
    const bool summaryWritten = summary.Finish(io);
    ReleaseInterrupts();
    writer.TellFoundFolders();
    if (interrupted) {
        io.err << "batch: interrupted after " << written << " of " << plan.rowCount << " cameras"
               << (summaryWritten ? ", listed in " + summaryPath : std::string()) << "\n";
        return kExitInterrupted;
    }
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
            "control or invisible characters, or names Windows reserves), and no two names may be\n"
            "one folder where case or the form of accents is ignored. DIR/cameras.csv lists each\n"
            "camera with its folder, sections, carrier and the warnings check would give its file\n"
            "(never a password); a cell a spreadsheet would take for a formula starts with '.\n"
            "Each card is written under a temporary name and renamed to MMS.CFG when whole; no\n"
            "link in DIR is followed. Ctrl+C finishes the card in hand and lists what was written.\n"
            "Exit status 0 all written, 2 refused or stopped, 130 interrupted.\n",
            {{"--base", true}, {"--preset", true}, {"-o", true}}, 1, 1, RunBatch};
    return command;
}
}  // namespace mmscfg
