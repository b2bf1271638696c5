// The command line's words after the command's name: positional arguments, and the
// options the command names, each once, with a value where it takes one. --help and -h
// are understood by every command.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct OptionRule {
    std::string_view name;
    bool takesValue;
};

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> options;
    bool help = false;

    bool Has(std::string_view name) const { return options.find(name) != options.end(); }
    std::string Value(std::string_view name) const
    {
        const auto found = options.find(name);
        return found == options.end() ? std::string() : found->second;
    }
};

// The problem with the words, or nothing; with --help the rest is not checked.
std::optional<std::string> ParseArguments(std::span<const OptionRule> options, std::size_t leastPositional,
                                          std::size_t mostPositional, std::span<const std::string> words,
                                          Arguments& arguments);
