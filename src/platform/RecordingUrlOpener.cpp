#include "RecordingUrlOpener.h"

#include "AddressRules.h"

namespace ost {

RecordingUrlOpener::RecordingUrlOpener() = default;

std::optional<std::string> RecordingUrlOpener::openable(const std::string& url) const {
    auto permitted = AddressRules::permitted(AddressRules::Use::systemOpen, url);
    if (!permitted || (openableSchemes_ && !openableSchemes_->contains(AddressRules::schemeOf(url)))) {
        return std::nullopt;
    }
    return permitted;
}

bool RecordingUrlOpener::canOpenURL(const std::string& url) const {
    std::lock_guard lock(mutex_);
    return openable(url).has_value();
}

bool RecordingUrlOpener::openURL(const std::string& url) {
    std::lock_guard lock(mutex_);
    auto permitted = openable(url);
    if (!permitted) {
        return false;
    }
    if (opened_.size() == kOpenedURLsKept) {
        opened_.erase(opened_.begin());
    }
    opened_.push_back(*permitted);
    return true;
}

// Entries must be lower case, because schemeOf lowers the scheme before the lookup.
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
