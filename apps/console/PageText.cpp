#include "PageText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace ost::console {

namespace {

// Works byte by byte and keeps the length, so positions found in the result also hold in the
// source text; attribute() relies on this.
std::string lowercase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Elements whose end (or start) closes a block of text.
bool breaksBlock(std::string_view name) {
    static constexpr std::array kBlocks{"p",       "div",    "h1",     "h2", "h3", "h4", "h5",
                                        "h6",      "li",     "ul",     "ol", "tr", "br", "table",
                                        "section", "header", "footer", "dt", "dd"};
    return std::find(kBlocks.begin(), kBlocks.end(), name) != kBlocks.end();
}

// Elements whose content the guest never reads.
bool hidesContent(std::string_view name) {
    return name == "style" || name == "script" || name == "head" || name == "title";
}

std::string decodeEntity(std::string_view entity) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kNamed{{
        {"amp", "&"},
        {"lt", "<"},
        {"gt", ">"},
        {"quot", "\""},
        {"apos", "'"},
        {"nbsp", " "},
        {"rsquo", "\u2019"},
        {"lsquo", "\u2018"},
        {"rdquo", "\u201D"},
        {"ldquo", "\u201C"},
        {"mdash", "\u2014"},
        {"ndash", "\u2013"},
    }};
    for (const auto& [name, text] : kNamed) {
        if (entity == name) {
            return std::string(text);
        }
    }
    if (entity.size() > 1 && entity[0] == '#') {
        unsigned long code = 0;
        try {
            code = entity[1] == 'x' || entity[1] == 'X'
                       ? std::stoul(std::string(entity.substr(2)), nullptr, 16)
                       : std::stoul(std::string(entity.substr(1)));
        } catch (...) {
            return {};
        }
        std::string out;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x110000) {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return out;
    }
    std::string unknown = "&";
    unknown += entity;
    unknown += ';';
    return unknown;
}

// Text with its entities decoded and every run of blanks made one space.
class TextRun {
  public:
    // May be called repeatedly for one text. A blank at the end of one call is remembered into the
    // next, so "Hello " followed by "world" gives "Hello world", while "foo" and "bar" join as
    // "foobar".
    void add(std::string_view raw) {
        for (std::size_t i = 0; i < raw.size(); ++i) {
            char c = raw[i];
            if (c == '&') {
                auto end = raw.find(';', i);
                // An ampersand without a semicolon within ten characters is ordinary text.
                if (end != std::string_view::npos && end - i <= 10) {
                    append(decodeEntity(raw.substr(i + 1, end - i - 1)));
                    i = end;
                    continue;
                }
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                pendingSpace_ = !text_.empty();
                continue;
            }
            append(std::string(1, c));
        }
    }
    // Hands over the text and leaves the run ready for the next one; a blank still pending at the
    // end is dropped.
    std::string take() {
        pendingSpace_ = false;
        return std::exchange(text_, std::string());
    }
    bool empty() const { return text_.empty(); }

  private:
    void append(const std::string& piece) {
        if (pendingSpace_) {
            text_ += ' ';
            pendingSpace_ = false;
        }
        text_ += piece;
    }
    std::string text_;
    bool pendingSpace_ = false;
};

// Finds the value of an attribute, whose name must be given in lowercase. The search uses the
// lowercased copy, but the value is cut from the original tag so that its case survives. None when
// the attribute is absent or its quote is never closed.
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
    std::string lower = lowercase(tag);
    std::size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        std::size_t after = at + name.size();
        // The name has to start the tag or follow white space, so looking for "href" does not stop
        // at "data-href".
        bool starts = at == 0 || std::isspace(static_cast<unsigned char>(lower[at - 1]));
        while (after < lower.size() && lower[after] == ' ') {
            ++after;
        }
        if (starts && after < lower.size() && lower[after] == '=') {
            ++after;
            while (after < lower.size() && lower[after] == ' ') {
                ++after;
            }
            if (after < tag.size() && (tag[after] == '"' || tag[after] == '\'')) {
                char quote = tag[after];
                auto end = tag.find(quote, after + 1);
                if (end == std::string_view::npos) {
                    return std::nullopt;
                }
                // Decodes entities in the quoted value, so an ampersand written as an entity in a
                // query comes out as a plain one.
                TextRun value;
                value.add(tag.substr(after + 1, end - after - 1));
                return value.take();
            }
            auto end = tag.find_first_of(" >", after);
            return std::string(tag.substr(after, end == std::string_view::npos ? end : end - after));
        }
        // This hit was part of something else or had no equals sign; the search goes on behind it.
        at = after;
    }
    return std::nullopt;
}

}  // namespace

PageText PageText::read(std::string_view html) {
    PageText page;
    TextRun block;
    TextRun title;
    TextRun linkText;
    std::optional<std::string> linkAddress;
    // Counts nesting: a style inside the head goes 1, 2, 1, 0, and text is shown again only at 0.
    int hidden = 0;
    bool inTitle = false;

    auto closeBlock = [&] {
        // Neighbouring block tags, such as a list's start and its first item, would otherwise add
        // empty blocks.
        if (!block.empty()) {
            page.blocks.push_back(block.take());
        }
    };

    std::size_t at = 0;
    while (at < html.size()) {
        auto open = html.find('<', at);
        std::string_view text = html.substr(at, open == std::string_view::npos ? open : open - at);
        // Tested before the hidden count, because a title normally sits inside the head, whose
        // text is hidden.
        if (inTitle) {
            title.add(text);
        } else if (hidden == 0) {
            block.add(text);
            // Link text is part of the surrounding block as well, so it is added to both.
            if (linkAddress) {
                linkText.add(text);
            }
        }
        if (open == std::string_view::npos) {
            break;
        }
        if (html.substr(open, 4) == "<!--") {
            auto end = html.find("-->", open);
            // A comment is skipped as a whole, since it may contain tags; one that never ends
            // takes in the rest of the page.
            at = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        auto close = html.find('>', open);
        if (close == std::string_view::npos) {
            break;
        }
        std::string_view tag = html.substr(open + 1, close - open - 1);
        at = close + 1;
        const bool ending = !tag.empty() && tag[0] == '/';
        std::string_view nameStart = ending ? tag.substr(1) : tag;
        // The slash is a delimiter so that a self-closed "br/" still reads as "br".
        auto nameEnd = nameStart.find_first_of(" \t\n/");
        std::string name = lowercase(nameStart.substr(0, nameEnd));
        if (name == "title") {
            inTitle = !ending;
            if (ending) {
                page.title = title.take();
            }
        }
        // The title has its own flag and stays out of the count. The lower bound of 0 keeps a
        // stray end tag from making the count negative, which would hide all later text.
        if (hidesContent(name) && name != "title") {
            hidden = std::max(0, hidden + (ending ? -1 : 1));
        }
        if (name == "a") {
            if (!ending) {
                // Without an href there is no address, so the anchor's text stays in the block and
                // no link is recorded.
                linkAddress = attribute(tag, "href");
            } else if (linkAddress) {
                page.links.push_back({*linkAddress, linkText.take()});
                linkAddress.reset();
            }
        }
        // Start and end tags both close the block, so text standing loose before a paragraph
        // becomes a block of its own.
        if (breaksBlock(name)) {
            closeBlock();
        }
    }
    // Keeps text that follows the last block tag.
    closeBlock();
    return page;
}

}  // namespace ost::console
