// The checks before saving over a table of records: each starts from a record the
// camera would use as meant, changes one thing, and lists the warnings it must give.
#include "RecordFixtures.h"
#include "ValueWarnings.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {
using Expected = std::vector<std::pair<Section, const ConfigValue*>>;

// Starts from WorkedExample, ticks the three other sections and fills each with a value of the
// right shape, so a single change gives only its own warnings; the first record case checks that
// this record gives none.
SetupSettings EverySectionSound()
{
    SetupSettings settings = WorkedExample();
    settings.m_bModifyCellular = settings.m_bModifyEmail = settings.m_bModifySendTo = 1;
    settings.m_strMmsc = "http://mms.example.net/mms";
    settings.m_strMmsProxy = "10.0.0.1";
    settings.m_strCellApn = "internet";
    settings.m_strSmtpServer = "smtp.example.net";
    settings.m_strSmtpPort = "25";
    settings.m_strOutgoingMail = "cam@example.net";
    settings.m_strMailPassword = "pw";
    settings.m_strPhone1 = "0123456789";
    settings.m_strEmail1 = "me@example.net";
    return settings;
}

// expected lists (section, value) pairs in the order the warnings come; a null value stands for a
// warning about a whole section rather than one entry.
struct WarningCase {
    const char* name;
    std::function<void(SetupSettings&)> change;
    Expected expected;
};

// Writes through the entry's text member pointer, so it serves only ValueKind::Text entries.
void Set(SetupSettings& settings, const ConfigValue& value, const char* text) { settings.*value.text = text; }

// One case per text: the value alone in its entry, and whether it must warn.
struct TextCase {
    const ConfigValue* value;
    const char* text;
    bool warns;
};

// Each rule is probed on both sides of its edges: ports 1 and 65535 pass while 0 and 65536 warn,
// "0080" passes but "000" warns, and phone numbers pass at 3 and 17 digits but warn at 2 and 18.
const TextCase kTextCases[] = {
    {&values::MmsPort, "1", false},
    {&values::MmsPort, "0080", false},
    {&values::MmsPort, "65535", false},
    {&values::MmsPort, "0", true},
    {&values::MmsPort, "65536", true},
    {&values::MmsPort, "8o", true},
    {&values::SmtpPort, "587", false},
    {&values::SmtpPort, "000", true},
    {&values::SmtpPort, " 25", true},
    {&values::MmsProxy, "192.168.021.050", false},
    {&values::MmsProxy, "mms.example.net", true},
    {&values::MmsProxy, "10.0.0", true},
    {&values::MmsProxy, "256.1.1.1", true},
    {&values::Mmsc, "http://10.1.1.1", false},
    {&values::Mmsc, "HTTP://mms.example.net:8002/m?x#y", false},
    {&values::Mmsc, "http://mmsc", false},
    {&values::Mmsc, "mms.example.net/mms", true},
    {&values::Mmsc, "https://mms.example.net/", true},
    {&values::Mmsc, "http://", true},
    {&values::Mmsc, "http:///mms", true},
    {&values::Mmsc, "http://mms.example.net:0/", true},
    {&values::Mmsc, "http://mms.example.net:/", true},
    {&values::Mmsc, "http://-mms-.example.net/", true},
    {&values::Mmsc, "http://user@mms.example.net/", true},
    {&values::SmtpServer, "localhost", false},
    {&values::SmtpServer, "10.0.0.1", false},
    {&values::SmtpServer, "mail-1.example.org", false},
    {&values::SmtpServer, "smtp example.org", true},
    {&values::SmtpServer, "smtp_mail.example.org", true},
    {&values::SmtpServer, "mail..example.org", true},
    {&values::SmtpServer, "10.0.0", true},
    {&values::SmtpServer, "smtp.example.org.", true},
    {&values::OutgoingMail, "first.last+cam@mail.example.org", false},
    {&values::OutgoingMail, "camera", true},
    {&values::OutgoingMail, "cam@localhost", true},
    {&values::OutgoingMail, "@example.org", true},
    {&values::OutgoingMail, "cam@@example.org", true},
    {&values::OutgoingMail, "a b@example.org", true},
    {&values::OutgoingMail, ".cam@example.org", true},
    {&values::OutgoingMail, "cam@example..org", true},
    {&values::Email1, "a@b.c\r\nd@e.f", true},
    {&values::Email2, "cam@example", true},
    {&values::Email2, "\xE9t\xE9@example.org", true},
    {&values::Phone1, "123", false},
    {&values::Phone1, "12345678901234567", false},
    {&values::Phone1, "12", true},
    {&values::Phone2, "123456789012345678", true},
    {&values::Phone2, "12a", true},
};

// Each case changes the sound record, and its expected list follows the order WarningsBeforeSaving
// gives.
std::vector<WarningCase> RecordCases()
{
    using S = SetupSettings;
    const Expected none;
    return {
        {"every section sound", [](S&) {}, none},
        {"a section off is not checked",
         [](S& s) {
             s.m_bModifyMms = 0;
             Set(s, values::MmsPort, "0");
         },
         none},
        {"MMS ticked with every entry empty",
         [](S& s) {
             // Emptying all four MMS entries gives one warning for the section with no value
             // attached, not one warning per entry.
             for (const ConfigValue* value : {&values::MmsApn, &values::Mmsc, &values::MmsProxy, &values::MmsPort})
                 Set(s, *value, "");
         },
         {{Section::Mms, nullptr}}},
        {"GPS ticked with every entry empty",
         [](S& s) {
             for (const ConfigValue* value : {&values::LonDegree, &values::LonMinute, &values::LonSecond,
                                              &values::LatDegree, &values::LatMinute, &values::LatSecond})
                 Set(s, *value, "");
         },
         {{Section::Gps, nullptr}}},
        {"cellular ticked with its password alone", [](S& s) { s.m_strCellApn = ""; s.m_strCellPassword = "pw"; }, none},
        {"send to ticked with every entry empty: nobody to send MMS or mail to",
         [](S& s) {
             // With MMS and mail ticked and both recipients empty, three SendTo warnings come,
             // none of them naming an entry.
             s.m_strPhone1 = "";
             s.m_strEmail1 = "";
         },
         {{Section::SendTo, nullptr}, {Section::SendTo, nullptr}, {Section::SendTo, nullptr}}},
        {"a phone number alone: mail has nobody", [](S& s) { s.m_strEmail1 = ""; }, {{Section::SendTo, nullptr}}},
        {"an e-mail address alone serves both", [](S& s) { s.m_strPhone1 = ""; s.m_strEmail2 = s.m_strEmail1; s.m_strEmail1 = ""; }, none},
        {"phone numbers alone with mail off",
         [](S& s) {
             // With mail off, phone numbers alone are enough for MMS and nothing warns.
             s.m_bModifyEmail = 0;
             s.m_strEmail1 = "";
             s.m_strPhone2 = "555";
         },
         none},
        {"recipients left as the camera has them",
         [](S& s) {
             // With send_to unticked, the empty recipients are not checked at all.
             s.m_bModifySendTo = 0;
             s.m_strPhone1 = s.m_strEmail1 = "";
         },
         none},
        {"everything ticked, every text empty: the empty configuration",
         [](S& s) {
             // A fresh record with every section ticked gives no warning, even though MMS emptied
             // in an otherwise sound record does.
             s = SetupSettings{};
             s.m_bModifyMms = s.m_bModifyCellular = s.m_bModifyEmail = s.m_bModifyGps = s.m_bModifySendTo = 1;
         },
         none},
        {"several at once, in section then table order",
         [](S& s) {
             // The warnings come in section order (Cellular, Mms, SendTo), not in the order these
             // changes are made; the empty cellular APN warns for the section without naming an
             // entry.
             s.m_strCellApn = "";
             s.m_strPhone2 = "1";
             s.m_strMmsPort = "0";
         },
         {{Section::Cellular, nullptr}, {Section::Mms, &values::MmsPort}, {Section::SendTo, &values::Phone2}}},
    };
}

// Keeps only each warning's section and value, after checking that every warning carries a
// message.
Expected Found(const std::vector<ValueWarning>& warnings)
{
    Expected found;
    for (const ValueWarning& warning : warnings) {
        EXPECT_FALSE(warning.message.empty());
        found.emplace_back(warning.section, warning.value);
    }
    return found;
}

TEST(ValueWarnings, NameTheEntryOfEveryValueOfTheWrongShape)
{
    // Each text goes alone into the sound record, so the expected result is either nothing or
    // exactly that entry's warning.
    for (const TextCase& testCase : kTextCases) {
        SetupSettings settings = EverySectionSound();
        settings.*testCase.value->text = testCase.text;
        const Expected expected = testCase.warns ? Expected{{testCase.value->section, testCase.value}} : Expected{};
        EXPECT_EQ(Found(WarningsBeforeSaving(settings)), expected) << testCase.value->name << " = \"" << testCase.text << "\"";
    }
}

TEST(ValueWarnings, SectionsAndRecipients)
{
    for (const WarningCase& testCase : RecordCases()) {
        SetupSettings settings = EverySectionSound();
        testCase.change(settings);
        EXPECT_EQ(Found(WarningsBeforeSaving(settings)), testCase.expected) << testCase.name;
    }
}

// The accepted addresses include leading zeros in a part; the refused ones include three or five
// parts, a trailing dot, a part above 255, an empty part and a leading blank.
TEST(IsDottedIpv4, AcceptsFourNumbersUpTo255)
{
    for (const char* text : {"0.0.0.0", "10.1.1.1", "255.255.255.255", "192.168.021.050"})
        EXPECT_TRUE(IsDottedIpv4(text)) << text;
    for (const char* text : {"", "10.1.1", "10.1.1.1.", "10.1.1.1.1", "256.1.1.1", "1.2.3.1000", "a.b.c.d", "1..2.3",
                             "mms.example.net", " 1.2.3.4"})
        EXPECT_FALSE(IsDottedIpv4(text)) << text;
}
}  // namespace
