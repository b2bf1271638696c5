// Writes the page's form, the code page choice, the five sections and the value outside
// them, as HTML from the value and section tables, run on the build machine. The page
// arrives with its form drawn: its script only adds what the controls do, and enables them
// once the core runs. The controls show the form's start; they are disabled until then.
//
// usage: pellrow-form-markup OUTPUT.html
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

std::string KeyOf(std::size_t index) { return QualifiedKey(kSettingsFields[index]); }

std::string TextEntry(std::size_t index)
{
    const SettingsField& field = kSettingsFields[index];
    const std::string id = "entry-" + KeyOf(index);
    std::string markup = "<div class=\"entry\"><label for=\"" + id + "\">" + Escaped(kEntryWords[index].label) +
                         "</label><input id=\"" + id + "\" name=\"" + KeyOf(index) + "\" type=\"" +
                         (field.secret ? "password" : "text") + "\" spellcheck=\"false\" autocomplete=\"" +
                         (field.secret ? "new-password" : "off") + "\" aria-describedby=\"" + id + "-message " + id +
                         "-warning\"";
    if (field.digitsOnly) markup += " inputmode=\"numeric\"";
    // Beside the entry: why a change was refused, and what the checks before saving say.
    return markup + " disabled><p role=\"alert\" id=\"" + id + "-message\" class=\"entry-message\"></p><p role=\"alert\" id=\"" +
           id + "-warning\" class=\"warning\"></p></div>\n";
}

// A switch opens a group that holds it and the entries after it (a coordinate's side with
// its degree, minute and second).
std::string SwitchGroupStart(std::size_t index, int chosen)
{
    std::string markup = "<fieldset class=\"group\"><legend>" + Escaped(kEntryWords[index].label) +
                         "</legend><div class=\"buttons\">";
    for (int choice = 0; choice < 2; ++choice) {
        markup += "<label><input type=\"radio\" name=\"" + KeyOf(index) + "\" value=\"" +
                  kSettingsFields[index].choiceWords[choice] + "\" data-choice=\"" + std::to_string(choice) + "\"" +
                  (choice == chosen ? " checked" : "") + " disabled> " + Escaped(SwitchCaption(kSettingsFields[index], choice)) +
                  "</label>";
    }
    return markup + "</div>\n";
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
            if (groupOpen) markup += "</fieldset>\n";
            markup += SwitchGroupStart(index, start.*value.choice);
            groupOpen = true;
        } else {
            markup += TextEntry(index);
        }
    }
    if (groupOpen) markup += "</fieldset>\n";
    return markup;
}

// The code page the entries' texts are stored in; the first is chosen until the page's
// script chooses by the browser's language.
std::string CodePageChoice()
{
    std::string markup = "<div id=\"codepage-choice\"><label for=\"codepage\">Texts are stored in the code page</label> "
                         "<select id=\"codepage\" disabled>";
    for (const CodePageWords& words : kCodePageWords) {
        markup += "<option value=\"" + std::to_string(NumberOf(words.codePage)) + "\"" +
                  (&words == &kCodePageWords.front() ? " selected" : "") + ">" + Escaped(words.name) + "</option>";
    }
    return markup + "</select></div>\n";
}

std::string FormMarkup()
{
    const SetupSettings start = PageStartSettings();
    std::string markup = CodePageChoice() + "<div id=\"sections\">\n";
    for (const Section section : kSections) {
        const int index = SectionIndex(section);
        const std::string name = kSectionNames[index];
        markup += "<fieldset class=\"section\" id=\"section-" + name + "\"><legend>" + Escaped(kSectionTitles[index]) +
                  "</legend><label class=\"modify\"><input type=\"checkbox\" name=\"" + name + "\"" +
                  (SectionSwitch(start, section) == 1 ? " checked" : "") +
                  " disabled> Modify</label><p role=\"alert\" id=\"section-" + name +
                  "-warning\" class=\"warning\"></p><fieldset class=\"entries\">\n" + Entries(true, section, start) +
                  "</fieldset></fieldset>\n";
    }
    markup += "<fieldset class=\"section\" id=\"section-outside\">\n" + Entries(false, Section{}, start) + "</fieldset>\n";
    return markup + "</div>";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: pellrow-form-markup OUTPUT.html\n", stderr);
        return 2;
    }
    const std::string markup = FormMarkup();
    std::FILE* output = std::fopen(argv[1], "wb");
    if (output == nullptr || std::fwrite(markup.data(), 1, markup.size(), output) != markup.size() ||
        std::fclose(output) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
