#include "HtmlDocument.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <mutex>
#include <string>
#include <vector>

namespace ost {

namespace {

// The mark of an element the parser made up, in the node's slot for its user's data.
char impliedMark;

bool isNameChar(xmlChar c) {
    return std::isalnum(c) != 0;
}

// Where a start tag of an element the parser may also make up (html, head, body, p) ends in the text:
// the offset of its '>' or of the '/' of "/>".
struct TagEnd {
    std::size_t at;
    std::string_view name;
};

bool isTagNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '-' || c == '_' || c == '.';
}

std::string_view impliableName(std::string_view name) {
    for (std::string_view known : {"html", "head", "body", "p"}) {
        if (name.size() == known.size() &&
            std::equal(name.begin(), name.end(), known.begin(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
            return known;
        }
    }
    return {};
}

// Read once, start to end, as the parser reads tags: past comments and past quoted values, so that
// a '>' inside a value does not end its tag. Where the parser recovers differently from broken
// markup, a tag it read is taken for one it made up, which costs the tag and keeps its content.
std::vector<TagEnd> impliableTagEnds(std::string_view text) {
    std::vector<TagEnd> ends;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        ++at;
        if (text.substr(at, 3) == "!--") {
            at = text.find("-->", at + 3);
            if (at == std::string_view::npos) {
                break;
            }
            continue;
        }
        std::size_t nameStart = at;
        while (at < text.size() && isTagNameChar(text[at])) {
            ++at;
        }
        if (at == nameStart || std::isalpha(static_cast<unsigned char>(text[nameStart])) == 0) {
            continue;  // an end tag, a declaration or a lone '<'
        }
        std::string_view name = impliableName(text.substr(nameStart, at - nameStart));
        char quote = 0;
        bool afterEquals = false;
        for (; at < text.size(); ++at) {
            char c = text[at];
            if (quote != 0) {
                quote = c == quote ? 0 : quote;
                continue;
            }
            if (afterEquals && (c == '"' || c == '\'')) {
                quote = c;
            } else if (c == '>' || (c == '/' && text.substr(at + 1, 1) == ">")) {
                if (!name.empty()) {
                    ends.push_back(TagEnd{at, name});
                }
                break;
            }
            afterEquals =
                quote == 0 && (c == '=' || (afterEquals && std::isspace(static_cast<unsigned char>(c)) != 0));
        }
    }
    return ends;
}

struct Parse {
    startElementSAXFunc startElement = nullptr;  // the tree builder's own
    std::vector<TagEnd> tagEnds;                 // in the order of the text
    bool stoppedEarly = false;
};

// Whether the text wrote the element `name` the parser is starting. The parser starts the elements it
// implies for a tag just after reading that tag's name, before its attributes ("<p" when it implies
// body), and those it implies for text in the middle of that text; it starts an element the text
// wrote once the whole start tag is read, so that its '>' (or "/>") comes next.
bool textWrote(const xmlParserCtxt& parser, std::string_view name) {
    const xmlChar* base = parser.input->base;
    const xmlChar* at = parser.input->cur;
    const xmlChar* nameStart = at;
    while (nameStart > base && isNameChar(nameStart[-1])) {
        --nameStart;
    }
    if (nameStart < at && nameStart > base && nameStart[-1] == '<') {
        std::size_t length = static_cast<std::size_t>(at - nameStart);
        if (length != name.size()) {
            return false;
        }
        for (std::size_t i = 0; i < length; ++i) {
            if (std::tolower(nameStart[i]) != name[i]) {
                return false;
            }
        }
        return true;
    }
    // Just after a character reference ("&quot;"), the parser is implying elements for the text
    // the reference starts.
    const xmlChar* reference = at;
    if (reference > base && reference[-1] == ';') {
        --reference;
    }
    while (reference > base && (isNameChar(reference[-1]) || reference[-1] == '#')) {
        --reference;
    }
    if (reference > base && reference[-1] == '&') {
        return false;
    }
    // At the end of a start tag: one of this name ends here in the text. Text that merely holds a
    // '>' or '/' where the parser makes up an element has none.
    if (at >= parser.input->end || (*at != '>' && *at != '/')) {
        return false;
    }
    const auto& ends = static_cast<const Parse*>(parser._private)->tagEnds;
    std::size_t offset = parser.input->consumed + static_cast<std::size_t>(at - base);
    auto found = std::lower_bound(ends.begin(), ends.end(), offset,
                                  [](const TagEnd& end, std::size_t value) { return end.at < value; });
    return found != ends.end() && found->at == offset && found->name == name;
}

void startElement(void* context, const xmlChar* name, const xmlChar** attributes) {
    auto* parser = static_cast<xmlParserCtxt*>(context);
    auto* parse = static_cast<Parse*>(parser->_private);
    if (parser->nameNr > HtmlDocument::deepestParse) {
        parse->stoppedEarly = true;
        xmlStopParser(parser);
        return;
    }
    std::string_view tag(reinterpret_cast<const char*>(name));
    bool mayBeImplied = tag == "html" || tag == "head" || tag == "body" || tag == "p";
    bool implied = mayBeImplied && !textWrote(*parser, tag);
    parse->startElement(context, name, attributes);
    if (implied && parser->node != nullptr) {
        parser->node->_private = &impliedMark;
    }
}

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead >= 0x01 && lead < 0x80) {
        return 1;
    }
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    unsigned char second = byte(at + 1);
    bool overlong = (lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90);
    bool surrogate = lead == 0xED && second >= 0xA0;
    bool tooLarge = lead == 0xF4 && second >= 0x90;
    return overlong || surrogate || tooLarge ? 0 : length;
}

// The text as well-formed UTF-8: each byte that starts no valid sequence, and each NUL, becomes
// U+FFFD, so that the parser never falls back to another encoding halfway through.
std::string wellFormed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = sequenceLength(text, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

}  // namespace

void HtmlDocument::Free::operator()(_xmlDoc* document) const {
    xmlFreeDoc(document);
}

HtmlDocument::HtmlDocument(std::string_view html) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });
    if (html.empty() || html.size() > static_cast<std::size_t>(INT_MAX)) {
        return;
    }
    htmlParserCtxtPtr parser = htmlNewParserCtxt();
    if (parser == nullptr) {
        return;
    }
    Parse parse;
    parse.startElement = parser->sax->startElement;
    parser->sax->startElement = startElement;
    parser->_private = &parse;
    constexpr int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                            HTML_PARSE_NOWARNING | HTML_PARSE_NODEFDTD | HTML_PARSE_IGNORE_ENC;
    const std::string text = wellFormed(html);
    parse.tagEnds = impliableTagEnds(text);
    document_.reset(
        htmlCtxtReadMemory(parser, text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", options));
    stoppedEarly_ = parse.stoppedEarly;
    htmlFreeParserCtxt(parser);
}

HtmlDocument::~HtmlDocument() = default;

bool HtmlDocument::hasDoctype() const {
    return document_ != nullptr && document_->intSubset != nullptr;
}

bool HtmlDocument::isImplied(const _xmlNode* element) {
    return element->_private == &impliedMark;
}

}  // namespace ost
