// Each section's sentence is a lead and clauses joined by the language's own separators,
// so one table of words serves both languages' word order. A section is "cleared" when the
// image carries it with every text of zero length, which is what the camera then stores.
#include "Review.h"

#include "Examination.h"

#include <algorithm>

namespace {
// Turns one examination of an image into sentences. It holds a reference to that examination, so
// the examination must outlive the Reviewer; ReviewSentences uses it only within a single
// expression.
class Reviewer {
public:
    Reviewer(const Examination& examination, CodePage page, Language language)
        : m_examination(examination), m_page(page), m_language(language)
    {
    }

    // Walks kSections in section order and slips the Cellular Data sentence in right after the
    // cellular network's, so the five sections give six sentences. Cellular Data is told even when
    // the cellular section is kept.
    std::vector<ReviewSentence> Sentences() const
    {
        std::vector<ReviewSentence> sentences;
        for (const Section section : kSections) {
            sentences.push_back(SectionSentence(section));
            if (section == Section::Cellular) sentences.push_back(CellularDataSentence());
        }
        return sentences;
    }

private:
    // Matches entries by the address of the ConfigValue, so only the values:: objects that the
    // entries point at will match. Each value asked for must have an entry, since the search
    // result is dereferenced as found.
    const EntryReport& ReportOf(const ConfigValue& value) const
    {
        return *std::find_if(m_examination.entries.begin(), m_examination.entries.end(),
                             [&](const EntryReport& report) { return report.field->value == &value; });
    }
    std::string Text(const ConfigValue& value) const { return ShownUtf8(m_page, ReportOf(value).text); }
    // Tests the stored bytes, not the shown text, so a byte the code page leaves undefined still
    // counts as text.
    bool HasText(const ConfigValue& value) const { return !ReportOf(value).text.empty(); }

    // Only text values inside the section count; two-way switches are ignored. A GPS section with
    // a side chosen but every text empty is therefore told as cleared.
    bool AllTextsEmpty(Section section) const
    {
        return std::none_of(m_examination.entries.begin(), m_examination.entries.end(), [&](const EntryReport& report) {
            const ConfigValue& value = *report.field->value;
            return value.inSection && value.section == section && value.kind == ValueKind::Text && !report.text.empty();
        });
    }

    std::string Said(Word word, std::initializer_list<std::string_view> blanks = {}) const
    {
        return Say(m_language, word, blanks);
    }

    // The lead, then each clause after the language's separator, then its full stop.
    std::string Sentence(std::string lead, const std::vector<std::string>& clauses) const
    {
        // The separator goes before every clause, the first one included, so a lead with no
        // clauses becomes just the lead and its full stop.
        for (const std::string& clause : clauses) lead += WordIn(m_language, Word::ClauseSeparator) + clause;
        return lead + WordIn(m_language, Word::SentenceEnd);
    }

    // The user name is told only when present. Whenever a password value is given, a clause says
    // whether there is one, never what it is.
    void AddAccount(std::vector<std::string>& clauses, const ConfigValue& userName, const ConfigValue* password) const
    {
        if (HasText(userName)) clauses.push_back(Said(Word::ReviewUserName, {Text(userName)}));
        if (password != nullptr)
            clauses.push_back(Said(HasText(*password) ? Word::ReviewWithPassword : Word::ReviewWithoutPassword));
    }

    // "host:port", or the host alone when there is no port.
    std::string HostAndPort(const ConfigValue& host, const ConfigValue& port) const
    {
        return HasText(port) ? Text(host) + ":" + Text(port) : Text(host);
    }

    // Clauses come in the order APN, proxy, account. A port without a proxy is not told, since the
    // proxy clause is the only place it appears.
    std::string MmsSentence() const
    {
        std::vector<std::string> clauses;
        if (HasText(values::MmsApn)) clauses.push_back(Said(Word::ReviewApn, {Text(values::MmsApn)}));
        if (HasText(values::MmsProxy))
            clauses.push_back(Said(Word::ReviewProxy, {HostAndPort(values::MmsProxy, values::MmsPort)}));
        AddAccount(clauses, values::MmsUserName, &values::MmsPassword);
        const std::string lead = HasText(values::Mmsc) ? Said(Word::ReviewMmsThrough, {Text(values::Mmsc)})
                                                       : Said(Word::ReviewMmsWithoutCentre);
        return Sentence(lead, clauses);
    }

    std::string CellularSentence() const
    {
        std::vector<std::string> clauses;
        AddAccount(clauses, values::CellUserName, &values::CellPassword);
        const std::string lead = HasText(values::CellApn) ? Said(Word::ReviewCellularThrough, {Text(values::CellApn)})
                                                          : Said(Word::ReviewCellularWithoutApn);
        return Sentence(lead, clauses);
    }

    // The lead is picked from four words by whether a sender and a server are present. The
    // password clause is always added, because the mail section has no user name.
    std::string EmailSentence() const
    {
        const bool hasSender = HasText(values::OutgoingMail);
        const bool hasServer = HasText(values::SmtpServer);
        const std::string sender = Text(values::OutgoingMail);
        const std::string server = HostAndPort(values::SmtpServer, values::SmtpPort);
        std::string lead;
        if (hasSender && hasServer)
            lead = Said(Word::ReviewEmailFromThrough, {sender, server});
        else if (hasSender)
            lead = Said(Word::ReviewEmailFromWithoutServer, {sender});
        else if (hasServer)
            lead = Said(Word::ReviewEmailThroughWithoutSender, {server});
        else
            lead = Said(Word::ReviewEmailWithoutSenderOrServer);
        std::vector<std::string> clauses;
        clauses.push_back(Said(HasText(values::MailPassword) ? Word::ReviewWithPassword : Word::ReviewWithoutPassword));
        return Sentence(lead, clauses);
    }

    // 51°30'26"; a text of zero length is read by the camera as 0.
    std::string Angle(const ConfigValue& degree, const ConfigValue& minute, const ConfigValue& second) const
    {
        // An empty part reads as 0. Degree "51", minute empty and second "26" give 51°0'26".
        const auto part = [&](const ConfigValue& value) { return HasText(value) ? Text(value) : std::string("0"); };
        return part(degree) + "\u00B0" + part(minute) + "'" + part(second) + "\"";
    }

    std::string Side(int choice, Word first, Word second, Word neither, const std::string& angle) const
    {
        // Choice 0 picks the first side and 1 the second. Any other index, such as no selection,
        // picks the "unchosen" word. The angle fills {0} in all three.
        return Said(choice == 0 ? first : choice == 1 ? second : neither, {angle});
    }

    std::string GpsSentence() const
    {
        const std::string latitude =
            Side(ReportOf(values::LatSide).choice, Word::ReviewNorth, Word::ReviewSouth,
                 Word::ReviewNorthOrSouthUnchosen, Angle(values::LatDegree, values::LatMinute, values::LatSecond));
        const std::string longitude =
            Side(ReportOf(values::LonSide).choice, Word::ReviewEast, Word::ReviewWest, Word::ReviewEastOrWestUnchosen,
                 Angle(values::LonDegree, values::LonMinute, values::LonSecond));
        // Two fills nest: latitude and longitude fill the pair's blanks first, and that text then
        // fills the position sentence. There are no clauses.
        return Sentence(Said(Word::ReviewGpsPosition, {Said(Word::ReviewPositionPair, {latitude, longitude})}), {});
    }

    std::string SendToSentence() const
    {
        std::vector<std::string> recipients;
        // Recipients are listed as phone 1, phone 2, email 1, email 2, skipping the empty ones.
        for (const ConfigValue* value : {&values::Phone1, &values::Phone2, &values::Email1, &values::Email2})
            if (HasText(*value)) recipients.push_back(Text(*value));
        return Sentence(Said(Word::ReviewSendTo, {JoinedList(m_language, recipients)}), {});
    }

    // The kept and cleared words of a section, and the member function that writes its sentence
    // when the image sets it.
    struct SectionWords {
        Word kept;
        Word cleared;
        std::string (Reviewer::*sets)() const;
    };

    static const SectionWords& WordsOf(Section section)
    {
        // The rows must stay in SectionIndex order (MMS, cellular, email, GPS, send-to), because
        // the lookup indexes the array by that number.
        static const std::array<SectionWords, kSectionCount> words = {{
            {Word::ReviewMmsKept, Word::ReviewMmsCleared, &Reviewer::MmsSentence},
            {Word::ReviewCellularKept, Word::ReviewCellularCleared, &Reviewer::CellularSentence},
            {Word::ReviewEmailKept, Word::ReviewEmailCleared, &Reviewer::EmailSentence},
            {Word::ReviewGpsKept, Word::ReviewGpsCleared, &Reviewer::GpsSentence},
            {Word::ReviewSendToKept, Word::ReviewSendToCleared, &Reviewer::SendToSentence},
        }};
        return words[SectionIndex(section)];
    }

    ReviewSentence SectionSentence(Section section) const
    {
        const SectionWords& words = WordsOf(section);
        // This relies on the first five ReviewTopic names following the section order.
        const auto topic = static_cast<ReviewTopic>(SectionIndex(section));
        // A section the image leaves off is kept. This is tested before emptiness, so an off
        // section is never told as cleared.
        if (!m_examination.sectionsOn[SectionIndex(section)])
            return {topic, ReviewAction::Keeps, Sentence(Said(words.kept), {})};
        if (AllTextsEmpty(section)) return {topic, ReviewAction::Clears, Sentence(Said(words.cleared), {})};
        return {topic, ReviewAction::Sets, (this->*words.sets)()};
    }

    ReviewSentence CellularDataSentence() const
    {
        // Like Side: 0 is on, 1 is off, and any other index is neither. The action is always Sets.
        const int choice = ReportOf(values::CellularData).choice;
        const Word word = choice == 0   ? Word::ReviewCellularDataOn
                          : choice == 1 ? Word::ReviewCellularDataOff
                                        : Word::ReviewCellularDataNeither;
        return {ReviewTopic::CellularData, ReviewAction::Sets, Sentence(Said(word), {})};
    }

    const Examination& m_examination;
    CodePage m_page;
    Language m_language;
};
}  // namespace

// Decodes one character at a time and advances by the length it reports. Each character the page
// does not define becomes U+FFFD.
std::string ShownUtf8(CodePage page, std::string_view bytes)
{
    std::string shown;
    while (!bytes.empty()) {
        const DecodedCharacter character = DecodeCodePageCharacter(page, bytes);
        AppendUtf8(shown, character.defined ? character.codePoint : U'\uFFFD');
        bytes.remove_prefix(character.length);
    }
    return shown;
}

std::vector<ReviewSentence> ReviewSentences(std::span<const std::uint8_t> image, CodePage page, Language language)
{
    // The whole image is examined against its own size.
    const Examination examination = ExamineConfigImage(image, image.size());
    // Bytes that are no configuration file are tested before the empty configuration. Either case
    // gives one Keeps sentence about the file instead of one per section.
    if (!examination.isConfigFile)
        return {{ReviewTopic::File, ReviewAction::Keeps, Say(language, Word::ReviewNotConfigFile)}};
    if (examination.isEmptyConfiguration)
        return {{ReviewTopic::File, ReviewAction::Keeps, Say(language, Word::ReviewChangesNothing)}};
    return Reviewer(examination, page, language).Sentences();
}
