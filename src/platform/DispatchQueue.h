#pragma once

#include <functional>

namespace ost {

// Somewhere work can be sent to run later, in the order it was sent.
class DispatchQueue {
  public:
    using Task = std::function<void()>;

    virtual ~DispatchQueue() = default;
    virtual void async(Task task) = 0;
};

}  // namespace ost
