// The one loop over a program's words: each option looked up in the table, its words taken in turn.
#include "command_line/command_line.h"

#include <set>
#include <utility>

#include "text/quote.h"

namespace game {

namespace {

// How much of a bad word a message quotes.
constexpr size_t kQuotedWordBytes = 40;

const CommandOption* FindOption(const std::vector<CommandOption>& options, const std::string& name) {
    for (const CommandOption& option : options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

std::string UnknownOption(const std::vector<CommandOption>& options, const std::string& word) {
    const std::string message = "unknown option '" + word + "'";
    return FindOption(options, "--help") ? message + " (see --help)" : message;
}

std::string Refusal(const CommandOption& option, const OptionValue& value, const std::string& word) {
    const std::string what =
        value.refusal.empty() ? option.name + " wants " + value.wants + ", not " : value.refusal;
    return what + QuoteForMessage(word, kQuotedWordBytes);
}

// Takes the option's words from argv[next] on, leaving `next` past the last one taken: an empty string
// when they are all there and fit, else what is wrong. A group's option given before is refused.
std::string TakeValues(const CommandOption& option, bool givenBefore, int argc, const char* const* argv,
                       int& next) {
    for (size_t i = 0; i < option.values.size(); ++i) {
        if (next >= argc) return option.name + " needs " + (i == 0 ? "a value" : option.allValues);
        const OptionValue& value = option.values[i];
        const std::string word = argv[next++];
        if ((i == 0 && givenBefore) || !value.take(word)) return Refusal(option, value, word);
    }
    return "";
}

} // namespace

CommandOption SwitchOption(const std::string& name, std::function<void()> set) {
    CommandOption option;
    option.name = name;
    option.set = std::move(set);
    return option;
}

CommandOption ValueOption(const std::string& name, const std::string& wants,
                          std::function<bool(const std::string& word)> take) {
    CommandOption option;
    option.name = name;
    option.values.push_back({std::move(take), wants, ""});
    return option;
}

bool ParseCommandLine(const std::string& program, const std::vector<CommandOption>& options, int argc,
                      const char* const* argv, std::string& error) {
    std::set<std::string> groupsGiven;
    int next = 1;
    while (next < argc) {
        const std::string word = argv[next++];
        const CommandOption* option = FindOption(options, word);
        std::string fault;
        if (!option) {
            fault = UnknownOption(options, word);
        } else if (option->values.empty()) {
            option->set();
        } else {
            const bool once = !option->onceGroup.empty();
            const bool givenBefore = once && !groupsGiven.insert(option->onceGroup).second;
            fault = TakeValues(*option, givenBefore, argc, argv, next);
        }
        if (!fault.empty()) {
            error = program + ": " + fault;
            return false;
        }
    }
    return true;
}

} // namespace game
