// Writes the page's form, the five sections as cards and the value outside them, as HTML
// from the value and section tables, and after it the page's words in both languages,
// run on the build machine. The page arrives with its form drawn in English: its script
// only adds what the controls do, puts another language's words into every element that
// names one (data-w), and enables the controls once the core runs. The form starts as the page
// does: every section kept, every entry empty, the first button of each switch selected.
//
// usage: pellrow-form-markup OUTPUT.html
#include "CoordinateCheck.h"
#include "GuideWords.h"
#include "PageText.h"
#include "PageWords.h"

#include <cstdio>
#include <string>

namespace {

std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (const char character : text) {
        switch (character) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += character;
        }
    }
    return escaped;
}

// A JSON string; '<' escaped too, so that no text can end the data's script element.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char character : text) {
        switch (character) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '<': quoted += "\\u003c"; break;
        default: quoted += character;
        }
    }
    return quoted + "\"";
}

std::string KeyOf(std::size_t index) { return QualifiedKey(kSettingsFields[index]); }

// The key of a word the core names: each value by its settings key, each section by its name.
std::string NameKey(std::size_t index) { return "name." + KeyOf(index); }
std::string SectionKey(int index) { return std::string("section.") + kSectionNames[index]; }

// An element's text from the page's words: the English word, named so the script can swap it.
std::string Worded(const std::string& tag, const std::string& key, const std::string& english,
                   const std::string& attributes = "")
{
    return "<" + tag + attributes + " data-w=\"" + key + "\">" + Escaped(english) + "</" + tag + ">";
}

const char* EnglishPageText(std::string_view key)
{
    for (const PageText& text : kPageEnglish)
        if (key == text.key) return text.text;
    return nullptr;
}

const CoordinateRule* CoordinateRuleOf(const ConfigValue& value)
{
    for (const CoordinateRule& rule : kCoordinateRules)
        if (rule.value == &value) return &rule;
    return nullptr;
}

// The keyboard a phone shows for the entry: digits, an e-mail address, a web address.
std::string KeyboardOf(const SettingsField& field)
{
    if (field.digitsOnly) return " inputmode=\"numeric\"";
    const ConfigValue* value = field.value;
    if (value == &values::Email1 || value == &values::Email2 || value == &values::OutgoingMail)
        return " inputmode=\"email\"";
    if (value == &values::Mmsc) return " inputmode=\"url\"";
    if (value == &values::MmsPort || value == &values::SmtpPort) return " inputmode=\"numeric\"";
    if (value == &values::MmsProxy) return " inputmode=\"decimal\"";
    return "";
}

// One entry: its label, the entry (with its limit in bytes, and a coordinate's largest
// number), an example of its shape, the bytes left near its limit, and beside it why a
// change was refused and what the checks before saving say. A password is masked, with a
// button that shows it, and not offered to a password manager.
std::string TextEntry(std::size_t index)
{
    const SettingsField& field = kSettingsFields[index];
    const ConfigValue& value = *field.value;
    const std::string key = KeyOf(index);
    const std::string id = "entry-" + key;
    const std::string exampleKey = "example." + key;
    const CoordinateRule* rule = CoordinateRuleOf(value);
    const bool hasExample = EnglishPageText(exampleKey) != nullptr;
    std::string markup = "<div class=\"entry\" data-key=\"" + key + "\">" +
                         Worded("label", NameKey(index), NameOf(Language::English, value), " for=\"" + id + "\"") +
                         "<div class=\"field\"><input id=\"" + id + "\" name=\"" + key + "\" type=\"" +
                         (field.secret ? "password" : "text") + "\" spellcheck=\"false\" autocapitalize=\"off\" "
                         "autocomplete=\"" + (field.secret ? "new-password\" data-lpignore=\"true\" data-1p-ignore "
                         "data-form-type=\"other" : "off") + "\" data-limit=\"" + std::to_string(value.formLimit) + "\"";
    if (rule != nullptr) markup += " data-max=\"" + std::to_string(rule->largestAccepted) + "\"";
    if (field.digitsOnly) markup += " data-digits";
    markup += KeyboardOf(field) + " aria-describedby=\"" + id + "-example " + id + "-room " + id + "-message " + id +
              "-warning\" disabled>";
    if (field.secret) {
        markup += "<button type=\"button\" class=\"show-password\" aria-pressed=\"false\" aria-controls=\"" + id +
                  "\" disabled>" + Worded("span", "password.show", EnglishPageText("password.show")) + "</button>";
    }
    markup += "</div><p class=\"example\" id=\"" + id + "-example\"";
    markup += hasExample ? " data-w=\"" + exampleKey + "\">" + Escaped(EnglishPageText(exampleKey)) + "</p>" : "></p>";
    return markup + "<p role=\"status\" id=\"" + id + "-room\" class=\"room\"></p><p role=\"alert\" id=\"" + id +
           "-message\" class=\"entry-message\"></p><p role=\"alert\" id=\"" + id + "-warning\" class=\"warning\"></p></div>\n";
}

// A switch button's caption: the page's word where it has one (ON and OFF, which Chinese
// says otherwise), else the settings file's word in capitals (E, W, N, S).
std::string CaptionOf(std::size_t index, int choice)
{
    const std::string key = "switch." + KeyOf(index) + "." + kSettingsFields[index].choiceWords[choice];
    if (const char* word = EnglishPageText(key)) return Worded("span", key, word);
    return Escaped(SwitchCaption(kSettingsFields[index], choice));
}

// A switch opens a group that holds it and the entries after it (a coordinate's side with
// its degree, minute and second).
std::string SwitchGroupStart(std::size_t index, int chosen)
{
    std::string markup = "<fieldset class=\"group\">" +
                         Worded("legend", NameKey(index), NameOf(Language::English, *kSettingsFields[index].value)) +
                         "<div class=\"buttons\">";
    for (int choice = 0; choice < 2; ++choice) {
        markup += "<label><input type=\"radio\" name=\"" + KeyOf(index) + "\" value=\"" +
                  kSettingsFields[index].choiceWords[choice] + "\" data-choice=\"" + std::to_string(choice) + "\"" +
                  (choice == chosen ? " checked" : "") + " disabled> " + CaptionOf(index, choice) + "</label>";
    }
    return markup + "</div>\n<div class=\"group-entries\">";
}

// The entries of one section (or of none) in the value table's order.
std::string Entries(bool inSection, Section section, const SetupSettings& start)
{
    std::string markup;
    bool groupOpen = false;
    for (std::size_t index = 0; index < kSettingsFields.size(); ++index) {
        const ConfigValue& value = *kSettingsFields[index].value;
        if (value.inSection != inSection || (inSection && value.section != section)) continue;
        if (value.kind == ValueKind::Choice) {
            if (groupOpen) markup += "</div></fieldset>\n";
            markup += SwitchGroupStart(index, start.*value.choice);
            groupOpen = true;
        } else {
            markup += TextEntry(index);
        }
    }
    if (groupOpen) markup += "</div></fieldset>\n";
    return markup;
}

std::string FormMarkup()
{
    const SetupSettings start = PageStartSettings();
    std::string markup = "<div id=\"sections\">\n";
    for (const Section section : kSections) {
        const int index = SectionIndex(section);
        const std::string name = kSectionNames[index];
        const std::string id = "section-" + name;
        markup += "<section class=\"part\" id=\"" + id + "\" aria-labelledby=\"" + id + "-title\"><div class=\"part-head\">" +
                  Worded("h3", SectionKey(index), NameOf(Language::English, section), " id=\"" + id + "-title\"") +
                  "<label class=\"change\"><input type=\"checkbox\" name=\"" + name + "\"" +
                  (SectionSwitch(start, section) == 1 ? " checked" : "") + " aria-describedby=\"" + id + "-kept\" disabled> " +
                  Worded("span", "section.change", EnglishPageText("section.change")) + "</label></div>" +
                  Worded("p", "section.kept", EnglishPageText("section.kept"), " class=\"kept-note\" id=\"" + id + "-kept\"") +
                  "<p role=\"alert\" id=\"" + id + "-warning\" class=\"warning\"></p><fieldset class=\"entries\"" +
                  (SectionSwitch(start, section) == 1 ? "" : " disabled") + ">" +
                  Worded("legend", SectionKey(index), NameOf(Language::English, section), " class=\"visually-hidden\"") +
                  "\n" + Entries(true, section, start) + "</fieldset></section>\n";
    }
    markup += "<section class=\"part\" id=\"section-outside\" aria-labelledby=\"section-outside-title\"><div class=\"part-head\">" +
              Worded("h3", "name.cellular_data", NameOf(Language::English, values::CellularData), " id=\"section-outside-title\"") +
              "</div>" + Worded("p", "section.outside", EnglishPageText("section.outside"), " class=\"kept-note\"") + "\n" +
              Entries(false, Section{}, start) + "</section>\n";
    return markup + "</div>\n";
}

// The page's words in both languages, as JSON the script reads: the page's own table, the
// core's names of the values and sections, and the code pages' names.
std::string WordsOf(Language language, const PageText* begin, const PageText* end)
{
    std::string json = "{";
    const auto add = [&json](const std::string& key, const std::string& text) {
        if (json.size() > 1) json += ",";
        json += Quoted(key) + ":" + Quoted(text);
    };
    for (const PageText* text = begin; text != end; ++text) add(text->key, text->text);
    for (std::size_t index = 0; index < kSettingsFields.size(); ++index)
        add(NameKey(index), NameOf(language, *kSettingsFields[index].value));
    for (const Section section : kSections) add(SectionKey(SectionIndex(section)), NameOf(language, section));
    return json + "}";
}

std::string WordsMarkup()
{
    return "<script type=\"application/json\" id=\"page-words\">{" + Quoted(TagOf(Language::English)) + ":" +
           WordsOf(Language::English, std::begin(kPageEnglish), std::end(kPageEnglish)) + "," +
           Quoted(TagOf(Language::ChineseSimplified)) + ":" +
           WordsOf(Language::ChineseSimplified, std::begin(kPageChinese), std::end(kPageChinese)) + "}</script>";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: pellrow-form-markup OUTPUT.html\n", stderr);
        return 2;
    }
    const std::string markup = FormMarkup() + WordsMarkup();
    std::FILE* output = std::fopen(argv[1], "wb");
    if (output == nullptr || std::fwrite(markup.data(), 1, markup.size(), output) != markup.size() ||
        std::fclose(output) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
