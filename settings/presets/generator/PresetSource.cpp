// A provider's MMS settings come from its first access point whose usage is "mms"; its
// data settings from the first whose usage is "internet" or not given. Other access
// points (wap, combined ones, further plans) are left out: one preset per provider.
#include "PresetSource.h"

#include "SettingsRules.h"
#include "ValueWarnings.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace {
// Must follow kPresetValues' order, because ReadMms and ReadData index values by these names while
// CheckPreset finds each column's field through kPresetValues.
enum Column { MmsApn, MmsUserName, MmsPassword, Mmsc, MmsProxy, MmsPort, CellApn, CellUserName, CellPassword };

// Strips spaces, tabs, CR and LF at both ends, so " web \n" becomes "web". A text made only of
// these gives "".
std::string Trimmed(const char* text)
{
    std::string_view view = text;
    const std::size_t first = view.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(view.substr(first, view.find_last_not_of(" \t\r\n") - first + 1));
}

std::string ChildText(const pugi::xml_node& node, const char* name) { return Trimmed(node.child(name).child_value()); }

// The name without a language tag, or the first name when every one has a tag.
std::string PrimaryName(const pugi::xml_node& node)
{
    // The first untagged name wins; otherwise the first name child is used, or "" when there is
    // none.
    for (const pugi::xml_node name : node.children("name"))
        if (!name.attribute("xml:lang")) return Trimmed(name.child_value());
    return ChildText(node, "name");
}

// The type attribute of the usage child; "" when either is absent, which FirstApn counts as
// internet.
std::string UsageOf(const pugi::xml_node& apn) { return apn.child("usage").attribute("type").value(); }

pugi::xml_node FirstApn(const pugi::xml_node& gsm, bool forMms)
{
    for (const pugi::xml_node apn : gsm.children("apn")) {
        const std::string usage = UsageOf(apn);
        // Only the first access point that matches the wanted use is returned. When none does, a
        // null node is returned, which tests false.
        if (forMms ? usage == "mms" : usage.empty() || usage == "internet") return apn;
    }
    return {};
}

void ReadMms(const pugi::xml_node& apn, PresetRecord& preset)
{
    preset.hasMms = true;
    preset.values[MmsApn] = Trimmed(apn.attribute("value").value());
    preset.values[MmsUserName] = ChildText(apn, "username");
    preset.values[MmsPassword] = ChildText(apn, "password");
    preset.values[Mmsc] = ChildText(apn, "mmsc");
    // The data writes the proxy as HOST:PORT; the file keeps the two apart.
    const std::string proxy = ChildText(apn, "mmsproxy");
    const std::size_t colon = proxy.rfind(':');
    preset.values[MmsProxy] = proxy.substr(0, colon);
    if (colon != std::string::npos) preset.values[MmsPort] = proxy.substr(colon + 1);
}

void ReadData(const pugi::xml_node& apn, PresetRecord& preset)
{
    preset.hasData = true;
    preset.values[CellApn] = Trimmed(apn.attribute("value").value());
    preset.values[CellUserName] = ChildText(apn, "username");
    preset.values[CellPassword] = ChildText(apn, "password");
}

// Each column gets at most one refusal, from the first check it fails in this order. The columns
// of a section the provider lacks are empty but still checked. An empty port passes the digit
// test, since all_of holds for no characters.
void CheckPreset(PresetRecord& preset)
{
    if (!preset.hasMms && !preset.hasData) {
        preset.refusals.push_back("no MMS or internet access point");
        return;
    }
    for (std::size_t column = 0; column < kPresetValues.size(); ++column) {
        const std::string& text = preset.values[column];
        const SettingsField& field = FieldOf(*kPresetValues[column]);
        const std::string key = QualifiedKey(field);
        if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            preset.refusals.push_back(key + ": not plain ASCII");
        } else if (column == MmsProxy && !text.empty() && !IsDottedIpv4(text)) {
            preset.refusals.push_back(key + ": not a dotted IPv4 address");
        } else if (column == MmsPort && !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            preset.refusals.push_back(key + ": not a port number");
        } else if (std::optional<std::string> problem = TextProblem(field, text)) {
            preset.refusals.push_back(key + ": " + *problem);
        }
    }
}

PresetRecord ReadProvider(const pugi::xml_node& provider, const PresetRecord& country)
{
    // Starts from the country's record, so the code and the country name carry over.
    PresetRecord preset = country;
    preset.provider = PrimaryName(provider);
    const pugi::xml_node gsm = provider.child("gsm");
    // Without a gsm element the values stay empty and CheckPreset is skipped, so this is the only
    // refusal.
    if (!gsm) {
        preset.refusals.push_back("no GSM access point");
        return preset;
    }
    if (const pugi::xml_node apn = FirstApn(gsm, true)) ReadMms(apn, preset);
    if (const pugi::xml_node apn = FirstApn(gsm, false)) ReadData(apn, preset);
    CheckPreset(preset);
    return preset;
}

std::string NetworkIdOf(const pugi::xml_node& provider)
{
    const pugi::xml_node id = provider.child("gsm").child("network-id");
    if (!id) return {};
    // For mcc 234 and mnc 15 this gives "234-15". It gives "" when the first gsm element has no
    // network-id.
    return std::string(id.attribute("mcc").value()) + "-" + id.attribute("mnc").value();
}

// Providers that share a name within a country (matched without regard to case) are told
// apart by their first network code, or failing that by their place in the list.
void MakeNamesUnique(std::vector<PresetRecord>& presets, const std::vector<pugi::xml_node>& nodes)
{
    std::map<std::string, int> counts;
    for (const PresetRecord& preset : presets) ++counts[FoldCase(preset.provider)];
    std::map<std::string, int> seen;
    for (std::size_t index = 0; index < presets.size(); ++index) {
        const std::string folded = FoldCase(presets[index].provider);
        // Only names that two or more providers share, after case folding, are changed.
        if (counts[folded] < 2) continue;
        // nodes[index] is the XML element of presets[index]; ReadPresetXml fills both lists in
        // step.
        const std::string id = NetworkIdOf(nodes[index]);
        // place counts every holder of the name. With two "Example" rows, the first with 234-15
        // and the second with no network-id, the names become "Example (234-15)" and "Example
        // (#2)".
        const int place = ++seen[folded];
        std::string& provider = presets[index].provider;
        provider += id.empty() ? " (#" + std::to_string(place) : " (" + id;
        provider += ")";
    }
    // Two providers with the same name and the same first network code still need two names.
    std::map<std::string, int> taken;
    // This pass runs on the new names: two rows that both have 234-15 become "Example (234-15)"
    // and "Example (234-15) #2".
    for (PresetRecord& preset : presets) {
        const int place = ++taken[FoldCase(preset.provider)];
        if (place > 1) preset.provider += " #" + std::to_string(place);
    }
}
}  // namespace

PresetSource ReadPresetXml(std::string_view xml)
{
    PresetSource source;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    // A parse failure is reported with pugixml's description and the byte offset where parsing
    // stopped.
    if (!parsed) {
        source.problem = std::string("not readable XML: ") + parsed.description() + " at byte " +
                         std::to_string(parsed.offset);
        return source;
    }
    const pugi::xml_node root = document.child("serviceproviders");
    if (!root) {
        source.problem = "no <serviceproviders> element";
        return source;
    }
    for (const pugi::xml_node country : root.children("country")) {
        PresetRecord base;
        base.country = Trimmed(country.attribute("code").value());
        // Lower-case ASCII letters are raised, so codes are stored upper case as CountryNamed
        // expects.
        std::transform(base.country.begin(), base.country.end(), base.country.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
        base.countryName = PrimaryName(country);
        std::vector<PresetRecord> presets;
        std::vector<pugi::xml_node> nodes;
        for (const pugi::xml_node provider : country.children("provider")) {
            presets.push_back(ReadProvider(provider, base));
            nodes.push_back(provider);
        }
        // Names are made unique within each country only, so the same provider name may appear
        // under two countries.
        MakeNamesUnique(presets, nodes);
        source.presets.insert(source.presets.end(), presets.begin(), presets.end());
    }
    return source;
}

PresetSource ReadPresetFile(const std::string& path)
{
    PresetSource source;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // The errno left by the failed fopen gives the reason through strerror.
        source.problem = "cannot open " + path + ": " + std::strerror(errno);
        return source;
    }
    std::string xml;
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) xml.append(buffer, count);
    std::fclose(file);
    return ReadPresetXml(xml);
}
