#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ost {

// One application-wide announcement: its name, who sent it (compared by address only) and its
// user information.
struct Notification {
    std::string name;
    const void* sender = nullptr;
    nlohmann::json userInfo;  // null when the poster gave none
};

// The application-wide notification centre. Posting delivers synchronously, on the posting thread,
// to every observer of that name in the order they were added; an observer removed while a post is
// running is not called afterwards.
class NotificationCenter {
  public:
    using Token = uint64_t;
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& shared();

    // `owner` groups observers so that `removeObserver(owner)` can drop all of them at once, the way
    // an object removes itself from the centre.
    Token addObserver(std::string name, Handler handler, const void* owner = nullptr);
    void removeObserver(Token token);
    void removeObserver(const void* owner);

    void post(const std::string& name, const void* sender = nullptr, nlohmann::json userInfo = nullptr);

    size_t observerCount(const std::string& name) const;

  private:
    struct Entry {
        Token token;
        std::string name;
        const void* owner;
        Handler handler;
        std::atomic<bool> active{true};
    };

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
    Token nextToken_ = 1;
};

}  // namespace ost
