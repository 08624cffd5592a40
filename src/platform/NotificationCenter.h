#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

#include "ObserverList.h"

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
    using Token = ObserverList<const Notification&>::Token;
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
    ObserverList<const Notification&> observers_;  // each observer's topic is the name it observes
};

}  // namespace ost
