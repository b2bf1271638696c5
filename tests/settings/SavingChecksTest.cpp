// The checks before saving as a person reads them: parted by severity, stops first, and
// worded in each language with the entry's own name. The rules themselves are tested with
// the warnings they come from (ValueWarningsTest).
#include "SavingChecks.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {
using Told = std::tuple<CheckSeverity, Section, const ConfigValue*, std::string>;

std::vector<Told> Checked(const SetupSettings& settings, Language language)
{
    std::vector<Told> told;
    for (const SavingCheck& check : ChecksBySeverity(settings, language))
        told.emplace_back(check.severity, check.section, check.value, check.text);
    return told;
}

// MMS with a centre that is no web address, GPS ticked and empty, recipients ticked and
// empty: one entry and one missing recipient stop the camera, two empty sections look unusual.
SetupSettings Mistyped()
{
    SetupSettings settings;
    settings.m_bModifyMms = settings.m_bModifyGps = settings.m_bModifySendTo = 1;
    settings.m_strMmsApn = "mms";
    settings.m_strMmsc = "mms.example.net/mms";
    return settings;
}

TEST(SavingChecks, PartsStopsFromWhatLooksUnusual)
{
    const std::vector<Told> expected = {
        {CheckSeverity::StopsCamera, Section::Mms, &values::Mmsc,
         "MMS centre (MMSC) should be a web address that starts with http://, such as http://mms.example.com/mms."},
        {CheckSeverity::StopsCamera, Section::SendTo, nullptr,
         "MMS is set, but there is no phone number or e-mail address to send photos to."},
        {CheckSeverity::LooksUnusual, Section::Gps, nullptr,
         "Every GPS entry is empty: saving clears the camera's fixed position."},
        {CheckSeverity::LooksUnusual, Section::SendTo, nullptr,
         "Every recipient is empty: saving clears the numbers and addresses the camera sends photos to."},
    };
    EXPECT_EQ(Checked(Mistyped(), Language::English), expected);
}

TEST(SavingChecks, SpeaksChinese)
{
    const std::vector<Told> told = Checked(Mistyped(), Language::ChineseSimplified);
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(std::get<3>(told[0]), "彩信中心（MMSC）应是以 http:// 开头的网址，例如 http://mms.example.com/mms。");
    EXPECT_EQ(std::get<3>(told[1]), "已设置彩信，但没有接收照片的手机号码或邮箱。");
    EXPECT_EQ(std::get<3>(told[2]), "GPS 各项都是空的：保存后会清除相机的固定位置。");
}

// Each entry rule's kind and words: the value alone wrong in a record that is otherwise
// sound, the text naming the entry in both languages and never holding the value.
struct EntryCase {
    const ConfigValue* value;
    const char* text;
    ValueCheck check;
    const char* english;
};

const EntryCase kEntryCases[] = {
    {&values::MmsProxy, "proxy.example.net", ValueCheck::NotDottedIpv4,
     "MMS proxy should be four numbers from 0 to 255 with dots between them, such as 10.0.0.1."},
    {&values::MmsPort, "0", ValueCheck::NotPortNumber, "MMS proxy port should be a number from 1 to 65535."},
    {&values::SmtpServer, "smtp_mail", ValueCheck::NotHostOrIpv4,
     "Outgoing mail server (SMTP) should be a server name such as smtp.example.com, or four numbers such as 10.0.0.1."},
    {&values::SmtpPort, "99999", ValueCheck::NotPortNumber, "Outgoing mail port should be a number from 1 to 65535."},
    {&values::OutgoingMail, "camera", ValueCheck::NotMailAddress,
     "Sender address should be an e-mail address such as name@example.com."},
    {&values::Phone2, "12", ValueCheck::NotPhoneNumber, "Phone number 2 should be a phone number of 3 to 17 digits."},
    {&values::Email2, "me at home", ValueCheck::NotMailAddress,
     "E-mail address 2 should be an e-mail address such as name@example.com."},
};

SetupSettings Sound()
{
    SetupSettings settings;
    settings.m_bModifyMms = settings.m_bModifyEmail = settings.m_bModifySendTo = 1;
    settings.m_strMmsc = "http://mms.example.net/mms";
    settings.m_strMmsApn = "mms";
    settings.m_strSmtpServer = "smtp.example.net";
    settings.m_strOutgoingMail = "cam@example.net";
    settings.m_strPhone1 = "0123456789";
    settings.m_strEmail1 = "me@example.net";
    return settings;
}

TEST(SavingChecks, WordsEachEntryRule)
{
    ASSERT_TRUE(ChecksBySeverity(Sound(), Language::English).empty());
    for (const EntryCase& testCase : kEntryCases) {
        SetupSettings settings = Sound();
        settings.*testCase.value->text = testCase.text;
        const std::vector<ValueWarning> warnings = WarningsBeforeSaving(settings);
        ASSERT_EQ(warnings.size(), 1u) << testCase.english;
        EXPECT_EQ(warnings[0].check, testCase.check);
        const std::vector<Told> expected = {
            {CheckSeverity::StopsCamera, testCase.value->section, testCase.value, testCase.english}};
        EXPECT_EQ(Checked(settings, Language::English), expected);
        const std::string chinese = std::get<3>(Checked(settings, Language::ChineseSimplified).at(0));
        EXPECT_TRUE(chinese.starts_with(NameOf(Language::ChineseSimplified, *testCase.value))) << chinese;
        EXPECT_EQ(chinese.find(testCase.text), std::string::npos) << chinese;
    }
}

TEST(SavingChecks, EmailWithoutRecipientStopsTheCamera)
{
    SetupSettings settings = Sound();
    settings.m_strEmail1 = "";
    settings.m_strPhone1 = "0123456789";
    settings.m_bModifyMms = 0;
    const std::vector<Told> expected = {{CheckSeverity::StopsCamera, Section::SendTo, nullptr,
                                         "E-mail is set, but there is no e-mail address to send photos to."}};
    EXPECT_EQ(Checked(settings, Language::English), expected);
}
}  // namespace
