#pragma once

#include <fmt/format.h>

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ost {

// The developer's debug log. Lines go to stderr when verbose, and the most recent ones are kept in
// memory so tests and the developer panel can read what was logged; older lines are dropped, so a
// long run does not grow without bound. Nothing is written to a file or sent anywhere.
class DebugLog {
  public:
    static constexpr size_t defaultCapacity = 2000;

    explicit DebugLog(size_t capacity = defaultCapacity) : capacity_(capacity == 0 ? 1 : capacity) {}

    void write(std::string line);

    void setVerbose(bool verbose);
    // Lets a front end show the lines elsewhere (the Qt developer panel); called on the writer's thread.
    void setObserver(std::function<void(const std::string&)> observer);

    // The kept lines, oldest first.
    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;
    void clear();

  private:
    mutable std::mutex mutex_;
    bool verbose_ = false;
    size_t capacity_;
    std::deque<std::string> lines_;
    std::function<void(const std::string&)> observer_;
};

// Writes to the current context's log; does nothing when no context exists.
void debugLog(std::string line);

}  // namespace ost

// "<function> [Line <n>] <message>", the shape of the app's debug lines.
#define OST_LOG(...) \
    ::ost::debugLog(fmt::format("{} [Line {}] {}", __func__, __LINE__, fmt::format(__VA_ARGS__)))
