#include "HtmlSanitizer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "platform/AppContext.h"
#include "platform/DebugLog.h"

namespace ost {

namespace fs = std::filesystem;

namespace {

using Names = std::set<std::string, std::less<>>;

// Tags drawn with their content, each with the attributes it may keep besides the global ones.
const std::map<std::string, Names, std::less<>>& allowedTags() {
    static const std::map<std::string, Names, std::less<>> tags{
        {"html", {}},
        {"head", {}},
        {"body", {}},
        {"title", {}},
        {"meta", {"charset", "name", "content"}},
        {"link", {"rel", "type", "href"}},
        {"p", {}},
        {"br", {}},
        {"hr", {}},
        {"b", {}},
        {"strong", {}},
        {"i", {}},
        {"em", {}},
        {"u", {}},
        {"s", {}},
        {"small", {}},
        {"sub", {}},
        {"sup", {}},
        {"span", {}},
        {"div", {}},
        {"section", {}},
        {"article", {}},
        {"header", {}},
        {"footer", {}},
        {"h1", {}},
        {"h2", {}},
        {"h3", {}},
        {"h4", {}},
        {"h5", {}},
        {"h6", {}},
        {"ul", {}},
        {"ol", {"start"}},
        {"li", {}},
        {"dl", {}},
        {"dt", {}},
        {"dd", {}},
        {"blockquote", {}},
        {"pre", {}},
        {"code", {}},
        {"a", {"href", "name"}},
        {"img", {"src", "alt", "width", "height"}},
        {"table", {}},
        {"thead", {}},
        {"tbody", {}},
        {"tfoot", {}},
        {"tr", {}},
        {"td", {"colspan", "rowspan"}},
        {"th", {"colspan", "rowspan"}},
        {"caption", {}},
    };
    return tags;
}

const Names& globalAttributes() {
    static const Names names{"class", "id", "title", "lang", "dir", "align"};
    return names;
}

// Dropped together with everything up to their end tag: their content is code, styling or another
// document, never text for the guest.
const Names& droppedWithContent() {
    static const Names names{"script", "style",    "iframe",  "frame",     "frameset", "object",   "embed",
                             "applet", "noscript", "noembed", "noframes",  "template", "textarea", "select",
                             "svg",    "math",     "xmp",     "plaintext", "audio",    "video",    "canvas"};
    return names;
}

const Names& allowedSchemes() {
    static const Names schemes{
        "http", "https", "mailto", "tel", "telprompt", "filename", "maps-and-directions"};
    return schemes;
}

std::string lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == ':';
}

void appendCodePoint(std::string& out, unsigned long code) {
    if (code == 0 || code > 0x10FFFF) {
        code = 0xFFFD;
    }
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// An attribute value as a renderer reads it: character references decoded. A named reference it
// does not know stays as written, so it cannot hide a scheme's colon from the checks below.
std::string decodedValue(std::string_view value) {
    static const std::map<std::string_view, std::string_view> named{
        {"amp", "&"},  {"lt", "<"},    {"gt", ">"},   {"quot", "\""},
        {"apos", "'"}, {"colon", ":"}, {"tab", "\t"}, {"newline", "\n"}};
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '&') {
            out += value[i];
            continue;
        }
        std::size_t end = value.find(';', i);
        std::size_t next = end == std::string_view::npos ? value.size() : end;
        std::string_view body = value.substr(i + 1, next - i - 1);
        if (!body.empty() && body[0] == '#') {
            bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
            std::size_t at = i + 2 + (hex ? 1 : 0);
            unsigned long code = 0;
            std::size_t digits = 0;
            while (at < value.size() && (hex ? std::isxdigit(static_cast<unsigned char>(value[at]))
                                             : std::isdigit(static_cast<unsigned char>(value[at]))) != 0) {
                int digit = std::isdigit(static_cast<unsigned char>(value[at])) != 0
                                ? value[at] - '0'
                                : std::tolower(static_cast<unsigned char>(value[at])) - 'a' + 10;
                code = std::min<unsigned long>(code * (hex ? 16 : 10) + static_cast<unsigned long>(digit),
                                               0x110000);
                ++digits;
                ++at;
            }
            if (digits > 0) {
                appendCodePoint(out, code);
                i = (at < value.size() && value[at] == ';' ? at + 1 : at) - 1;
                continue;
            }
        } else if (end != std::string_view::npos) {
            auto found = named.find(lowercase(body));
            if (found != named.end()) {
                out += found->second;
                i = end;
                continue;
            }
        }
        out += '&';
    }
    return out;
}

// What a renderer takes for the address: blanks and control characters anywhere in it are skipped.
std::string addressOf(std::string_view rawValue) {
    std::string decoded = decodedValue(rawValue);
    std::string address;
    for (char c : decoded) {
        auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte != 0x7F) {
            address += c;
        }
    }
    return address;
}

// The scheme in lower case; empty for an address without one.
std::string schemeOf(std::string_view address) {
    auto colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isNameStart(address[0])) {
        return {};
    }
    auto stop = address.find_first_of("/?#");
    if (stop != std::string_view::npos && stop < colon) {
        return {};
    }
    return lowercase(address.substr(0, colon));
}

bool isInside(const fs::path& candidate, const fs::path& folder) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(candidate, error);
    if (error) {
        return false;
    }
    fs::path root = fs::weakly_canonical(folder, error);
    if (error || root.empty()) {
        return false;
    }
    auto [rootEnd, candidateAt] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    // A trailing separator leaves an empty last element in the root.
    return (rootEnd == root.end() || rootEnd->empty()) && candidateAt != resolved.end();
}

// A style sheet's text, when it is small and holds nothing that could close its <style> element.
std::optional<std::string> styleSheetText(const fs::path& file) {
    constexpr std::uintmax_t kLargestSheet = 64 * 1024;
    std::error_code error;
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > kLargestSheet || error) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        return std::nullopt;
    }
    if (text.find('<') != std::string::npos) {
        return std::nullopt;
    }
    return text;
}

struct Attribute {
    std::string name;   // lower case
    std::string value;  // as written, references not decoded
};

struct Tag {
    std::string name;  // lower case
    std::vector<Attribute> attributes;
    bool selfClosing = false;
    std::size_t end = 0;  // just past its '>'
};

// The start tag at `at` (just past its '<'), or none when it does not end before the text does.
std::optional<Tag> readStartTag(std::string_view html, std::size_t at) {
    Tag tag;
    std::size_t i = at;
    while (i < html.size() && isNameChar(html[i])) {
        ++i;
    }
    tag.name = lowercase(html.substr(at, i - at));
    while (i < html.size()) {
        while (i < html.size() && (isSpace(html[i]) || html[i] == '/')) {
            tag.selfClosing = html[i] == '/';
            ++i;
        }
        if (i >= html.size()) {
            return std::nullopt;
        }
        if (html[i] == '>') {
            tag.end = i + 1;
            return tag;
        }
        tag.selfClosing = false;
        std::size_t nameStart = i;
        while (i < html.size() && !isSpace(html[i]) && html[i] != '/' && html[i] != '>' && html[i] != '=') {
            ++i;
        }
        Attribute attribute{lowercase(html.substr(nameStart, i - nameStart)), {}};
        while (i < html.size() && isSpace(html[i])) {
            ++i;
        }
        if (i < html.size() && html[i] == '=') {
            ++i;
            while (i < html.size() && isSpace(html[i])) {
                ++i;
            }
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                std::size_t close = html.find(html[i], i + 1);
                if (close == std::string_view::npos) {
                    return std::nullopt;
                }
                attribute.value = std::string(html.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                std::size_t valueStart = i;
                while (i < html.size() && !isSpace(html[i]) && html[i] != '>') {
                    ++i;
                }
                attribute.value = std::string(html.substr(valueStart, i - valueStart));
            }
        }
        tag.attributes.push_back(std::move(attribute));
    }
    return std::nullopt;
}

std::string quotedAttribute(const Attribute& attribute) {
    std::string value;
    for (char c : attribute.value) {
        value += c == '"' ? std::string("&quot;") : std::string(1, c);
    }
    return " " + attribute.name + "=\"" + value + "\"";
}

void refuse(std::string_view what, std::string_view value) {
    debugLog(fmt::format("Error: a page's {} was refused: {}", what, value));
}

class Sanitizer {
  public:
    Sanitizer(std::string_view html, const HtmlSanitizer::Folders& folders)
        : html_(html), folders_(folders) {}

    std::string run() {
        std::size_t i = 0;
        while (i < html_.size()) {
            std::size_t open = html_.find('<', i);
            out_.append(html_.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i));
            if (open == std::string_view::npos) {
                break;
            }
            i = markup(open);
        }
        return std::move(out_);
    }

  private:
    // Handles the markup that starts with the '<' at `open`; returns where the text goes on.
    std::size_t markup(std::size_t open) {
        std::string_view rest = html_.substr(open);
        if (rest.starts_with("<!--")) {
            std::size_t close = html_.find("-->", open + 4);
            return close == std::string_view::npos ? html_.size() : close + 3;
        }
        if (rest.starts_with("<!") || rest.starts_with("<?")) {
            std::size_t close = html_.find('>', open);
            std::size_t end = close == std::string_view::npos ? html_.size() : close + 1;
            if (lowercase(html_.substr(open, end - open)) == "<!doctype html>") {
                out_.append(html_.substr(open, end - open));
            }
            return end;
        }
        if (rest.starts_with("</") && rest.size() > 2 && isNameStart(rest[2])) {
            std::size_t close = html_.find('>', open);
            if (close == std::string_view::npos) {
                out_ += "&lt;";
                return open + 1;
            }
            std::size_t nameEnd = open + 2;
            while (nameEnd < close && isNameChar(html_[nameEnd])) {
                ++nameEnd;
            }
            std::string name = lowercase(html_.substr(open + 2, nameEnd - open - 2));
            if (allowedTags().contains(name)) {
                out_ += "</" + std::string(html_.substr(open + 2, nameEnd - open - 2)) + ">";
            }
            return close + 1;
        }
        if (rest.size() < 2 || !isNameStart(rest[1])) {
            out_ += "&lt;";
            return open + 1;
        }
        auto tag = readStartTag(html_, open + 1);
        if (!tag) {
            out_ += "&lt;";
            return open + 1;
        }
        if (droppedWithContent().contains(tag->name)) {
            refuse("element", tag->name);
            return tag->selfClosing ? tag->end : skipPastEndTag(tag->name, tag->end);
        }
        startTag(*tag, html_.substr(open, tag->end - open));
        return tag->end;
    }

    std::size_t skipPastEndTag(const std::string& name, std::size_t from) {
        std::string lower = lowercase(html_.substr(from));
        std::size_t close = lower.find("</" + name);
        if (close == std::string::npos) {
            return html_.size();
        }
        std::size_t end = lower.find('>', close);
        return end == std::string::npos ? html_.size() : from + end + 1;
    }

    void startTag(const Tag& tag, std::string_view asWritten) {
        auto allowed = allowedTags().find(tag.name);
        if (allowed == allowedTags().end()) {
            return;
        }
        std::vector<Attribute> kept;
        for (const Attribute& attribute : tag.attributes) {
            if (keeps(tag.name, allowed->second, attribute)) {
                kept.push_back(attribute);
            }
        }
        if (tag.name == "link") {
            if (!isStyleSheetLink(kept)) {
                refuse("link", std::string(asWritten));
                return;
            }
            out_ += styleElementFor(kept);
            return;
        }
        if (tag.name == "img" &&
            std::none_of(kept.begin(), kept.end(), [](const Attribute& a) { return a.name == "src"; })) {
            return;
        }
        if (kept.size() == tag.attributes.size()) {
            out_.append(asWritten);
            return;
        }
        out_ += "<" + tag.name;
        for (const Attribute& attribute : kept) {
            out_ += quotedAttribute(attribute);
        }
        out_ += tag.selfClosing ? " />" : ">";
    }

    bool keeps(const std::string& tagName, const Names& ownAttributes, const Attribute& attribute) const {
        if (!globalAttributes().contains(attribute.name) && !ownAttributes.contains(attribute.name)) {
            if (attribute.name.starts_with("on") || attribute.name == "style") {
                refuse("attribute", attribute.name);
            }
            return false;
        }
        if (attribute.name == "href" && tagName == "a") {
            if (!HtmlSanitizer::isAllowedLink(addressOf(attribute.value), folders_.page)) {
                refuse("link address", attribute.value);
                return false;
            }
        } else if (attribute.name == "href" || attribute.name == "src") {
            // Style sheets and pictures come from the app's own resources only.
            auto file = HtmlSanitizer::localFileInFolder(addressOf(attribute.value), folders_.page);
            if (!file || !isInside(*file, folders_.resources)) {
                refuse("resource", attribute.value);
                return false;
            }
        }
        return true;
    }

    // The sheet a kept link names, as a <style> element: no renderer fetches the link itself, and
    // the sheet is the app's own file, so it goes in as written once it cannot end the element.
    std::string styleElementFor(const std::vector<Attribute>& attributes) const {
        auto href = std::find_if(attributes.begin(), attributes.end(),
                                 [](const Attribute& a) { return a.name == "href"; });
        auto file = HtmlSanitizer::localFileInFolder(addressOf(href->value), folders_.page);
        std::optional<std::string> css = file ? styleSheetText(*file) : std::nullopt;
        if (!css) {
            refuse("style sheet", href->value);
            return {};
        }
        return "<style>" + *css + "</style>";
    }

    static bool isStyleSheetLink(const std::vector<Attribute>& attributes) {
        bool styleSheet = false;
        bool href = false;
        for (const Attribute& attribute : attributes) {
            styleSheet =
                styleSheet || (attribute.name == "rel" && lowercase(attribute.value) == "stylesheet");
            href = href || attribute.name == "href";
        }
        return styleSheet && href;
    }

    std::string_view html_;
    const HtmlSanitizer::Folders& folders_;
    std::string out_;
};

}  // namespace

std::string HtmlSanitizer::sanitized(std::string_view html, const Folders& folders) {
    return Sanitizer(html, folders).run();
}

HtmlSanitizer& HtmlSanitizer::shared() {
    return AppContext::current().shared<HtmlSanitizer>();
}

const std::string& HtmlSanitizer::sanitizedForDrawing(const std::string& html, const Folders& folders) {
    constexpr std::size_t kPagesRemembered = 16;
    std::string key = folders.page.string() + '\0' + folders.resources.string() + '\0' + html;
    for (const Remembered& page : remembered_) {
        if (page.key == key) {
            return page.sanitized;
        }
    }
    if (remembered_.size() == kPagesRemembered) {
        remembered_.pop_front();
    }
    remembered_.push_back(Remembered{std::move(key), sanitized(html, folders)});
    return remembered_.back().sanitized;
}

bool HtmlSanitizer::isAllowedLink(std::string_view address, const fs::path& pageFolder) {
    if (address.empty() || address.front() == '#') {
        return true;
    }
    std::string scheme = schemeOf(address);
    if (!scheme.empty()) {
        return allowedSchemes().contains(scheme);
    }
    return localFileInFolder(address, pageFolder).has_value();
}

std::optional<fs::path> HtmlSanitizer::localFileInFolder(std::string_view address, const fs::path& folder) {
    std::string_view path = address.substr(0, address.find_first_of("?#"));
    if (path.empty() || folder.empty() || path.front() == '/' || !schemeOf(address).empty()) {
        return std::nullopt;
    }
    // Plain names only: no escapes, references or drive letters that a renderer might read otherwise.
    bool plain = std::all_of(path.begin(), path.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.' ||
               c == '/';
    });
    if (!plain) {
        return std::nullopt;
    }
    fs::path relative(path);
    for (const auto& part : relative) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    fs::path file = folder / relative;
    if (!isInside(file, folder)) {
        return std::nullopt;
    }
    return file;
}

}  // namespace ost
