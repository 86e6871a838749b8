// A program's command line, read against a table of the options the program knows. Every program of
// the game (the game, sim, soak) declares its options this way and reads them with the one loop, so that
// each says the same things the same way: an unknown option, a missing or bad value, one given twice.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

// A word that follows an option: what the program does with it, false when it does not fit.
struct OptionValue {
    std::function<bool(const std::string& word)> take;
    // What the word must be, for the message when it does not fit: "NAME wants WANTS, not 'WORD'".
    std::string wants;
    // Instead of that message, when not empty: this text followed by the word quoted.
    std::string refusal;
};

// One option of a program: its name, the words that follow it, and what it does.
struct CommandOption {
    std::string name;
    // A switch's effect: an option with no values.
    std::function<void()> set;
    // The words that follow the option, each taken and checked in turn.
    std::vector<OptionValue> values;
    // The option's words together, for the message when they run out after the first: "a tick and a file".
    std::string allValues;
    // Options of the same group (when not empty) may be given only once between them: a second is
    // refused as its first word would be. Any other option may be given again, and is applied again in
    // order, so that its last value counts (or each adds to a list, as the program's action does).
    std::string onceGroup;
};

// A switch: the option alone does what `set` does.
CommandOption SwitchOption(const std::string& name, std::function<void()> set);
// An option followed by one word.
CommandOption ValueOption(const std::string& name, const std::string& wants,
                          std::function<bool(const std::string& word)> take);

// Reads the words after the program's name in order against the table. False with one line in error,
// starting "PROGRAM: ", on the first word that is not an option of the table (with "(see --help)" when the
// table has --help), an option whose words run out, a word that does not fit, or an option of a group
// given twice.
bool ParseCommandLine(const std::string& program, const std::vector<CommandOption>& options, int argc,
                      const char* const* argv, std::string& error);

} // namespace game
