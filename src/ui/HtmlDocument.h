#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

struct _xmlDoc;
struct _xmlNode;

namespace ost {

// Formatted text parsed by libxml2's HTML parser, as a browser would read it: unknown markup
// recovered from, no network, no error output, the document's own encoding hints ignored (it is
// UTF-8). The parser adds the html, head, body and paragraph elements that a page leaves out; those
// are marked, so that a writer can leave out again what the text did not say.
class HtmlDocument {
  public:
    // Elements nest at most this deep while parsing: the parser looks through its open elements at
    // every end tag, so a deeper page would cost time growing with the square of its size. What
    // follows the first element past this depth is not read (`stoppedEarly`).
    static constexpr int deepestParse = 256;

    explicit HtmlDocument(std::string_view html);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    // The document node; null when the parser gave up (an empty text).
    _xmlDoc* document() const { return document_.get(); }
    // Whether the text named a document type (<!DOCTYPE html>).
    bool hasDoctype() const;
    bool stoppedEarly() const { return stoppedEarly_; }

    // Whether the parser made this element up (an html, head, body or p the text left out).
    static bool isImplied(const _xmlNode* element);

  private:
    struct Free {
        void operator()(_xmlDoc* document) const;
    };
    std::unique_ptr<_xmlDoc, Free> document_;
    bool stoppedEarly_ = false;
};

}  // namespace ost
