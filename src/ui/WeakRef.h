#pragma once

#include <memory>

namespace ost {

// A reference that knows when its object is gone: callbacks that may outlive a screen (service
// answers, transition completions) hold one and do nothing once the screen has been destroyed.
template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(T* object, std::weak_ptr<void> lifetime) : object_(object), lifetime_(std::move(lifetime)) {}

    T* get() const { return lifetime_.expired() ? nullptr : object_; }
    explicit operator bool() const { return get() != nullptr; }

  private:
    T* object_ = nullptr;
    std::weak_ptr<void> lifetime_;
};

}  // namespace ost
