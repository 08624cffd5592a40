#include "InPlacePages.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "HtmlSanitizer.h"
#include "platform/DebugLog.h"
#include "platform/UrlOpener.h"

namespace ost {

namespace {

std::string schemeOf(const std::string& address) {
    auto colon = address.find(':');
    if (colon == std::string::npos) {
        return {};
    }
    std::string scheme = address.substr(0, colon);
    for (char& c : scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

bool goesToTheSystem(const std::string& address) {
    std::string scheme = schemeOf(address);
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

std::string readPage(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace

bool InPlacePages::follow(const std::string& elementId, const RichText& screenPage,
                          const std::string& address) {
    RichText showing = shown(elementId, screenPage);
    // A page beside the shown one, never a file: address or a path out of its folder.
    auto file = HtmlSanitizer::localFileInFolder(address, showing.baseFolder);
    std::string html = file ? readPage(*file) : std::string();
    if (html.empty()) {
        if (goesToTheSystem(address)) {
            if (!UrlOpener::shared().openURL(address)) {
                OST_LOG("Error: the system did not open {}", address);
            }
        } else if (!HtmlSanitizer::isAllowedLink(address, showing.baseFolder)) {
            OST_LOG("Error: a link out of the page's folder was not opened: {}", address);
        }
        return false;
    }
    RichText page = screenPage;
    page.html = std::move(html);
    page.baseFolder = file->parent_path().string();
    auto kept = opened_.find(elementId);
    std::string shownBy = kept != opened_.end() ? kept->second.shownBy : screenPage.html;
    opened_.insert_or_assign(elementId, Opened{std::move(shownBy), std::move(page)});
    return true;
}

RichText InPlacePages::shown(const std::string& elementId, RichText screenPage) {
    auto kept = opened_.find(elementId);
    if (kept == opened_.end()) {
        return screenPage;
    }
    if (kept->second.shownBy != screenPage.html) {
        opened_.erase(kept);
        return screenPage;
    }
    RichText page = kept->second.page;
    page.scrollEnabled = screenPage.scrollEnabled;
    page.opaque = screenPage.opaque;
    return page;
}

}  // namespace ost
