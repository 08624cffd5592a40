#include "HtmlSanitizer.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "HtmlDocument.h"
#include "platform/AddressRules.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"

namespace ost {

namespace fs = std::filesystem;

namespace {

using Names = std::set<std::string, std::less<>>;

// Elements drawn with their content, each with the attributes it may keep besides the global ones.
const std::map<std::string, Names, std::less<>>& allowedElements() {
    static const std::map<std::string, Names, std::less<>> elements{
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
    return elements;
}

const Names& globalAttributes() {
    // Neither style nor the "on" handlers appear here or in a tag's own list, so keeps() drops
    // them from every tag.
    static const Names names{"class", "id", "title", "lang", "dir", "align"};
    return names;
}

// Dropped together with their content: it is code, styling or another document, never text for the
// guest.
const Names& droppedWithContent() {
    // Consulted before the allowed tags, so a name entered in both lists would still be dropped.
    static const Names names{"script", "style",    "iframe",  "frame",     "frameset", "object",   "embed",
                             "applet", "noscript", "noembed", "noframes",  "template", "textarea", "select",
                             "svg",    "math",     "xmp",     "plaintext", "audio",    "video",    "canvas"};
    return names;
}

// Written without an end tag.
const Names& voidElements() {
    static const Names names{"br", "hr", "img", "meta", "link"};
    return names;
}

// The elements of a table: past the deepest table they go, their content stays.
const Names& tableElements() {
    static const Names names{"table", "thead", "tbody", "tfoot", "tr", "td", "th", "caption"};
    return names;
}

std::string_view nameOf(const xmlNode* node) {
    return node->name != nullptr ? std::string_view(reinterpret_cast<const char*>(node->name))
                                 : std::string_view();
}

// Whether the parser, meeting a start tag `inner` inside an open `outer`, ends `outer` first (a <p>
// ends an open <p>, a <li> an open <li>). Learnt once, by parsing each pair of allowed names.
bool startEnds(std::string_view inner, std::string_view outer) {
    static const std::set<std::pair<std::string, std::string>, std::less<>> ends = [] {
        std::set<std::pair<std::string, std::string>, std::less<>> pairs;
        for (const auto& [outerName, unused] : allowedElements()) {
            for (const auto& [innerName, alsoUnused] : allowedElements()) {
                HtmlDocument probe("<body><" + outerName + "><" + innerName + ">x");
                const xmlNode* element =
                    probe.document() != nullptr ? xmlDocGetRootElement(probe.document()) : nullptr;
                // Down the first children to the outer element: the inner one should be its child.
                while (element != nullptr && nameOf(element) != outerName) {
                    element = element->children;
                    while (element != nullptr && element->type != XML_ELEMENT_NODE) {
                        element = element->next;
                    }
                }
                bool inside = false;
                for (const xmlNode* child = element != nullptr ? element->children : nullptr;
                     child != nullptr; child = child->next) {
                    inside = inside || (child->type == XML_ELEMENT_NODE && nameOf(child) == innerName);
                }
                if (element != nullptr && !inside) {
                    pairs.emplace(innerName, outerName);
                }
            }
        }
        return pairs;
    }();
    return ends.contains(std::pair<std::string, std::string>(inner, outer));
}

// The cast matters because std::tolower is undefined for negative values, which UTF-8 bytes have
// where char is signed. The length stays the same, and skipPastEndTag() relies on that when it
// applies positions from the lowered copy to the page.
std::string lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// What a renderer takes for the address: blanks and control characters anywhere in it are skipped.
std::string addressOf(std::string_view value) {
    std::string address;
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte != 0x7F) {
            address += c;
        }
    }
    return address;
}

// Compares resolved paths element by element, so symbolic links and ".." are settled first, and
// "/res-old/a" is not taken to lie in "/res" as a text prefix test would have it. The candidate
// need not exist. A path that cannot be resolved counts as outside.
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
    // The whole root must match and at least one element of the candidate must be left over.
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
    if (in.bad() || text.find('<') != std::string::npos) {
        return std::nullopt;
    }
    return text;
}

// Text as markup: every character that could start or end markup is escaped, quotes included, so the
// same function serves text and attribute values.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

struct Attribute {
    std::string name;   // lower case
    std::string value;  // decoded
};

std::vector<Attribute> attributesOf(const xmlNode* element) {
    std::vector<Attribute> attributes;
    for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute));
        attributes.push_back({lowercase(reinterpret_cast<const char*>(attribute->name)),
                              value != nullptr ? reinterpret_cast<const char*>(value) : ""});
        xmlFree(value);
    }
    return attributes;
}

// Walks the parsed tree against the allow-list and writes what it keeps as markup of its own: every
// name from the list, every value and text escaped.
class TreeWriter {
  public:
    explicit TreeWriter(const HtmlSanitizer::Folders& folders) : folders_(folders) {}

    // The document as a page: its head's sheets, titles and meta data first, then the body's content,
    // in a body element when the text wrote one. Whatever the parser left in the head that belongs
    // to the body goes to the body, so that the page reads the same when it is parsed again.
    std::string write(const HtmlDocument& document) {
        std::string head;
        std::string body;
        std::string tail;
        std::optional<std::vector<Attribute>> htmlTag;  // its language and direction set the page's
        std::optional<std::vector<Attribute>> bodyTag;
        auto into = [this](std::string& target, const xmlNode* node) {
            std::swap(out_, target);
            write(node, 0, 0);
            std::swap(out_, target);
        };
        std::vector<const xmlNode*> top;
        for (const xmlNode* child = document.document()->children; child != nullptr; child = child->next) {
            if (child->type == XML_ELEMENT_NODE && nameOf(child) == "html") {
                if (!HtmlDocument::isImplied(child)) {
                    htmlTag = keptAttributes("html", {}, attributesOf(child));
                }
                for (const xmlNode* inner = child->children; inner != nullptr; inner = inner->next) {
                    top.push_back(inner);
                }
            } else {
                top.push_back(child);
            }
        }
        for (const xmlNode* node : top) {
            std::string_view name = node->type == XML_ELEMENT_NODE ? nameOf(node) : std::string_view();
            if (name == "head") {
                // From the first child that is no meta data on, the head's children go to the body,
                // in their order.
                bool inHead = true;
                for (const xmlNode* inner = node->children; inner != nullptr; inner = inner->next) {
                    inHead = inHead && (isMetaData(inner) || isBlank(inner));
                    into(inHead ? head : body, inner);
                }
            } else if (name == "body") {
                // Its tag is written only where it would be read again as the body's start.
                if (!HtmlDocument::isImplied(node) &&
                    body.find_first_not_of(" \t\r\n\f") == std::string::npos) {
                    bodyTag = keptAttributes(name, {}, attributesOf(node));
                }
                for (const xmlNode* inner = node->children; inner != nullptr; inner = inner->next) {
                    into(body, inner);
                }
            } else {
                into(bodyTag && isBlank(node) ? tail : body, node);
            }
        }
        out_ = std::move(head);
        if (bodyTag) {
            out_ += "<body";
            appendAttributes(*bodyTag);
            out_ += '>' + body + "</body>";
        } else {
            out_ += body;
        }
        // Blanks before the first tag are not read again.
        out_.erase(0, std::min(out_.find_first_not_of(" \t\r\n\f"), out_.size()));
        out_ += tail;
        if (htmlTag) {
            // Without its end tag, which a page may leave out: a renderer lays out the last line by the
            // blanks after the body only when no end tag follows them.
            std::string inner = std::move(out_);
            out_ = "<html";
            appendAttributes(*htmlTag);
            out_ += '>' + inner;
        }
        if (document.hasDoctype()) {
            out_.insert(0, "<!DOCTYPE html>");
        }
        if (refusals_ > kRefusalsLogged) {
            debugLog(
                fmt::format("Error: and {} more refusals in the same page", refusals_ - kRefusalsLogged));
        }
        if (trimmed_ || document.stoppedEarly()) {
            debugLog(fmt::format("Error: a page nested too deep was trimmed ({} elements, {} tables at most)",
                                 HtmlSanitizer::deepestElements, HtmlSanitizer::deepestTables));
        }
        return std::move(out_);
    }

  private:
    // A page is told about in a few lines, however many refusals it holds.
    static constexpr int kRefusalsLogged = 8;

    void refuse(std::string_view what, std::string_view value) {
        if (++refusals_ <= kRefusalsLogged) {
            debugLog(fmt::format("Error: a page's {} was refused: {}", what, value));
        }
    }

    static bool isText(const xmlNode* node) {
        return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
    }

    static std::string_view textOf(const xmlNode* node) {
        return node->content != nullptr ? std::string_view(reinterpret_cast<const char*>(node->content))
                                        : std::string_view();
    }

    static bool isBlank(const xmlNode* node) {
        return node->type == XML_COMMENT_NODE ||
               (isText(node) && textOf(node).find_first_not_of(" \t\r\n\f") == std::string_view::npos);
    }

    static bool isMetaData(const xmlNode* node) {
        std::string_view name = node->type == XML_ELEMENT_NODE ? nameOf(node) : std::string_view();
        return name == "title" || name == "meta" || name == "link";
    }

    void write(const xmlNode* node, int depth, int tables) {
        if (isText(node)) {
            appendEscaped(out_, textOf(node));
        } else if (node->type == XML_ELEMENT_NODE) {
            element(node, depth, tables);
        }
    }

    void children(const xmlNode* parent, int depth, int tables) {
        for (const xmlNode* child = parent->children; child != nullptr; child = child->next) {
            write(child, depth, tables);
        }
    }

    void appendAttributes(const std::vector<Attribute>& attributes) {
        for (const Attribute& attribute : attributes) {
            out_ += ' ';
            out_ += attribute.name;
            out_ += "=\"";
            appendEscaped(out_, attribute.value);
            out_ += '"';
        }
    }
    void element(const xmlNode* node, int depth, int tables) {
        std::string_view name = nameOf(node);
        if (droppedWithContent().contains(name)) {
            refuse("element", name);
            return;
        }
        auto allowed = allowedElements().find(name);
        // Tables are counted whether written or not, so that the rows of a table left out go too.
        int innerTables = tables + (name == "table" ? 1 : 0);
        bool tooDeep = depth >= HtmlSanitizer::deepestElements ||
                       (tableElements().contains(name) && innerTables > HtmlSanitizer::deepestTables);
        if (tooDeep && allowed != allowedElements().end()) {
            trimmed_ = true;
        }
        // The document's own parts are written by write(document) alone, where they are read again
        // as written; one the parser left elsewhere is only its content.
        bool documentPart = name == "html" || name == "head" || name == "body";
        // Written inside an element that its start tag would end, it would be read again elsewhere.
        bool endsOpen = !open_.empty() && startEnds(name, open_.back());
        if (allowed == allowedElements().end() || tooDeep || documentPart || endsOpen ||
            HtmlDocument::isImplied(node)) {
            // Its content stays, in the element around it.
            children(node, depth, innerTables);
            return;
        }
        std::vector<Attribute> kept = keptAttributes(name, allowed->second, attributesOf(node));
        if (name == "link") {
            styleSheet(kept);
            return;
        }
        if (name == "img" &&
            std::none_of(kept.begin(), kept.end(), [](const Attribute& a) { return a.name == "src"; })) {
            return;
        }
        out_ += '<';
        out_ += name;
        appendAttributes(kept);
        out_ += '>';
        if (voidElements().contains(name)) {
            return;
        }
        open_.push_back(name);
        children(node, depth + 1, innerTables);
        open_.pop_back();
        out_ += "</";
        out_ += name;
        out_ += '>';
    }

    std::vector<Attribute> keptAttributes(std::string_view element, const Names& own,
                                          std::vector<Attribute> attributes) {
        std::vector<Attribute> kept;
        for (Attribute& attribute : attributes) {
            if (!globalAttributes().contains(attribute.name) && !own.contains(attribute.name)) {
                if (attribute.name.starts_with("on") || attribute.name == "style") {
                    refuse("attribute", attribute.name);
                }
                continue;
            }
            if (attribute.name == "href" && element == "a") {
                auto link = HtmlSanitizer::permittedLink(addressOf(attribute.value), folders_.page);
                if (!link) {
                    refuse("link address", attribute.value);
                    continue;
                }
                attribute.value = *link;
            } else if (attribute.name == "href" || attribute.name == "src") {
                // Style sheets and pictures come from the app's own resources only, named as files
                // (a query or a fragment means nothing to a file).
                std::string address = addressOf(attribute.value);
                auto file = address.find_first_of("?#") == std::string::npos
                                ? HtmlSanitizer::localFileInFolder(address, folders_.page)
                                : std::nullopt;
                if (!file || !isInside(*file, folders_.resources)) {
                    refuse("resource", attribute.value);
                    continue;
                }
            }
            kept.push_back(std::move(attribute));
        }
        return kept;
    }

    // A kept link to a style sheet of the app's own becomes a <style> element holding the sheet: no
    // renderer fetches the link itself, and no front end has to touch the markup again.
    void styleSheet(const std::vector<Attribute>& attributes) {
        auto rel = std::find_if(attributes.begin(), attributes.end(),
                                [](const Attribute& a) { return a.name == "rel"; });
        auto href = std::find_if(attributes.begin(), attributes.end(),
                                 [](const Attribute& a) { return a.name == "href"; });
        if (rel == attributes.end() || lowercase(rel->value) != "stylesheet" || href == attributes.end()) {
            refuse("link", href != attributes.end() ? href->value : std::string_view("without an address"));
            return;
        }
        auto file = HtmlSanitizer::localFileInFolder(addressOf(href->value), folders_.page);
        std::optional<std::string> css = file ? styleSheetText(*file) : std::nullopt;
        if (!css) {
            refuse("style sheet", href->value);
            return;
        }
        out_ += "<style>" + *css + "</style>";
    }

    const HtmlSanitizer::Folders& folders_;
    std::string out_;
    std::vector<std::string_view> open_;  // the elements written and not yet ended, innermost last
    bool trimmed_ = false;
    int refusals_ = 0;
};

// Longer text is not parsed at all: it is shown as its characters.
std::string asPlainText(std::string_view html) {
    debugLog(fmt::format("Error: a page of {} bytes is longer than {} and is shown as plain text",
                         html.size(), HtmlSanitizer::longestMarkup));
    std::string out;
    out.reserve(html.size() + html.size() / 8);
    appendEscaped(out, html);
    return out;
}

}  // namespace

std::string HtmlSanitizer::sanitized(std::string_view html, const Folders& folders) {
    if (html.size() > longestMarkup) {
        return asPlainText(html);
    }
    HtmlDocument document(html);
    if (document.document() == nullptr) {
        return {};
    }
    return TreeWriter(folders).write(document);
}

HtmlSanitizer& HtmlSanitizer::shared() {
    return AppContext::current().shared<HtmlSanitizer>();
}

// The returned reference points into the remembered pages. It holds until its page is pushed out,
// which happens when the 16th new page after it is added.
const std::string& HtmlSanitizer::sanitizedForDrawing(const std::string& html, const Folders& folders) {
    constexpr std::size_t kPagesRemembered = 16;
    // The zero characters keep the parts apart; without them "ab" + "c" and "a" + "bc" would make
    // the same key.
    std::string key = folders.page.string() + '\0' + folders.resources.string() + '\0' + html;
    // A match does not move its entry, so the page added first leaves first, however often it was
    // used.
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

bool HtmlSanitizer::writesElement(std::string_view name) {
    return name == "style" || (name != "link" && allowedElements().contains(name));
}

std::optional<std::string> HtmlSanitizer::permittedLink(std::string_view address,
                                                        const fs::path& pageFolder) {
    if (address.empty() || address.front() == '#') {
        return std::string(address);
    }
    if (AddressRules::schemeOf(address).empty()) {
        return localFileInFolder(address, pageFolder) ? std::optional<std::string>(address) : std::nullopt;
    }
    return AddressRules::permitted(AddressRules::Use::pageLink, address);
}

bool HtmlSanitizer::isAllowedLink(std::string_view address, const fs::path& pageFolder) {
    return permittedLink(address, pageFolder).has_value();
}

std::optional<fs::path> HtmlSanitizer::localFileInFolder(std::string_view address, const fs::path& folder) {
    std::string_view path = address.substr(0, address.find_first_of("?#"));
    if (path.empty() || folder.empty() || path.front() == '/' || !AddressRules::schemeOf(address).empty()) {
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
