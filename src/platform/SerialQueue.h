#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "DispatchQueue.h"

namespace ost {

// One worker thread that runs its tasks one at a time, in order. Serves as the background queue
// and as the store's serialized connection queue.
class SerialQueue final : public DispatchQueue {
  public:
    SerialQueue();
    ~SerialQueue() override;
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(Task task) override;

    // Runs the task on the worker and blocks until it has finished. Called from the worker itself,
    // it runs the task at once instead of waiting for itself.
    void sync(const Task& task);

    // Blocks until every task sent so far has run.
    void waitUntilIdle();

    bool isCurrentThread() const { return std::this_thread::get_id() == worker_.get_id(); }

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Task> tasks_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace ost
