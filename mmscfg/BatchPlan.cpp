// Camera names become folder names on whatever system copies the files to the cards,
// so the rules are Windows' (the stricter): no separators, no reserved device names, no
// characters it refuses, no trailing dot or space, and no two names that differ only in
// case or in the form of their accents (FolderNames.h).
#include "BatchPlan.h"

#include "Digest.h"
#include "FolderNames.h"
#include "OutputFolder.h"
#include "SettingsRules.h"
#include "SettingsText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace {
// Sections whose keys a column may name without the section: the columns of the first
// batch tables, which held nothing else.
constexpr std::array<Section, 2> kUnqualifiedSections = {Section::SendTo, Section::Gps};

constexpr std::string_view kNameColumn = "name";
constexpr std::string_view kPresetColumn = "preset";

bool TakesUnqualifiedKey(const SettingsField& field)
{
    return field.value->inSection && std::find(kUnqualifiedSections.begin(), kUnqualifiedSections.end(),
                                               field.value->section) != kUnqualifiedSections.end();
}

const SettingsField* ColumnField(std::string_view column)
{
    for (const SettingsField& field : kSettingsFields)
        if (column == QualifiedKey(field) || (TakesUnqualifiedKey(field) && column == field.key)) return &field;
    return nullptr;
}

std::string ColumnList()
{
    std::string list = std::string(kNameColumn) + ", " + std::string(kPresetColumn);
    for (const SettingsField& field : kSettingsFields) list += ", " + QualifiedKey(field);
    list += "; and without their section";
    for (const SettingsField& field : kSettingsFields)
        if (TakesUnqualifiedKey(field)) list += std::string(" ") + field.key;
    return list;
}

// A camera's folder as the check of the whole table keeps it: the digest of the folder's
// key (SameNameKey) and where its row is, to read the name again when digests meet.
struct FolderDigest {
    std::uint64_t digest;
    std::uint32_t line;
    std::uint32_t offset;  // tables are far below 4 GiB (the command's limit is 64 MiB)
};

// A row whose folder an earlier row has already taken.
struct SharedFolder {
    int line;
    int earlier;
};

// What one reading of the table does about two rows that would share a folder: keeps
// each folder's digest, or tells the rows found to share one, or, for a table that
// passed, nothing.
struct FolderCheck {
    std::vector<FolderDigest>* digests = nullptr;
    const std::vector<SharedFolder>* shared = nullptr;
    DigestKey key;
};

std::string FolderText(const BatchBase& base, const std::string& name)
{
    return base.folderNameText ? base.folderNameText(name) : name;
}

// What a column of the table holds: the name, the preset, or one settings value.
struct Column {
    std::string heading;  // folded to lower case
    const SettingsField* field = nullptr;
};

class Planner {
public:
    Planner(const std::string& fileName, const BatchBase& base, BatchPlan& plan, const FolderCheck& folders)
        : m_fileName(fileName), m_base(base), m_plan(plan), m_folders(folders)
    {
    }

    int NameColumn() const { return m_nameColumn; }

    bool ReadHeader(const CsvRow& header)
    {
        bool sound = true;
        // Each heading and each field found once, by lookup: a header of 40,000 columns
        // is read in linear time.
        std::unordered_map<std::string, std::size_t> headings;
        std::unordered_map<const SettingsField*, std::size_t> fields;
        for (std::size_t index = 0; index < header.cells.size(); ++index) {
            Column column{FoldCase(TrimmedBlanks(header.cells[index])), nullptr};
            column.field = ColumnField(column.heading);
            const auto [earlierHeading, newHeading] = headings.emplace(column.heading, index);
            bool newField = true;
            std::size_t earlier = earlierHeading->second;
            if (newHeading && column.field != nullptr) {
                const auto [earlierField, added] = fields.emplace(column.field, index);
                newField = added;
                earlier = earlierField->second;
            }
            if (!newHeading || !newField) {
                const std::string& earlierName = m_columns[earlier].heading;
                Problem(header.line, "column " + EscapedText(column.heading, true) + " given twice" +
                                         (earlierName != column.heading ? " (as " + EscapedText(earlierName, true) + ")" : ""));
                sound = false;
            } else if (column.heading == kNameColumn) {
                m_nameColumn = static_cast<int>(index);
            } else if (column.heading == kPresetColumn) {
                m_presetColumn = static_cast<int>(index);
            } else if (column.field == nullptr) {
                // The list of columns is long: it is put together only for a problem that is told.
                if (m_problems.Full())
                    m_problems.AddUntold();
                else
                    Problem(header.line, "unknown column \"" + EscapedText(column.heading, true) +
                                             "\"; the columns are " + ColumnList());
                sound = false;
            }
            m_columns.push_back(std::move(column));
        }
        if (m_nameColumn < 0) {
            Problem(header.line, "no name column; the columns are " + ColumnList());
            sound = false;
        }
        return sound;
    }

    ProblemList& Problems() { return m_problems; }

    // False when the visitor asked to stop.
    bool ReadRow(const CsvRow& row, const CameraVisitor& visit)
    {
        const std::size_t problemsBefore = m_problems.Count();
        // Checking alone needs no record: the cells are checked on their own, and only a
        // camera that is given on starts from the base.
        BatchCamera camera{row.line, row.cells.size() > static_cast<std::size_t>(m_nameColumn) ? row.cells[m_nameColumn] : "",
                           visit ? m_base.settings : SetupSettings(), m_base.carrier};
        if (row.cells.size() != m_columns.size()) {
            CameraProblem(camera, std::to_string(row.cells.size()) + " cells, the header has " +
                                      std::to_string(m_columns.size()));
        } else {
            ReadCells(row, camera);
        }
        const std::string folderName = FolderText(m_base, camera.name);
        if (const std::string problem = FolderNameProblem(folderName); !problem.empty()) {
            CameraProblem(camera, problem);
        } else if (m_folders.digests != nullptr) {
            m_folders.digests->push_back({Digest(m_folders.key, SameNameKey(folderName)),
                                          static_cast<std::uint32_t>(row.line), static_cast<std::uint32_t>(row.offset)});
        } else if (m_folders.shared != nullptr && m_nextShared < m_folders.shared->size() &&
                   (*m_folders.shared)[m_nextShared].line == row.line) {
            CameraProblem(camera, "the same folder as the camera on line " +
                                      std::to_string((*m_folders.shared)[m_nextShared++].earlier));
        }
        if (m_problems.Count() != problemsBefore) {
            ++m_plan.refusedRows;
            return true;
        }
        return !visit || visit(camera);
    }

private:
    void ReadCells(const CsvRow& row, BatchCamera& camera)
    {
        if (m_presetColumn >= 0 && !row.cells[m_presetColumn].empty()) {
            const std::string problem = m_base.applyPreset(row.cells[m_presetColumn], camera.settings, camera.carrier);
            if (!problem.empty()) CameraProblem(camera, std::string(kPresetColumn) + ": " + problem);
        }
        for (std::size_t index = 0; index < m_columns.size(); ++index) {
            const SettingsField* field = m_columns[index].field;
            if (field == nullptr || row.cells[index].empty()) continue;
            FieldValue value;
            if (std::optional<std::string> problem = ReadFieldValue(*field, row.cells[index], value)) {
                CameraProblem(camera, QualifiedKey(*field) + ": " + *problem);
                continue;
            }
            StoreFieldValue(std::move(value), camera.settings);
            if (field->value->inSection) SectionSwitch(camera.settings, field->value->section) = 1;
        }
    }

    void Problem(int line, const std::string& message)
    {
        m_problems.Add(m_fileName + ":" + std::to_string(line) + ": " + message);
    }

    void CameraProblem(const BatchCamera& camera, const std::string& message)
    {
        Problem(camera.line, "camera \"" + EscapedText(camera.name, true) + "\": " + message);
    }

    ProblemList m_problems;
    const std::string& m_fileName;
    const BatchBase& m_base;
    BatchPlan& m_plan;
    const FolderCheck& m_folders;
    std::size_t m_nextShared = 0;
    std::vector<Column> m_columns;
    int m_nameColumn = -1;
    int m_presetColumn = -1;
};
}  // namespace

std::string_view TextInMemory::Next()
{
    const std::size_t start = std::min(m_index, m_text.size());
    const std::string_view piece = m_text.substr(start, m_pieceSize == 0 ? std::string_view::npos : m_pieceSize);
    m_index = start + piece.size();
    return piece;
}

CsvCursor::CsvCursor(TableText& text, std::size_t offset) : m_text(text), m_pieceStart(offset)
{
    m_text.Seek(offset);
    m_piece = m_text.Next();
    if (offset == 0) m_index = m_piece.size() - WithoutByteOrderMark(m_piece).size();
}

// True while there is a byte at m_index, taking the next piece when this one is done.
bool CsvCursor::More()
{
    while (m_index >= m_piece.size()) {
        if (m_piece.empty()) return false;
        m_pieceStart += m_piece.size();
        m_index = 0;
        m_piece = m_text.Next();
    }
    return true;
}

bool CsvCursor::Next(CsvRow& row)
{
    while (m_problem.empty() && More()) {
        row.line = m_line;
        row.offset = Offset();
        row.cells.clear();
        std::string cell;
        bool rowEnded = false;
        while (!rowEnded) {
            const bool quoted = More() && Peek() == '"';
            if (quoted) {
                const int opened = m_line;
                for (++m_index;;) {
                    if (!More()) {
                        if (!m_text.Failed())
                            m_problem = std::to_string(opened) + ": a quoted cell without its closing quote";
                        return false;
                    }
                    const char character = m_piece[m_index++];
                    if (character == '"') {
                        if (More() && Peek() == '"') {
                            cell += '"';
                            ++m_index;
                            continue;
                        }
                        break;
                    }
                    if (character == '\n') ++m_line;
                    cell += character;
                }
            }
            const std::size_t quotedLength = cell.size();
            if (quoted && More() && Peek() == '\r') {
                // CR ends a quoted cell only before LF or at the end, where it is dropped
                // as the line end it is.
                ++m_index;
                if (More() && Peek() != '\n') {
                    m_problem = std::to_string(m_line) + ": text after the closing quote of a quoted cell";
                    return false;
                }
            } else if (quoted && More() && Peek() != ',' && Peek() != '\n') {
                // "ab"cd is no cell of CSV: taking it as abcd would guess at what was meant.
                m_problem = std::to_string(m_line) + ": text after the closing quote of a quoted cell";
                return false;
            }
            // A plain loop: find_first_of looks each byte up in the set with a call of its own.
            while (More()) {
                std::size_t end = m_index;
                while (end < m_piece.size() && m_piece[end] != ',' && m_piece[end] != '\n') ++end;
                cell.append(m_piece.substr(m_index, end - m_index));
                m_index = end;
                if (end < m_piece.size()) break;
            }
            if (More() && Peek() == ',') {
                ++m_index;
            } else {
                rowEnded = true;
                if (More()) ++m_index;  // the line's LF
                ++m_line;
                if (cell.size() > quotedLength && cell.back() == '\r') cell.pop_back();
            }
            row.cells.push_back(std::move(cell));
            cell.clear();
        }
        // A row that reading cut short is not the row the table holds.
        if (m_text.Failed()) return false;
        if (row.cells.size() > 1 || !row.cells.front().empty()) return true;
    }
    return false;
}

CsvReading ReadCsv(std::string_view text)
{
    CsvReading reading;
    TextInMemory source(text);
    CsvCursor cursor(source);
    for (CsvRow row; cursor.Next(row);) reading.rows.push_back(row);
    reading.problem = cursor.Problem();
    return reading;
}

namespace {
// A spreadsheet takes a cell that begins with one of these for a formula; the summary
// is opened in one, and its cells come from a table someone else may have written.
bool StartsLikeAFormula(std::string_view text)
{
    return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' || text[0] == '\t' ||
                             text[0] == '\r');
}

// The usual guard: an apostrophe before such a cell makes the spreadsheet show it as text.
void AppendCsvCell(std::string& out, std::string_view text)
{
    const std::string_view guard = StartsLikeAFormula(text) ? "'" : "";
    if (std::none_of(text.begin(), text.end(),
                     [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; })) {
        out += guard;
        out += text;
        return;
    }
    out += '"';
    out += guard;
    for (const char character : text) {
        if (character == '"') out += '"';
        out += character;
    }
    out += '"';
}
}  // namespace

std::string CsvCell(std::string_view text)
{
    std::string cell;
    AppendCsvCell(cell, text);
    return cell;
}

std::string FolderNameProblem(std::string_view name)
{
    if (name.empty()) return "the name is empty";
    if (name == "." || name == "..") return "the name . or .. is no folder of its own";
    if (std::any_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }))
        return "the name holds a path separator";
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return "the name holds a control character";
    if (std::any_of(name.begin(), name.end(), [](char c) {
            return c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' || c == '*';
        }))
        return "the name holds a character that Windows refuses in folder names (< > : \" | ? *)";
    if (name.back() == '.' || name.back() == ' ') return "the name ends in a dot or a space, which Windows drops";
    if (IsReservedDeviceName(name)) return "the name is a device name reserved by Windows";
    if (name.size() > 255) return "the name is longer than 255 bytes";
    if (const std::string key = SameNameKey(name); key == kBatchSummaryName || key == PartialFileName(std::string(kBatchSummaryName)))
        return "the name is that of the batch's summary file";
    return UnreadableNameProblem(name);
}

namespace {
// One reading of the whole table, from its start.
BatchPlan ReadTable(TableText& text, const std::string& fileName, const BatchBase& base, const CameraVisitor& visit,
                    const FolderCheck& folders, int& nameColumn)
{
    BatchPlan plan;
    CsvCursor cursor(text);
    CsvRow row;
    if (!cursor.Next(row)) {
        plan.unread = text.Failed();
        plan.problems.push_back(fileName + (cursor.Problem().empty() ? ": no header row" : ":" + cursor.Problem()));
        return plan;
    }
    Planner planner(fileName, base, plan, folders);
    if (planner.ReadHeader(row)) {
        nameColumn = planner.NameColumn();
        bool going = true;
        while (going && cursor.Next(row)) {
            ++plan.rowCount;
            going = planner.ReadRow(row, visit);
        }
        if (!cursor.Problem().empty()) {
            planner.Problems().Add(fileName + ":" + cursor.Problem());
        } else if (plan.rowCount == 0) {
            planner.Problems().Add(fileName + ": no camera rows below the header");
        }
    }
    plan.unread = text.Failed();
    plan.problems = std::move(planner.Problems()).Told(fileName);
    return plan;
}

// The rows whose folder an earlier row takes, in the table's order. Only rows whose
// digests meet are read again, and their names compared whole, so the rule stays exact
// however digests fall. False when reading the text again failed.
bool FindSharedFolders(TableText& text, std::vector<FolderDigest>& digests, int nameColumn, const BatchBase& base,
                       std::vector<SharedFolder>& shared)
{
    std::sort(digests.begin(), digests.end(), [](const FolderDigest& left, const FolderDigest& right) {
        return left.digest != right.digest ? left.digest < right.digest : left.line < right.line;
    });
    for (std::size_t first = 0; first < digests.size();) {
        std::size_t end = first + 1;
        while (end < digests.size() && digests[end].digest == digests[first].digest) ++end;
        // The different names among rows of one digest, each with the first line that has it.
        std::vector<std::pair<std::string, int>> names;
        for (std::size_t index = first; end - first > 1 && index < end; ++index) {
            CsvCursor cursor(text, digests[index].offset);
            CsvRow row;
            if (!cursor.Next(row) || row.cells.size() <= static_cast<std::size_t>(nameColumn)) return false;
            const int line = static_cast<int>(digests[index].line);
            const std::string key = SameNameKey(FolderText(base, row.cells[static_cast<std::size_t>(nameColumn)]));
            const auto earlier = std::find_if(names.begin(), names.end(), [&](const auto& name) { return name.first == key; });
            if (earlier != names.end())
                shared.push_back({line, earlier->second});
            else
                names.emplace_back(key, line);
        }
        first = end;
    }
    std::sort(shared.begin(), shared.end(), [](const SharedFolder& left, const SharedFolder& right) {
        return left.line < right.line;
    });
    return true;
}
}  // namespace

BatchPlan PlanBatch(TableText& text, const std::string& fileName, const BatchBase& base, const CameraVisitor& visit)
{
    int nameColumn = -1;
    if (visit) return ReadTable(text, fileName, base, visit, FolderCheck{}, nameColumn);
    // The digests of the folders' keys first; only when two rows turn out to share a
    // folder is the table read once more, to tell them among the other problems in order.
    std::vector<FolderDigest> digests;
    FolderCheck folders{&digests, nullptr, RandomDigestKey()};
    BatchPlan plan = ReadTable(text, fileName, base, {}, folders, nameColumn);
    if (plan.unread || digests.size() < 2) return plan;
    std::vector<SharedFolder> shared;
    if (!FindSharedFolders(text, digests, nameColumn, base, shared)) {
        plan.unread = true;
        return plan;
    }
    if (shared.empty()) return plan;
    std::vector<FolderDigest>().swap(digests);
    return ReadTable(text, fileName, base, {}, FolderCheck{nullptr, &shared, {}}, nameColumn);
}

BatchPlan PlanBatch(std::string_view csvText, const std::string& fileName, const BatchBase& base,
                    const CameraVisitor& visit)
{
    TextInMemory text(csvText);
    return PlanBatch(text, fileName, base, visit);
}

std::string BatchSummaryHeader() { return "camera,folder,sections,carrier,warnings\r\n"; }

std::string BatchSummaryRow(const BatchCamera& camera, std::string_view folder, const std::vector<std::string>& warnings)
{
    // Put together in place: a batch makes one row per camera, 100,000 in a large fleet.
    std::string row;
    AppendCsvCell(row, camera.name);
    row += ',';
    AppendCsvCell(row, folder);
    row += ',';
    bool first = true;
    for (const Section section : kSections) {
        if (!IsSectionOn(camera.settings, section)) continue;
        if (!first) row += ' ';
        row += kSectionNames[SectionIndex(section)];
        first = false;
    }
    row += ',';
    AppendCsvCell(row, camera.carrier);
    row += ',';
    std::string warningText;
    for (const std::string& warning : warnings) {
        if (!warningText.empty()) warningText += "; ";
        warningText += warning;
    }
    AppendCsvCell(row, warningText);
    return row += "\r\n";
}
