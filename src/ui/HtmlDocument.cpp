#include "HtmlDocument.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <mutex>
#include <string>

namespace ost {

namespace {

// The mark of an element the parser made up, in the node's slot for its user's data.
char impliedMark;

struct Parse {
    startElementSAXFunc startElement = nullptr;  // the tree builder's own
    bool stoppedEarly = false;
};

bool isNameChar(xmlChar c) {
    return std::isalnum(c) != 0;
}

// A start tag is looked for this far back from where the parser stands; a longer one is taken for
// one the parser made up, which keeps its content and loses only the tag.
constexpr std::size_t kLongestStartTag = 1024;

// Whether `at` holds the tag name `name` (in any case) followed by the end of the name.
bool namedAt(const xmlChar* at, const xmlChar* end, std::string_view name) {
    if (static_cast<std::size_t>(end - at) < name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(at[i]) != name[i]) {
            return false;
        }
    }
    return at + name.size() == end || !isNameChar(at[name.size()]);
}

// Where the start tag whose attributes begin at `at` ends: its '>' or the '/' of "/>", past quoted
// values; `end` if not before it.
const xmlChar* startTagEnd(const xmlChar* at, const xmlChar* end) {
    xmlChar quote = 0;
    bool afterEquals = false;
    for (; at < end; ++at) {
        xmlChar c = *at;
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (afterEquals && (c == '"' || c == '\'')) {
            quote = c;
        } else if (c == '>' || (c == '/' && at + 1 < end && at[1] == '>')) {
            return at;
        }
        afterEquals = quote == 0 && (c == '=' || (afterEquals && std::isspace(c) != 0));
    }
    return end;
}

// Whether a start tag `name` written in the text ends at `at`.
bool startTagEndsAt(const xmlChar* base, const xmlChar* at, const xmlChar* end, std::string_view name) {
    const xmlChar* limit = at - std::min(static_cast<std::size_t>(at - base), kLongestStartTag);
    for (const xmlChar* open = at; open > limit; --open) {
        if (open[-1] == '<' && namedAt(open, at, name) &&
            startTagEnd(open + name.size(), std::min(at + 2, end)) == at) {
            return true;
        }
    }
    return false;
}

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
    // At the end of a start tag: a tag of this name ends here. Text that merely holds a '>' or '/'
    // where the parser makes up an element has none.
    return at < parser.input->end && (*at == '>' || *at == '/') &&
           startTagEndsAt(base, at, parser.input->end, name);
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
