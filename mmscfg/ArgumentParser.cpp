// The argument parser: positional words and the options a command's table row names.
#include "ArgumentParser.h"

#include <algorithm>

// Words are read left to right into the caller's Arguments. --help or -h anywhere sets help and
// skips the count and place checks, though an unknown option or a missing value before the end
// still returns a problem.
std::optional<std::string> ParseArguments(std::span<const OptionRule> options, std::size_t leastPositional,
                                          std::size_t mostPositional, std::span<const std::string> words,
                                          Arguments& arguments)
{
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string& word = words[index];
        if (word == "--help" || word == "-h") {
            arguments.help = true;
            continue;
        }
        // A lone "-" or a word without a leading dash counts as positional.
        if (word.size() < 2 || word.front() != '-') {
            arguments.positional.push_back(word);
            continue;
        }
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const OptionRule& rule) { return rule.name == word; });
        if (option == options.end()) return "unknown option " + word;
        if (arguments.Has(word)) return word + " given twice";
        if (!option->takesValue) {
            // operator[] inserts an empty value, so Has finds a flag that takes no value.
            arguments.options[word];
            continue;
        }
        // The next word is taken as the value even if it starts with a dash: "-o --help" names a
        // file called --help.
        if (index + 1 == words.size()) return word + " needs a value";
        arguments.options[word] = words[++index];
    }
    if (arguments.help) return std::nullopt;
    if (arguments.positional.size() < leastPositional) return "too few arguments";
    if (arguments.positional.size() > mostPositional) return "too many arguments";
    // A command that writes names where: -o, or (make) the card's folder instead.
    const auto offers = [&](std::string_view name) {
        return std::any_of(options.begin(), options.end(), [&](const OptionRule& rule) { return rule.name == name; });
    };
    // Only a command whose table offers -o must name a place to write.
    if (offers("-o") && !arguments.Has("-o") && !arguments.Has("--to-card"))
        return offers("--to-card") ? "-o FILE or --to-card DIR is required" : "-o is required";
    if (arguments.Has("-o") && arguments.Has("--to-card")) return "-o and --to-card name two places; give one";
    return std::nullopt;
}
