/*
 * Turns one typed line into a command name and its arguments, and reads single words as numbers,
 * switches or control targets. The parse method makes one pass over the characters with two flags,
 * one for being inside a word and one for being inside quotes. The word readers give back nothing
 * unless the whole word fits, so a caller can report misuse instead of acting on half a value.
 */
#include "CommandParser.h"

#include <cctype>
#include <charconv>

namespace ost::console {

// A first index at or past the number of arguments gives an empty string.
std::string CommandLine::rest(std::size_t first) const {
    std::string joined;
    for (std::size_t i = first; i < arguments.size(); ++i) {
        if (i > first) {
            joined += ' ';
        }
        joined += arguments[i];
    }
    return joined;
}

CommandParser::Result CommandParser::parse(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Tested before quotes and blanks, so an escape works inside quotes too, and an escaped #
        // can start the first word.
        if (c == '\\') {
            if (i + 1 >= line.size()) {
                return {std::nullopt, "a backslash ends the line"};
            }
            word += line[++i];
            inWord = true;
        } else if (c == '"') {
            quoted = !quoted;
            // Marking a word here is what lets "" become an empty argument. Quotes may also open
            // in mid-word: a"b c"d is the one word ab cd.
            inWord = true;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            if (inWord) {
                words.push_back(std::move(word));
                // A moved-from string has no guaranteed content, so it is emptied before the next
                // word.
                word.clear();
                inWord = false;
            }
        } else if (!quoted && !inWord && c == '#' && words.empty()) {
            // Applies to the first word only; in "say #1" the # is kept.
            return {};
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        return {std::nullopt, "a quote is not closed"};
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    if (words.empty()) {
        return {};
    }
    CommandLine command;
    command.name = std::move(words.front());
    command.arguments.assign(std::make_move_iterator(words.begin() + 1),
                             std::make_move_iterator(words.end()));
    return {std::move(command), {}};
}

std::optional<int> CommandParser::parseInteger(std::string_view word) {
    int value = 0;
    const char* begin = word.data();
    const char* end = word.data() + word.size();
    // std::from_chars takes a minus sign but no plus, so a leading plus is skipped by hand.
    if (!word.empty() && *begin == '+') {
        ++begin;
    }
    auto [stop, error] = std::from_chars(begin, end, value);
    // Besides empty words this refuses trailing characters, as in 12x, and values outside the
    // range of int.
    if (word.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> CommandParser::parseNumber(std::string_view word) {
    double value = 0;
    auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || stop != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> CommandParser::parseOnOff(std::string_view word) {
    if (word == "on" || word == "yes" || word == "true") {
        return true;
    }
    if (word == "off" || word == "no" || word == "false") {
        return false;
    }
    return std::nullopt;
}

std::optional<ControlTarget> CommandParser::parseTarget(std::string_view word) {
    auto at = word.find('@');
    if (at == 0 || word.empty()) {
        return std::nullopt;
    }
    // Without an @ the position is npos and substr takes the whole word as the id.
    ControlTarget target{std::string(word.substr(0, at)), std::nullopt};
    if (at == std::string_view::npos) {
        return target;
    }
    std::string_view path = word.substr(at + 1);
    auto dot = path.find('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    auto section = parseInteger(path.substr(0, dot));
    auto row = parseInteger(path.substr(dot + 1));
    if (!section || !row || *section < 0 || *row < 0) {
        return std::nullopt;
    }
    target.row = IndexPath{*section, *row};
    return target;
}

}  // namespace ost::console
