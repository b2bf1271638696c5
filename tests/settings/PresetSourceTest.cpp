// The preset generator's reading of the providers' XML: on the real installed file
// (counted independently of the reader, known providers, refusals), on small hand-made
// documents for each rule, and the compiled-in table against a fresh reading.
#include "PresetSource.h"
#include "Presets.h"
#include "SettingsRules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace {

// The installed file is parsed once, on first use, and shared by every test that reads it.
const PresetSource& RealSource()
{
    static const PresetSource source = ReadPresetFile(PELLROW_PROVIDER_XML);
    return source;
}

// Linear search by exact country code and provider name. The pointer is valid as long as the
// source lives, which for RealSource is the whole run.
const PresetRecord* Find(const PresetSource& source, const std::string& country, const std::string& provider)
{
    for (const PresetRecord& preset : source.presets)
        if (preset.country == country && preset.provider == provider) return &preset;
    return nullptr;
}

// Columns of PresetRecord::values, in kPresetValues' order.
enum { MmsApn, MmsUserName, MmsPassword, Mmsc, MmsProxy, MmsPort, CellApn, CellUserName, CellPassword };

// "<provider" outside comments, counted on the raw text.
std::size_t CountProviderElements(const std::string& xml)
{
    // Counts on the raw text without the reader, so the size check does not lean on the code it
    // tests.
    std::size_t count = 0;
    std::size_t position = 0;
    while ((position = xml.find('<', position)) != std::string::npos) {
        // A comment is skipped up to its closing marker; an unclosed comment ends the count.
        if (xml.compare(position, 4, "<!--") == 0) {
            position = xml.find("-->", position);
            if (position == std::string::npos) break;
        } else if (xml.compare(position, 10, "<provider>") == 0 || xml.compare(position, 10, "<provider ") == 0) {
            ++count;
        }
        // Steps past the bracket, or past the comment's closing marker, so the next search starts
        // beyond it.
        ++position;
    }
    return count;
}

std::string Document(const std::string& providers)
{
    // The country code is lower case here; the records are expected to carry it upper case, as XX.
    return "<?xml version=\"1.0\"?><serviceproviders format=\"2.0\"><country code=\"xx\"><name>Testland</name>" +
           providers + "</country></serviceproviders>";
}

std::string Provider(const std::string& name, const std::string& apns)
{
    // Every provider made this way has the network id 001-01, which later labels providers that
    // share a name.
    return "<provider><name>" + name + "</name><gsm><network-id mcc=\"001\" mnc=\"01\"/>" + apns + "</gsm></provider>";
}

std::string MmsApnXml(const std::string& mmsc, const std::string& proxy)
{
    // The proxy may carry a port after a colon; the reader splits it into the proxy and port
    // values.
    return "<apn value=\"mms\"><usage type=\"mms\"/><mmsc>" + mmsc + "</mmsc><mmsproxy>" + proxy + "</mmsproxy></apn>";
}

TEST(PresetSource, ReadsEveryProviderOfTheInstalledData)
{
    const PresetSource& source = RealSource();
    ASSERT_EQ(source.problem, "");
    std::ifstream in(PELLROW_PROVIDER_XML, std::ios::binary);
    const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Each provider element yields one record, refused ones included.
    EXPECT_EQ(source.presets.size(), CountProviderElements(xml));
    // A floor that catches a nearly empty or wrong data file.
    EXPECT_GT(source.presets.size(), 600u);

    std::set<std::string> names;
    std::size_t refused = 0;
    for (const PresetRecord& preset : source.presets) {
        EXPECT_EQ(preset.country.size(), 2u) << preset.provider;
        EXPECT_FALSE(preset.provider.empty()) << preset.country;
        // Country and case-folded name together must be unique, so two providers whose names
        // differ only in case within one country must already have been made distinct.
        EXPECT_TRUE(names.insert(preset.country + "/" + FoldCase(preset.provider)).second) << preset.provider;
        if (!preset.refusals.empty()) ++refused;
    }
    // Some providers are refused, but fewer than half.
    EXPECT_GT(refused, 0u);
    EXPECT_LT(refused, source.presets.size() / 2);
}

TEST(PresetSource, KnowsProvidersOfTheInstalledData)
{
    const PresetRecord* andorra = Find(RealSource(), "AD", "Andorra Telecom (Mobiland)");
    ASSERT_NE(andorra, nullptr);
    EXPECT_EQ(andorra->countryName, "Andorra");
    EXPECT_TRUE(andorra->hasMms && andorra->hasData);
    EXPECT_EQ(andorra->values[MmsApn], "mms");
    EXPECT_EQ(andorra->values[Mmsc], "http://mms.ad/mmsc");
    EXPECT_EQ(andorra->values[MmsProxy], "192.168.21.50");  // given as 192.168.21.50:8080
    EXPECT_EQ(andorra->values[MmsPort], "8080");
    EXPECT_EQ(andorra->values[CellApn], "internetand");  // the first of its internet access points
    EXPECT_TRUE(andorra->refusals.empty());

    const PresetRecord* awcc = Find(RealSource(), "AF", "AWCC");
    ASSERT_NE(awcc, nullptr);
    EXPECT_EQ(awcc->values[CellUserName], "awcc");
    EXPECT_EQ(awcc->values[CellPassword], "1111");

    // A long MMSC and a host name for a proxy: listed with both reasons, values uncut.
    const PresetRecord* three = Find(RealSource(), "IE", "Three Ireland");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->values[Mmsc], "http://mms.um.3ireland.ie:10021/mmsc");
    // Both reasons are kept, in this order, and the values stay as given rather than cut.
    EXPECT_EQ(three->refusals,
              (std::vector<std::string>{"mms.mmsc: 36 bytes, at most 32", "mms.proxy: not a dotted IPv4 address"}));
}

TEST(PresetSource, AppliesItsRulesToEachProvider)
{
    // 32 bytes is the MMSC's limit: mmsc32 fits, and one more character is refused.
    const std::string mmsc32(32, 'm');
    // Each provider exercises one rule. The records keep the document's order, so the cases below
    // are checked by position.
    const PresetSource source = ReadPresetXml(Document(
        Provider("Fits", MmsApnXml(mmsc32, "10.0.0.1:8080") +
                             "<apn value=\"wap.x\"><usage type=\"wap\"/></apn>"
                             "<apn value=\"web.x\"><username>u</username><password>p</password></apn>"
                             "<apn value=\"second.x\"><usage type=\"internet\"/></apn>") +
        Provider("No port", MmsApnXml("http://m", "10.0.0.2")) +
        Provider("Long MMSC", MmsApnXml(mmsc32 + "m", "10.0.0.1:80")) +
        Provider("Host proxy", MmsApnXml("http://m", "mms.example.net:8080")) +
        Provider("Bad proxy", MmsApnXml("http://m", "10.0.0.256:8080")) +
        Provider("Long port", MmsApnXml("http://m", "10.0.0.1:80800")) +
        Provider("Odd port", MmsApnXml("http://m", "10.0.0.1:8o")) +
        Provider("Long APN", "<apn value=\"" + std::string(30, 'a') + "\"/>") +
        Provider("Wide text", "<apn value=\"caf\xC3\xA9\"/>") +
        Provider("Only wap", "<apn value=\"wap.x\"><usage type=\"wap\"/></apn>") +
        "<provider><name>Cdma</name><cdma><sid value=\"1\"/></cdma></provider>"
        "<provider><name xml:lang=\"de\">Drei</name><name>Three</name><gsm><apn value=\"three\"/></gsm></provider>"));
    ASSERT_EQ(source.problem, "");

    const struct {
        const char* provider;
        std::vector<std::string> refusals;
    } cases[] = {
        {"Fits", {}},
        {"No port", {}},
        {"Long MMSC", {"mms.mmsc: 33 bytes, at most 32"}},
        {"Host proxy", {"mms.proxy: not a dotted IPv4 address"}},
        {"Bad proxy", {"mms.proxy: not a dotted IPv4 address"}},
        {"Long port", {"mms.port: 5 bytes, at most 4"}},
        {"Odd port", {"mms.port: not a port number"}},
        {"Long APN", {"cellular.apn: 30 bytes, at most 29"}},
        {"Wide text", {"cellular.apn: not plain ASCII"}},
        {"Only wap", {"no MMS or internet access point"}},
        {"Cdma", {"no GSM access point"}},
        {"Three", {}},
    };
    // Every provider yields a record, the CDMA-only one included.
    ASSERT_EQ(source.presets.size(), std::size(cases));
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        // The document's code "xx" comes back upper case.
        EXPECT_EQ(source.presets[index].country, "XX");
        EXPECT_EQ(source.presets[index].provider, cases[index].provider);
        EXPECT_EQ(source.presets[index].refusals, cases[index].refusals) << cases[index].provider;
    }

    const PresetRecord& fits = source.presets[0];
    EXPECT_EQ(fits.values[Mmsc], mmsc32);
    EXPECT_EQ(fits.values[MmsProxy], "10.0.0.1");
    EXPECT_EQ(fits.values[MmsPort], "8080");
    EXPECT_EQ(fits.values[CellApn], "web.x");  // an access point without usage serves the internet
    EXPECT_EQ(fits.values[CellUserName], "u");
    EXPECT_EQ(fits.values[CellPassword], "p");
    EXPECT_EQ(source.presets[1].values[MmsProxy], "10.0.0.2");
    // A proxy without a port leaves the port empty and brings no refusal. This provider has no
    // internet access point, so it has no data.
    EXPECT_EQ(source.presets[1].values[MmsPort], "");
    EXPECT_FALSE(source.presets[1].hasData);
}

TEST(PresetSource, TellsProvidersOfOneNameApart)
{
    // Mono and MONO fold to one name, so both get their network id and the second also a count.
    // The third Mono has no network id, so it gets only its count, and Solo stays as it is.
    const PresetSource source = ReadPresetXml(Document(
        Provider("Mono", "<apn value=\"a\"/>") + Provider("MONO", "<apn value=\"b\"/>") +
        "<provider><name>Mono</name><gsm><apn value=\"c\"/></gsm></provider>" + Provider("Solo", "<apn value=\"d\"/>")));
    std::vector<std::string> names;
    for (const PresetRecord& preset : source.presets) names.push_back(preset.provider);
    EXPECT_EQ(names, (std::vector<std::string>{"Mono (001-01)", "MONO (001-01) #2", "Mono (#3)", "Solo"}));
}

TEST(PresetSource, ReportsUnreadableData)
{
    // An unclosed document gives some problem, a wrong root gives exactly this text, and a missing
    // file's problem mentions "cannot open".
    EXPECT_NE(ReadPresetXml("<serviceproviders><country>").problem, "");
    EXPECT_EQ(ReadPresetXml("<other/>").problem, "no <serviceproviders> element");
    EXPECT_NE(ReadPresetFile("/nonexistent/providers.xml").problem.find("cannot open"), std::string::npos);
}

TEST(PresetTable, HoldsWhatTheDataSays)
{
    const PresetSource& source = RealSource();
    // The compiled table must come from the same data as the installed file: the same number of
    // rows, in the same order.
    ASSERT_EQ(PresetRows().size(), source.presets.size());
    for (std::size_t index = 0; index < source.presets.size(); ++index) {
        const PresetRecord& expected = source.presets[index];
        const PresetRow& row = PresetRows()[index];
        EXPECT_EQ(PresetText(row.country), expected.country);
        EXPECT_EQ(PresetText(row.countryName), expected.countryName);
        EXPECT_EQ(PresetText(row.provider), expected.provider);
        EXPECT_EQ(row.hasMms, expected.hasMms);
        EXPECT_EQ(row.hasData, expected.hasData);
        // A row holds one refusal text while a record holds a list, so only whether any refusal
        // exists is compared.
        EXPECT_EQ(PresetText(row.refusal).empty(), expected.refusals.empty()) << expected.provider;
        for (std::size_t column = 0; column < kPresetValues.size(); ++column)
            EXPECT_EQ(PresetText(row.values[column]), expected.values[column]) << expected.provider;
    }
}

}  // namespace
