#include "InPlacePages.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HtmlSanitizer.h"
#include "platform/AddressRules.h"
#include "platform/DebugLog.h"
#include "platform/UrlOpener.h"

namespace ost {

namespace {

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
        // Only what a page may link and the system may open leaves the app: a page keeps no sms: link.
        auto target = AddressRules::permitted(AddressRules::Use::pageLink, address)
                          ? AddressRules::permitted(AddressRules::Use::systemOpen, address)
                          : std::nullopt;
        if (target) {
            if (!UrlOpener::shared().openURL(*target)) {
                OST_LOG("Error: the system did not open {}", *target);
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
