#include "RecordingUrlOpener.h"

#include <algorithm>
#include <cctype>

namespace ost {

RecordingUrlOpener::RecordingUrlOpener()
    : openableSchemes_{"http", "https", "mailto", "telprompt", "tel", "sms", "maps", "app-settings", "uber"} {
}

std::string RecordingUrlOpener::schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos) {
        return {};
    }
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

bool RecordingUrlOpener::canOpenURL(const std::string& url) const {
    std::lock_guard lock(mutex_);
    return openableSchemes_.contains(schemeOf(url));
}

bool RecordingUrlOpener::openURL(const std::string& url) {
    std::lock_guard lock(mutex_);
    if (!openableSchemes_.contains(schemeOf(url))) {
        return false;
    }
    if (opened_.size() == kOpenedURLsKept) {
        opened_.erase(opened_.begin());
    }
    opened_.push_back(url);
    return true;
}

void RecordingUrlOpener::setOpenableSchemes(std::set<std::string> schemes) {
    std::lock_guard lock(mutex_);
    openableSchemes_ = std::move(schemes);
}

std::vector<std::string> RecordingUrlOpener::openedURLs() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

void RecordingUrlOpener::clear() {
    std::lock_guard lock(mutex_);
    opened_.clear();
}

}  // namespace ost
