#include "PageText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "HtmlText.h"

namespace ost::console {

namespace {

struct Link {
    std::string address;
    std::string caption;
};

struct PageReading {
    std::vector<std::string> lines;
    std::vector<Link> links;
};

std::string lowercased(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string tagName(std::string_view tag) {
    std::size_t start = tag.size() > 1 && tag[1] == '/' ? 2 : 1;
    std::size_t end = start;
    while (end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[end])) != 0) {
        ++end;
    }
    return lowercased(tag.substr(start, end - start));
}

std::string attribute(std::string_view tag, std::string_view name) {
    std::string lower = lowercased(tag);
    std::size_t at = lower.find(std::string(name) + "=");
    if (at == std::string::npos) {
        return {};
    }
    at += name.size() + 1;
    if (at >= tag.size()) {
        return {};
    }
    char quote = tag[at];
    if (quote == '"' || quote == '\'') {
        std::size_t end = tag.find(quote, at + 1);
        return std::string(
            tag.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1));
    }
    std::size_t end = tag.find_first_of(" >", at);
    return std::string(tag.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
}

bool isBlock(const std::string& name) {
    static const std::vector<std::string> blocks{"p",  "br", "div", "section", "h1", "h2",  "h3",
                                                 "h4", "li", "ul",  "ol",      "tr", "body"};
    return std::find(blocks.begin(), blocks.end(), name) != blocks.end();
}

// Reads our own pages: headings and paragraphs become lines; the head, styles and scripts are skipped.
PageReading read(std::string_view html) {
    PageReading reading;
    std::string line;
    std::string caption;
    std::string href;
    bool inLink = false;
    bool skipping = false;
    auto endLine = [&] {
        std::string text = HtmlText::textContent(line);
        if (!text.empty()) {
            reading.lines.push_back(text);
        }
        line.clear();
    };
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] != '<') {
            std::size_t next = html.find('<', i);
            std::string_view text =
                html.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i);
            if (!skipping) {
                line += text;
                if (inLink) {
                    caption += text;
                }
            }
            i = next == std::string_view::npos ? html.size() : next;
            continue;
        }
        std::size_t close = html.find('>', i);
        std::string_view tag =
            html.substr(i, close == std::string_view::npos ? std::string_view::npos : close - i + 1);
        i = close == std::string_view::npos ? html.size() : close + 1;
        std::string name = tagName(tag);
        bool closing = tag.size() > 1 && tag[1] == '/';
        if (name == "head" || name == "style" || name == "script") {
            skipping = !closing;
        } else if (name == "a" && !closing) {
            inLink = true;
            caption.clear();
            href = attribute(tag, "href");
        } else if (name == "a" && closing && inLink) {
            inLink = false;
            if (!href.empty()) {
                reading.links.push_back({href, HtmlText::textContent(caption)});
            }
        } else if (isBlock(name)) {
            endLine();
        }
    }
    endLine();
    return reading;
}

void collectPages(const UiElement& element, std::vector<std::pair<std::string, const RichText*>>& pages) {
    if (const auto* page = element.as<RichText>()) {
        pages.emplace_back(element.id, page);
    } else if (const auto* stack = element.as<Stack>()) {
        for (const auto& child : stack->children) {
            collectPages(child, pages);
        }
    } else if (const auto* panel = element.as<Panel>()) {
        for (const auto& child : panel->children) {
            collectPages(child, pages);
        }
    } else if (const auto* placeholder = element.as<Placeholder>()) {
        for (const auto& child : placeholder->content) {
            collectPages(child, pages);
        }
    }
}

const ScreenState* screenInFront(const UiState& state) {
    for (auto it = state.presented.rbegin(); it != state.presented.rend(); ++it) {
        if (const auto* screen = std::get_if<ScreenState>(&it->content)) {
            return screen;
        }
    }
    return state.screen ? &*state.screen : nullptr;
}

}  // namespace

std::string renderPagesText(const UiState& state) {
    const ScreenState* screen = screenInFront(state);
    if (screen == nullptr) {
        return {};
    }
    std::vector<std::pair<std::string, const RichText*>> pages;
    collectPages(screen->body, pages);
    std::string out;
    for (const auto& [id, page] : pages) {
        PageReading reading = read(page->html);
        if (reading.links.empty() && !HtmlText::hasTitle(page->html)) {
            continue;  // a description inside a screen, already excerpted above
        }
        out += fmt::format("page [{}]\n", id);
        for (const auto& line : reading.lines) {
            out += fmt::format("  | {}\n", line);
        }
        for (const auto& link : reading.links) {
            out += fmt::format("  link {} {}  \"{}\"\n", id, link.address, link.caption);
        }
    }
    return out;
}

}  // namespace ost::console
