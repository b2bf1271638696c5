// The card's folder on the command line. The names are listed with the platform's
// listing, which follows no link; the copy is written through the same file object and
// SAVE's writer as every MMS.CFG, and read back as LOAD reads it.
#include "CardFolder.h"

#include "CommandHelpers.h"
#include "ConfigImage.h"
#include "FolderListing.h"
#include "SettingsText.h"

#include <ostream>
#include <vector>

namespace mmscfg {
namespace {
CardEntryKind CardKindOf(EntryKind kind)
{
    switch (kind) {
    case EntryKind::file: return CardEntryKind::File;
    case EntryKind::folder: return CardEntryKind::Folder;
    case EntryKind::none:
    case EntryKind::link:
    case EntryKind::pipe:
    case EntryKind::device:
    case EntryKind::other: break;
    }
    return CardEntryKind::Other;
}

const char* NearMissWords(NearMissKind kind)
{
    switch (kind) {
    case NearMissKind::OtherCase: return "the name in other letters; the camera looks for MMS.CFG";
    case NearMissKind::CopyName:
        return "named as a second copy or download is named; the camera reads only MMS.CFG";
    case NearMissKind::ExtraExtension:
        return "an extension after .CFG, which Windows may hide; the camera reads only MMS.CFG";
    case NearMissKind::InFolder: return "in a folder; the camera reads MMS.CFG only in the card's root folder";
    }
    return "";
}
}  // namespace

std::optional<CardFindings> FindOnCardFolder(const std::string& folder, Io& io)
{
    std::vector<FolderItem> items;
    if (const FileError error = ListFolder(folder, items); error.failed()) {
        io.err << "mmscfg: cannot list the folder " << folder << ": " << ErrorText(error) << "\n";
        return std::nullopt;
    }
    std::vector<CardEntry> entries;
    for (const FolderItem& item : items) {
        CardEntry entry{item.name, CardKindOf(item.kind), {}};
        std::vector<FolderItem> inside;
        // A folder that cannot be listed (the system's own) holds nothing to name.
        if (item.kind == EntryKind::folder && !ListFolder(Joined(folder, item.name), inside).failed())
            for (FolderItem& inner : inside) entry.inside.push_back(std::move(inner.name));
        entries.push_back(std::move(entry));
    }
    return FindOnCard(entries);
}

void PrintCardDoubts(const std::string& folder, const CardFindings& findings, std::ostream& stream)
{
    for (const NearMiss& nearMiss : findings.nearMisses) {
        // The names come from the card and are escaped, each on its own so that this
        // system's separator stays as it is; the folder is the one the user gave.
        const std::string name = EscapedText(nearMiss.name, true);
        const std::string path = nearMiss.folder.empty() ? name : Joined(EscapedText(nearMiss.folder, true), name);
        stream << Joined(folder, path) << ": " << NearMissWords(nearMiss.kind) << "\n";
    }
    const RootJudgement& root = findings.root;
    if (root.look == RootLook::InsideCameraFolder)
        stream << folder << ": holds " << EscapedText(root.cameraFolder, true)
               << ", a folder a camera makes inside DCIM: this looks like the DCIM folder, not the card's root\n";
    else if (root.look == RootLook::ManyEntries)
        stream << folder << ": " << root.countedEntries
               << " other entries and no DCIM folder: this does not look like the root of a camera's card\n";
}

bool WriteToCard(const std::string& folder, SetupSettings& settings, bool anyFolder, Io& io)
{
    const std::optional<CardFindings> findings = FindOnCardFolder(folder, io);
    if (!findings) return false;
    const std::string path = Joined(folder, std::string(kCardConfigName));
    if (findings->config == CardConfigState::NotAFile) {
        io.err << "mmscfg make: " << path << " is not a file; nothing written\n";
        return false;
    }
    if (!findings->root.looksLikeRoot && !anyFolder) {
        PrintCardDoubts(folder, *findings, io.err);
        io.err << "mmscfg make: nothing written; --any-folder writes there all the same\n";
        return false;
    }
    PrintCardDoubts(folder, *findings, io.out);
    if (findings->config == CardConfigState::File) {
        FileBytes old;
        const std::optional<Examination> examination = ExamineFile(path, io, old);
        io.out << "replacing " << path
               << (examination ? ", which sets " + SectionsOnText(*examination) : std::string(", no configuration file"))
               << "\n";
    }
    if (!WriteConfig(path, settings, io)) {
        io.err << "mmscfg make: not saved to the card\n";
        return false;
    }
    FileBytes copy;
    if (!ReadConfigBytes(path, io, copy)) {
        io.err << "mmscfg make: not saved to the card: the copy could not be read back\n";
        return false;
    }
    const ConfigImage image = BuildConfigImage(settings);
    // What is kept of the copy is far longer than the image, so a longer copy shows as such.
    const CopyComparison comparison = CompareCardCopy(image, AsBytes(copy.bytes));
    if (!comparison.same) {
        io.err << "mmscfg make: " << path << " reads back as " << copy.size
               << " bytes that differ from what was written (from byte " << comparison.firstDifference
               << " on): not saved to the card\n";
        return false;
    }
    io.out << "saved " << path << ": written and read back, the same " << image.size() << " bytes\n";
    return true;
}
}  // namespace mmscfg
