#pragma once

#include <QObject>

#include <atomic>

namespace ost {

class RunLoop;

// Runs the app's main queue from the Qt event loop: new work wakes the loop (from any thread), the
// queue is drained on the GUI thread, and `drained` tells the front end to draw the new state.
class MainQueuePump : public QObject {
    Q_OBJECT

  public:
    explicit MainQueuePump(RunLoop& mainQueue, QObject* parent = nullptr);
    ~MainQueuePump() override;

    // Runs whatever is waiting now; returns the number of tasks run.
    int drainNow();

  signals:
    void drained();

  private:
    void scheduleDrain();

    RunLoop& mainQueue_;
    std::atomic<bool> drainScheduled_{false};
};

}  // namespace ost
