#include "OSTAbstractWebViewController.h"

#include <fmt/format.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "HtmlDocument.h"
#include "model/OSTLocalization.h"
#include "platform/AddressRules.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"
#include "platform/UrlOpener.h"

namespace ost {

namespace {

// The first title element in the tree, looked for depth first (the parse bounds the depth).
const xmlNode* titleIn(const xmlNode* node) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST "title") != 0) {
            return node;
        }
        if (const xmlNode* found = titleIn(node->children)) {
            return found;
        }
    }
    return nullptr;
}

std::string collapsedWhitespace(std::string_view text) {
    std::string collapsed;
    bool pendingSpace = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            // A space is only remembered here and written before the next visible character.
            // Leading whitespace is dropped because nothing has been collected yet, and trailing
            // whitespace is never written: "  A \n B " becomes "A B".
            pendingSpace = !collapsed.empty();
            continue;
        }
        if (pendingSpace) {
            collapsed += ' ';
            pendingSpace = false;
        }
        collapsed += c;
    }
    return collapsed;
}

}  // namespace

OSTAbstractWebViewController::OSTAbstractWebViewController(std::string htmlFilename, std::string pageFolder)
    : htmlFilename_(std::move(htmlFilename)), pageFolder_(std::move(pageFolder)) {
    setOst_displaysMenuButton(true);
    setBackgroundColor(ost_systemBackgroundColor());
}

std::string OSTAbstractWebViewController::baseFolder() const {
    return AppContext::current().resourcePath(pageFolder_).string();
}

bool OSTAbstractWebViewController::isPlainPageName(std::string_view name) {
    // Two dots in a row are refused anywhere, so "a..b" fails too, while single dots and spaces
    // inside a name pass.
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string_view::npos) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](unsigned char c) {
        return c == '/' || c == '\\' || c == ':' || std::iscntrl(c) != 0;
    });
}

std::optional<std::filesystem::path> OSTAbstractWebViewController::pageFileInFolder(
    std::string_view name, const std::filesystem::path& folder) {
    // The check comes before the name is joined to a path, so a separator or ".." in it cannot
    // lead out of the folder.
    if (!isPlainPageName(name)) {
        return std::nullopt;
    }
    std::string fileName = std::string(name) + ".html";
    // With an error code, is_regular_file reports a missing folder or an unreadable entry as false
    // instead of throwing, and the search goes on to the English page.
    std::error_code error;
    if (auto language = ost_resourceLanguage()) {
        std::filesystem::path translated = folder / *language / fileName;
        if (std::filesystem::is_regular_file(translated, error)) {
            return translated;
        }
    }
    std::filesystem::path english = folder / fileName;
    if (std::filesystem::is_regular_file(english, error)) {
        return english;
    }
    return std::nullopt;
}

bool OSTAbstractWebViewController::loadWebViewWithHTMLFilename(const std::string& name) {
    // Cleared before anything can fail, so a failed load never leaves the previous page on screen.
    // The new name is kept even then.
    html_.clear();
    htmlFilename_ = name;
    bool loaded = false;
    if (!isPlainPageName(name)) {
        OST_LOG("Error: \"{}\" is not the name of a page", name);
    } else {
        auto path = pageFileInFolder(name, AppContext::current().resourcePath(pageFolder_));
        std::ifstream file;
        if (path) {
            file.open(*path, std::ios::binary);
        }
        // Covers both failures: no path was found and the stream was never opened, or the file
        // exists but could not be opened. An empty file does open, so it counts as loaded although
        // html_ stays empty.
        if (!file.is_open()) {
            OST_LOG("Error: no page \"{}\" in {}", name, pageFolder_);
        } else {
            std::ostringstream content;
            content << file.rdbuf();
            html_ = content.str();
            loaded = true;
        }
    }
    // Called on success and failure alike, once html_ has its final value, so an override can
    // already read the page or its title.
    webViewDidFinishLoad();
    return loaded;
}

std::optional<std::string> OSTAbstractWebViewController::documentTitle() const {
    // Read as the sanitizer reads the page, its references decoded by the same parser.
    HtmlDocument document(html_);
    const xmlNode* title = document.document() != nullptr ? titleIn(document.document()->children) : nullptr;
    if (title == nullptr) {
        return std::nullopt;
    }
    xmlChar* text = xmlNodeGetContent(title);
    std::string titleText = collapsedWhitespace(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    xmlFree(text);
    return titleText;
}

void OSTAbstractWebViewController::viewDidLoad() {
    loadWebViewWithHTMLFilename(htmlFilename_);
}

void OSTAbstractWebViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
    ost_hideBackBarButtonText();
}

UiElement OSTAbstractWebViewController::body() {
    return UiElement(kWebViewId, RichText{.html = html_, .baseFolder = baseFolder(), .opaque = false});
}

bool OSTAbstractWebViewController::linkFollowed(const EventTarget& target, const std::string& address) {
    // Events from other elements are reported as not handled and never reach the link rule.
    if (!(target == kWebViewId)) {
        return false;
    }
    return shouldStartLoadWithAddress(address);
}

bool OSTAbstractWebViewController::shouldStartLoadWithAddress(const std::string& address) {
    // A link the page may keep, in the form the system may be handed it.
    auto link = AddressRules::permitted(AddressRules::Use::pageLink, address);
    auto open = link && !AddressRules::schemeOf(*link).empty()
                    ? AddressRules::permitted(AddressRules::Use::systemOpen, *link)
                    : std::nullopt;
    if (open) {
        UrlOpener& opener = UrlOpener::shared();
        if (!opener.openURL(*open)) {
            OST_LOG("Error: the system did not open {}", address);
        }
    } else {
        OST_LOG("a link to {} stays unopened", address);
    }
    return false;
}

}  // namespace ost
