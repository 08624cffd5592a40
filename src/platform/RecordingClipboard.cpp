#include "RecordingClipboard.h"

namespace ost {

void RecordingClipboard::setText(const std::string& text) {
    std::lock_guard lock(mutex_);
    text_ = text;
}

std::string RecordingClipboard::text() const {
    std::lock_guard lock(mutex_);
    return text_;
}

}  // namespace ost
