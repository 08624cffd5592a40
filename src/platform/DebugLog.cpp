/*
 * Keeps a bounded list of recent lines behind one mutex, echoes them to stderr when verbose and
 * passes each to an observer. The free function finds the log through the current context.
 */
#include "DebugLog.h"

#include <cstdio>

#include "AppContext.h"
#include "TerminalText.h"

namespace ost {

void DebugLog::write(std::string line) {
    std::function<void(const std::string&)> observer;
    {
        std::lock_guard lock(mutex_);
        if (verbose_) {
            // Lines quote answers; a NUL would end the line early and ESC would reach the terminal.
            std::string shown = ost_terminalText(line);
            std::fwrite(shown.data(), 1, shown.size(), stderr);
            std::fputc('\n', stderr);
        }
        // The observer is copied under the lock and called after its release, so it can read or
        // write this log without deadlocking on the non-recursive mutex.
        observer = observer_;
        // Capacity is at least 1, so there is a line to drop here; a full log of 2000 stays at
        // 2000 after the push.
        if (lines_.size() == capacity_) {
            lines_.pop_front();
        }
        lines_.push_back(line);
    }
    if (observer) {
        observer(line);
    }
}

void DebugLog::setVerbose(bool verbose) {
    std::lock_guard lock(mutex_);
    verbose_ = verbose;
}

void DebugLog::setObserver(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

std::vector<std::string> DebugLog::lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

bool DebugLog::contains(const std::string& fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void DebugLog::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void debugLog(std::string line) {
    if (AppContext* context = AppContext::currentOrNull()) {
        context->log().write(std::move(line));
    }
}

}  // namespace ost
