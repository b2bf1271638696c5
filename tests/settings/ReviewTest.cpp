// The review read back from built images: each case is a record, the image SAVE would
// write for it, and the sentences a person must read, in both languages where the words
// or their order differ.
#include "ConfigImage.h"
#include "RecordFixtures.h"
#include "Review.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
// Keeps only each sentence's text, dropping topic and action, which TellsTopicsAndActions checks
// on its own.
std::vector<std::string> Texts(const std::vector<ReviewSentence>& sentences)
{
    std::vector<std::string> texts;
    for (const ReviewSentence& sentence : sentences) texts.push_back(sentence.text);
    return texts;
}

// Reviews the built image rather than the settings, so the sentences follow what the file carries.
// Texts are shown through the Western page unless another is given.
std::vector<std::string> Reviewed(const SetupSettings& settings, Language language,
                                  CodePage page = CodePage::Western)
{
    const ConfigImage image = BuildConfigImage(settings);
    return Texts(ReviewSentences(image, page, language));
}

// MMS, the cellular network and e-mail filled as a carrier and a mail account would be.
SetupSettings Connected()
{
    SetupSettings settings;
    // GPS is left unticked, so Connected is reviewed as keeping the camera's position.
    settings.m_bModifyMms = settings.m_bModifyCellular = settings.m_bModifyEmail = settings.m_bModifySendTo = 1;
    settings.m_strMmsc = "http://mms.example.net/mms";
    settings.m_strMmsApn = "mms";
    settings.m_strMmsProxy = "10.0.0.1";
    settings.m_strMmsPort = "8080";
    settings.m_strMmsUserName = "wap";
    // The three passwords differ, so NamesNoPasswordInEitherLanguage can look for each one
    // separately.
    settings.m_strMmsPassword = "s3cretMms";
    settings.m_strCellApn = "internet";
    settings.m_strSmtpServer = "smtp.example.net";
    settings.m_strSmtpPort = "25";
    settings.m_strOutgoingMail = "cam@example.net";
    settings.m_strMailPassword = "s3cretMail";
    settings.m_strPhone1 = "07700900123";
    settings.m_strEmail1 = "me@example.net";
    return settings;
}

struct ReviewCase {
    const char* name;
    std::function<SetupSettings()> record;
    Language language;
    std::vector<std::string> expected;
};

// Each name becomes the instance's test name, so it holds only letters. English and Chinese cases
// share records to check the words and their order.
const ReviewCase kCases[] = {
    {"EverySectionWritten", Connected, Language::English,
     {"Sends MMS through http://mms.example.net/mms, APN mms, by the proxy 10.0.0.1:8080, user name wap, with a "
      "password.",
      "Connects to the internet through APN internet, without a password.", "Turns cellular data on.",
      "Sends e-mail from cam@example.net through smtp.example.net:25, with a password.", "Keeps its GPS position.",
      "Sends photos to 07700900123 and me@example.net."}},
    {"EverySectionWrittenInChinese", Connected, Language::ChineseSimplified,
     {"通过 http://mms.example.net/mms 发送彩信，APN 为 mms，经代理 10.0.0.1:8080，用户名 wap，有密码。",
      "通过 APN internet 上网，无密码。", "打开移动数据。",
      "用 cam@example.net 经 smtp.example.net:25 发送邮件，有密码。", "保留相机原有的 GPS 位置。",
      "把照片发到 07700900123和me@example.net。"}},
    {"WorkedExample", WorkedExample, Language::English,
     {"Sets MMS without an MMS centre, APN abc, without a password.", "Keeps its internet settings.",
      "Turns cellular data off.", "Keeps its e-mail account.", "Uses the fixed position 22°33'44\" N, 113°15'20\" W.",
      "Keeps the numbers and addresses it sends photos to."}},
    {"WorkedExampleInChinese", WorkedExample, Language::ChineseSimplified,
     {"设置了彩信，但没有彩信中心，APN 为 abc，无密码。", "保留相机原有的上网设置。", "关闭移动数据。",
      "保留相机原有的邮箱账户。", "使用固定位置：北纬 22°33'44\"，西经 113°15'20\"。",
      "保留相机原有的收件号码和邮箱。"}},
    // Nothing typed: the image is the empty configuration, whatever is ticked.
    {"NothingTyped",
     [] {
         SetupSettings settings;
         // SectionSwitch gives a section's switch by reference, so every section is ticked. With
         // nothing typed, the image is still the empty configuration and yields a single sentence.
         for (int index = 0; index < kSectionCount; ++index) SectionSwitch(settings, static_cast<Section>(index)) = 1;
         return settings;
     },
     Language::English,
     {"Changes nothing on the camera: it keeps every setting it has."}},
    {"SectionWrittenEmpty",
     [] {
         SetupSettings settings = Connected();
         // A ticked section whose entries are all empty reads as clearing it. GPS is ticked with
         // nothing typed for the same reason.
         settings.m_strMmsc = settings.m_strMmsApn = settings.m_strMmsProxy = settings.m_strMmsPort = "";
         settings.m_strMmsUserName = settings.m_strMmsPassword = "";
         settings.m_bModifyGps = 1;
         return settings;
     },
     Language::English,
     {"Clears its MMS settings.", "Connects to the internet through APN internet, without a password.",
      "Turns cellular data on.", "Sends e-mail from cam@example.net through smtp.example.net:25, with a password.",
      "Clears its fixed GPS position.", "Sends photos to 07700900123 and me@example.net."}},
    // Every section off with entries typed: the file carries Cellular Data alone.
    {"OnlyCellularData",
     [] {
         SetupSettings settings = Connected();
         settings.m_bModifyMms = settings.m_bModifyCellular = settings.m_bModifyEmail = settings.m_bModifySendTo = 0;
         // With all four sections off, Cellular Data is still written. The value 7 is reviewed as
         // neither on nor off.
         settings.m_nCellularData = 7;
         return settings;
     },
     Language::English,
     {"Keeps its MMS settings.", "Keeps its internet settings.", "Sets cellular data neither on nor off.",
      "Keeps its e-mail account.", "Keeps its GPS position.", "Keeps the numbers and addresses it sends photos to."}},
    {"PartlyFilled",
     [] {
         SetupSettings settings;
         settings.m_bModifyCellular = settings.m_bModifyEmail = settings.m_bModifyGps = settings.m_bModifySendTo = 1;
         settings.m_strCellUserName = "user";
         settings.m_strCellPassword = "pw";
         settings.m_strOutgoingMail = "cam@example.net";
         settings.m_strLatDegree = "51";
         // Side 5 is reviewed as north or south not chosen, and side 1 as W. The untyped minutes,
         // seconds and longitude show as 0.
         settings.m_nLatSide = 5;
         settings.m_nLonSide = 1;
         settings.m_strPhone1 = "0123";
         // Only the first phone, the second phone and the second address are filled. The list
         // skips empty slots and joins the rest with commas and "and".
         settings.m_strPhone2 = "0456";
         settings.m_strEmail2 = "b@example.net";
         return settings;
     },
     Language::English,
     {"Keeps its MMS settings.", "Sets the internet connection without an APN, user name user, with a password.",
      "Turns cellular data on.", "Sends e-mail from cam@example.net, but without an outgoing mail server, without a "
      "password.",
      "Uses the fixed position 51°0'0\" (north or south not chosen), 0°0'0\" W.",
      "Sends photos to 0123, 0456 and b@example.net."}},
};

// Parameterised over kCases; each run builds its record afresh through record().
class ReviewOfImage : public testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewOfImage, TellsWhatTheCameraWillDo)
{
    const ReviewCase& testCase = GetParam();
    EXPECT_EQ(Reviewed(testCase.record(), testCase.language), testCase.expected);
}

// The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Records, ReviewOfImage, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReviewCase>& info) { return info.param.name; });

TEST(Review, NamesNoPasswordInEitherLanguage)
{
    SetupSettings settings = Connected();
    // A cellular password is added, so all three passwords are searched for in every language's
    // sentences.
    settings.m_strCellPassword = "s3cretCell";
    for (const Language language : kLanguages)
        for (const std::string& text : Reviewed(settings, language))
            for (const char* password : {"s3cretMms", "s3cretCell", "s3cretMail"})
                EXPECT_EQ(text.find(password), std::string::npos) << text;
}

TEST(Review, TellsTopicsAndActions)
{
    SetupSettings settings = Connected();
    // Ticking GPS with nothing typed, and emptying the cellular APN, the only cellular value
    // typed, turns both into Clears. SendTo unticked gives Keeps.
    settings.m_bModifyGps = 1;
    settings.m_bModifySendTo = 0;
    settings.m_strCellApn = "";
    const ConfigImage image = BuildConfigImage(settings);
    std::vector<std::pair<ReviewTopic, ReviewAction>> told;
    for (const ReviewSentence& sentence : ReviewSentences(image, CodePage::Western, Language::English))
        told.emplace_back(sentence.topic, sentence.action);
    const std::vector<std::pair<ReviewTopic, ReviewAction>> expected = {
        {ReviewTopic::Mms, ReviewAction::Sets},      {ReviewTopic::Cellular, ReviewAction::Clears},
        {ReviewTopic::CellularData, ReviewAction::Sets}, {ReviewTopic::Email, ReviewAction::Sets},
        {ReviewTopic::Gps, ReviewAction::Clears},    {ReviewTopic::SendTo, ReviewAction::Keeps}};
    EXPECT_EQ(told, expected);
}

// A stored text is shown through the chosen code page; a byte that page leaves undefined
// shows as the replacement character.
TEST(Review, ShowsTextsThroughTheCodePage)
{
    // Only cellular is ticked, so the APN's sentence is the second, after the one for MMS.
    SetupSettings settings;
    settings.m_bModifyCellular = 1;
    // The same three bytes read differently by page. 0xD6 0xD0 show as one character in the
    // Chinese page and as two in Western, while the last byte shows as U+FFFD in both.
    settings.m_strCellApn = "\xD6\xD0\x81";
    EXPECT_EQ(Reviewed(settings, Language::English, CodePage::ChineseSimplified)[1],
              "Connects to the internet through APN 中\uFFFD, without a password.");
    EXPECT_EQ(Reviewed(settings, Language::English, CodePage::Western)[1],
              "Connects to the internet through APN ÖÐ\uFFFD, without a password.");
}

TEST(Review, RefusesBytesThatAreNoConfigurationFile)
{
    // The header's text is not a configuration file's, so the review gives one sentence of topic
    // File, worded in the language asked for.
    const std::vector<std::uint8_t> bytes = {'M', 'M', 'X', 0};
    const std::vector<ReviewSentence> sentences =
        ReviewSentences(bytes, CodePage::Western, Language::ChineseSimplified);
    ASSERT_EQ(sentences.size(), 1u);
    EXPECT_EQ(sentences[0].topic, ReviewTopic::File);
    EXPECT_EQ(sentences[0].text, "这不是相机的设置文件。");
}
}  // namespace
