/*
 * Reads gettext .po text line by line into a map from context and source text to translations, and
 * answers lookups from it. Lines fill one pending entry until a blank line, the start of another
 * entry or the end of the text makes `finish` check it, store or drop it, and reset it. The header
 * entry is not stored but replaces the plural rule and form count that `findPlural` later uses.
 * The first malformed line or entry ends the parse with a message and no catalogue.
 */
#include "TranslationCatalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace ost {

namespace {

// The entry being read: its fields as they come, and which field a continuation line extends.
struct PoEntry {
    std::optional<std::string> context;
    std::optional<std::string> source;
    std::optional<std::string> pluralSource;
    std::vector<std::string> translations;
    bool fuzzy = false;
    // Points into this entry's own strings, so it must be set again whenever another field starts.
    // Resetting the entry makes it null, which is how a stray continuation line is noticed.
    std::string* continued = nullptr;

    // A fuzzy flag alone still counts as empty, so a flag followed by a blank line is dropped
    // without an error.
    bool empty() const { return !context && !source && translations.empty(); }
};

// The text between the quotes of `"..."` with its escapes resolved, or none.
std::optional<std::string> quotedText(std::string_view line) {
    size_t open = line.find('"');
    size_t close = line.rfind('"');
    // A lone quote is found by both searches at the same place, so equal positions mean that the
    // text is not closed.
    if (open == std::string_view::npos || close == open) {
        return std::nullopt;
    }
    std::string text;
    for (size_t at = open + 1; at < close; ++at) {
        char c = line[at];
        if (c == '"') {
            return std::nullopt;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash just before the last quote escapes that quote, so the text never ends:
        // `"abc\"` gives none.
        if (++at >= close) {
            return std::nullopt;
        }
        switch (line[at]) {
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'r':
                text += '\r';
                break;
            case '"':
                text += '"';
                break;
            case '\\':
                text += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    std::string_view after = line.substr(close + 1);
    if (after.find_first_not_of(" \t\r") != std::string_view::npos) {
        return std::nullopt;
    }
    return text;
}

std::string_view trimmed(std::string_view text) {
    size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

// The value of `name=` in a header line such as "nplurals=3; plural=(n==1 ? 0 : ...);".
std::string_view headerValue(std::string_view line, std::string_view name) {
    // A match preceded by a letter is the tail of a longer name and is skipped: looking for
    // "plural=" in "xplural=1; plural=n>1" passes over the first and returns "n>1".
    size_t at = line.find(name);
    while (at != std::string_view::npos && at > 0 && std::isalpha(static_cast<unsigned char>(line[at - 1]))) {
        at = line.find(name, at + 1);
    }
    if (at == std::string_view::npos) {
        return {};
    }
    std::string_view rest = line.substr(at + name.size());
    return trimmed(rest.substr(0, rest.find(';')));
}

}  // namespace

// Storing and looking up both go through this key, so the two always agree. An empty context gives
// the same key as no context: "Open" stays "Open", while context "menu" gives "menu\x04Open".
std::string TranslationCatalogue::keyOf(std::string_view context, std::string_view source) {
    // gettext's own separator between a context and its text.
    return context.empty() ? std::string(source) : fmt::format("{}\x04{}", context, source);
}

std::optional<TranslationCatalogue> TranslationCatalogue::fromPoText(std::string_view text,
                                                                     std::string& error) {
    TranslationCatalogue catalogue;
    PoEntry entry;
    size_t lineNumber = 0;

    // Closes the pending entry, and returns false with `error` set when it is invalid. Every
    // successful path resets the entry, so no field or fuzzy flag carries over into the next one.
    auto finish = [&]() -> bool {
        if (entry.empty()) {
            entry = {};
            return true;
        }
        if (!entry.source) {
            error = fmt::format("line {}: an entry without msgid", lineNumber);
            return false;
        }
        // An empty msgid without a context is the header, and its fuzzy flag is not consulted.
        // With a context, an empty msgid is an ordinary entry. A header without Plural-Forms
        // leaves the English rule and the count of 2 in place.
        if (entry.source->empty() && !entry.context) {
            std::string header = entry.translations.empty() ? std::string() : entry.translations.front();
            size_t at = header.find("Plural-Forms:");
            if (at != std::string::npos) {
                std::string_view line = std::string_view(header).substr(at);
                line = line.substr(0, line.find('\n'));
                std::string_view count = headerValue(line, "nplurals=");
                auto rule = PluralFormula::parse(headerValue(line, "plural="));
                uint64_t forms = 0;
                auto parsed = std::from_chars(count.data(), count.data() + count.size(), forms);
                // A missing nplurals leaves nothing for from_chars to read and so fails here too.
                // Zero forms is refused because no count could then pick a translation.
                if (!rule || parsed.ec != std::errc() || forms == 0) {
                    error = fmt::format("line {}: the Plural-Forms header does not parse", lineNumber);
                    return false;
                }
                catalogue.plural_ = std::move(*rule);
                catalogue.pluralCount_ = forms;
            }
        } else if (!entry.fuzzy && !entry.translations.empty() &&
                   std::none_of(entry.translations.begin(), entry.translations.end(),
                                [](const std::string& t) { return t.empty(); })) {
            // One blank form drops the whole plural entry, so the stored list is never empty and
            // `find` can take its front unchecked. A repeated key replaces the earlier
            // translations.
            catalogue.entries_[keyOf(entry.context.value_or(""), *entry.source)] =
                std::move(entry.translations);
        }
        entry = {};
        return true;
    };

    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line =
            trimmed(text.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;

        if (line.empty()) {
            if (!finish()) {
                return std::nullopt;
            }
            continue;
        }
        if (line.starts_with("#")) {
            if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) {
                // The flag belongs to the entry that follows. If a msgid has already been read,
                // that entry is closed first, or it would be marked fuzzy and lost.
                if (entry.source) {
                    if (!finish()) {
                        return std::nullopt;
                    }
                }
                entry.fuzzy = true;
            }
            continue;
        }
        auto value = quotedText(line);
        if (!value) {
            error = fmt::format("line {}: not a quoted text: {}", lineNumber, line);
            return std::nullopt;
        }
        if (line.starts_with("\"")) {
            if (entry.continued == nullptr) {
                error = fmt::format("line {}: a continued text with nothing to continue", lineNumber);
                return std::nullopt;
            }
            *entry.continued += *value;
        } else if (line.starts_with("msgctxt")) {
            // A context comes before its msgid, so a msgid already read here belongs to the
            // previous entry.
            if (entry.source && !finish()) {  // entries need not be separated by a blank line
                return std::nullopt;
            }
            entry.context = *value;
            entry.continued = &*entry.context;
        } else if (line.starts_with("msgid_plural")) {
            entry.pluralSource = *value;
            entry.continued = &*entry.pluralSource;
        } else if (line.starts_with("msgid")) {
            if (entry.source && !finish()) {
                return std::nullopt;
            }
            entry.source = *value;
            entry.continued = &*entry.source;
        } else if (line.starts_with("msgstr[")) {
            size_t index = 0;
            auto parsed = std::from_chars(line.data() + 7, line.data() + line.size(), index);
            // Indexes must run 0, 1, 2 without gaps, because a form's position in the list is its
            // plural number. With one translation read, only `msgstr[1]` is accepted.
            if (parsed.ec != std::errc() || *parsed.ptr != ']' || index != entry.translations.size()) {
                error = fmt::format("line {}: plural translations out of order", lineNumber);
                return std::nullopt;
            }
            entry.translations.push_back(*value);
            entry.continued = &entry.translations.back();
        } else if (line.starts_with("msgstr")) {
            entry.translations.push_back(*value);
            entry.continued = &entry.translations.back();
        } else {
            error = fmt::format("line {}: unknown keyword: {}", lineNumber, line);
            return std::nullopt;
        }
    }
    // The last entry may have no blank line after it, so it is closed here.
    if (!finish()) {
        return std::nullopt;
    }
    return catalogue;
}

const std::string* TranslationCatalogue::find(std::string_view source, std::string_view context) const {
    auto found = entries_.find(keyOf(context, source));
    return found == entries_.end() ? nullptr : &found->second.front();
}

const std::string* TranslationCatalogue::findPlural(std::string_view singular, uint64_t n,
                                                    std::string_view context) const {
    auto found = entries_.find(keyOf(context, singular));
    if (found == entries_.end()) {
        return nullptr;
    }
    uint64_t form = plural_.formFor(n);
    const auto& forms = found->second;
    // The rule may give a form outside the declared count, or the entry may hold fewer
    // translations than the header declares. With 3 declared and 2 stored, form 2 gives none.
    if (form >= pluralCount_ || form >= forms.size()) {
        return nullptr;
    }
    return &forms[form];
}

}  // namespace ost
