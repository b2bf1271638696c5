// Camera names become folder names on whatever system copies the files to the cards,
// so the rules are Windows' (the stricter): no separators, no reserved device names, no
// characters it refuses, no trailing dot or space, and no two names that differ in case.
#include "Batch.h"

#include "SettingsRules.h"
#include "SettingsText.h"

#include <algorithm>
#include <array>
#include <map>

namespace {
constexpr std::array<Section, 2> kBatchSections = {Section::SendTo, Section::Gps};

// Linear search of kSettingsFields for a field whose key equals the column and whose section is
// one of kBatchSections; fields outside a section never match.
const SettingsField* ColumnField(std::string_view column)
{
    for (const SettingsField& field : kSettingsFields) {
        const bool offered = field.value->inSection &&
                             std::find(kBatchSections.begin(), kBatchSections.end(), field.value->section) !=
                                 kBatchSections.end();
        if (offered && column == field.key) return &field;
    }
    return nullptr;
}

std::string ColumnList()
{
    std::string list = "name";
    for (const SettingsField& field : kSettingsFields)
        if (ColumnField(field.key) == &field) list += std::string(", ") + field.key;
    return list;
}

// The stem is everything before the first dot, folded to lower case, with trailing spaces dropped:
// "Com3 .txt" gives "com3" and is reserved, while "com0" and "com10" are not.
bool IsReservedDeviceName(std::string_view name)
{
    std::string stem = FoldCase(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    static constexpr std::array<std::string_view, 4> kDevices = {"con", "prn", "aux", "nul"};
    if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()) return true;
    return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) && stem[3] >= '1' && stem[3] <= '9';
}

class Planner {
public:
    Planner(const std::string& fileName, const SetupSettings& base, BatchPlan& plan)
        : m_fileName(fileName), m_base(base), m_plan(plan)
    {
    }

    // Columns are compared after trimming and folding case, so "Name" and " name" count as the
    // same column twice. Every heading is pushed, refused or not, so m_columns stays aligned with
    // the cells of later rows.
    bool ReadHeader(const CsvRow& header)
    {
        bool sound = true;
        for (std::size_t index = 0; index < header.cells.size(); ++index) {
            const std::string column = FoldCase(TrimmedBlanks(header.cells[index]));
            const auto earlier = std::find(m_columns.begin(), m_columns.end(), column);
            if (earlier != m_columns.end()) {
                Problem(header.line, "column " + column + " given twice");
                sound = false;
            } else if (column == "name") {
                // A second name column is caught by the duplicate check above, so this index is
                // always the first one.
                m_nameColumn = static_cast<int>(index);
            } else if (ColumnField(column) == nullptr) {
                Problem(header.line, "unknown column \"" + EscapedText(column, true) + "\"; the columns are " + ColumnList());
                sound = false;
            }
            m_columns.push_back(column);
        }
        if (m_nameColumn < 0) {
            Problem(header.line, "no name column; the columns are " + ColumnList());
            sound = false;
        }
        return sound;
    }

    // The name comes from its column, or is empty when the row is too short. On a wrong cell count
    // no cells are read and no camera is added, but the name is still checked. refusedRows grows
    // once per row, however many problems the row had.
    void ReadRow(const CsvRow& row)
    {
        const std::string name = row.cells.size() > static_cast<std::size_t>(m_nameColumn) ? row.cells[m_nameColumn] : "";
        const std::string where = "camera \"" + EscapedText(name, true) + "\": ";
        const std::size_t problemsBefore = m_plan.problems.size();
        if (row.cells.size() != m_columns.size()) {
            Problem(row.line, where + std::to_string(row.cells.size()) + " cells, the header has " +
                                  std::to_string(m_columns.size()));
        } else {
            ReadCells(row, where);
        }
        if (const std::string problem = FolderNameProblem(name); !problem.empty()) {
            Problem(row.line, where + problem);
        } else if (const auto [place, added] = m_folderLines.emplace(FoldCase(name), row.line); !added) {
            Problem(row.line, where + "the same folder as the camera on line " + std::to_string(place->second));
        }
        if (m_plan.problems.size() != problemsBefore) ++m_plan.refusedRows;
    }

private:
    // The camera starts as a copy of the base. Columns with no field, such as name, are skipped. A
    // bad cell is reported and the remaining cells are still read. Each stored value turns its
    // section's switch on, and the camera is added whenever the cell count matched.
    void ReadCells(const CsvRow& row, const std::string& where)
    {
        BatchCamera camera{row.cells[m_nameColumn], m_base};
        for (std::size_t index = 0; index < m_columns.size(); ++index) {
            const SettingsField* field = ColumnField(m_columns[index]);
            if (field == nullptr) continue;
            FieldValue value;
            if (std::optional<std::string> problem = ReadFieldValue(*field, row.cells[index], value)) {
                Problem(row.line, where + QualifiedKey(*field) + ": " + *problem);
                continue;
            }
            StoreFieldValue(value, camera.settings);
            SectionSwitch(camera.settings, field->value->section) = 1;
        }
        m_plan.cameras.push_back(std::move(camera));
    }

    void Problem(int line, const std::string& message)
    {
        m_plan.problems.push_back(m_fileName + ":" + std::to_string(line) + ": " + message);
    }

    // Held by reference: the caller's string, base and plan must outlive the Planner, as they do
    // inside PlanBatch.
    const std::string& m_fileName;
    const SetupSettings& m_base;
    BatchPlan& m_plan;
    std::vector<std::string> m_columns;
    // Stays -1 until the header names a column. PlanBatch calls ReadRow only after ReadHeader
    // returns true, so the index is set by then.
    int m_nameColumn = -1;
    std::map<std::string, int> m_folderLines;
};
}  // namespace

CsvReading ReadCsv(std::string_view text)
{
    CsvReading reading;
    text = WithoutByteOrderMark(text);
    int line = 1;
    std::size_t index = 0;
    while (index < text.size()) {
        CsvRow row{line, {}};
        std::string cell;
        bool rowEnded = false;
        while (!rowEnded) {
            // A quote opens a quoted cell only at the start of a cell; a quote later in a cell is
            // kept as text.
            if (index < text.size() && text[index] == '"') {
                const int opened = line;
                for (++index;; ++index) {
                    if (index >= text.size()) {
                        // The report carries the line where the quote opened, not the end of the
                        // text.
                        reading.problem = std::to_string(opened) + ": a quoted cell without its closing quote";
                        return reading;
                    }
                    if (text[index] == '"') {
                        if (index + 1 < text.size() && text[index + 1] == '"') {
                            cell += '"';
                            ++index;
                            continue;
                        }
                        ++index;
                        break;
                    }
                    // Line breaks inside quotes advance the count, so later rows keep their true
                    // line numbers.
                    if (text[index] == '\n') ++line;
                    cell += text[index];
                }
            }
            // Text after a closing quote is appended unquoted ("ab"cd gives abcd). The CR trim
            // below looks only past this length, so a CR inside quotes stays.
            const std::size_t quotedLength = cell.size();
            while (index < text.size() && text[index] != ',' && text[index] != '\n') cell += text[index++];
            if (index < text.size() && text[index] == ',') {
                ++index;
            } else {
                rowEnded = true;
                // On a last line without LF, index is already at the end and nothing is skipped.
                if (index < text.size()) ++index;  // the line's LF
                ++line;
                // For "a,b\r\n" the last cell "b\r" becomes "b".
                if (cell.size() > quotedLength && cell.back() == '\r') cell.pop_back();
            }
            row.cells.push_back(std::move(cell));
            cell.clear();
        }
        // An empty line yields one empty cell and is dropped, but its line was still counted. A
        // line holding only "" is dropped the same way.
        if (row.cells.size() > 1 || !row.cells.front().empty()) reading.rows.push_back(std::move(row));
    }
    return reading;
}

std::string FolderNameProblem(std::string_view name)
{
    // The checks run in order and the first rule broken is the one returned.
    if (name.empty()) return "the name is empty";
    if (name == "." || name == "..") return "the name . or .. is no folder of its own";
    if (name.find_first_of("/\\") != std::string_view::npos) return "the name holds a path separator";
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return "the name holds a control character";
    if (name.find_first_of("<>:\"|?*") != std::string_view::npos)
        return "the name holds a character that Windows refuses in folder names (< > : \" | ? *)";
    if (name.back() == '.' || name.back() == ' ') return "the name ends in a dot or a space, which Windows drops";
    if (IsReservedDeviceName(name)) return "the name is a device name reserved by Windows";
    // The limit is in bytes, so a multi-byte UTF-8 character uses more than one.
    if (name.size() > 255) return "the name is longer than 255 bytes";
    return {};
}

BatchPlan PlanBatch(std::string_view csvText, const std::string& fileName, const SetupSettings& base)
{
    BatchPlan plan;
    const CsvReading csv = ReadCsv(csvText);
    if (!csv.problem.empty()) {
        // The CSV problem already begins with its line number, so only a colon joins it to the
        // file name.
        plan.problems.push_back(fileName + ":" + csv.problem);
        return plan;
    }
    if (csv.rows.empty()) {
        plan.problems.push_back(fileName + ": no header row");
        return plan;
    }
    Planner planner(fileName, base, plan);
    // A refused header stops before any row is read, and rowCount stays 0.
    if (!planner.ReadHeader(csv.rows.front())) return plan;
    for (std::size_t index = 1; index < csv.rows.size(); ++index) planner.ReadRow(csv.rows[index]);
    // The header row is not counted: a header with three rows below it gives rowCount 3.
    plan.rowCount = csv.rows.size() - 1;
    if (plan.rowCount == 0) plan.problems.push_back(fileName + ": no camera rows below the header");
    return plan;
}
