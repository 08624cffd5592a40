#include "MainQueuePump.h"

#include <QMetaObject>

#include "platform/RunLoop.h"

namespace ost {

MainQueuePump::MainQueuePump(RunLoop& mainQueue, QObject* parent) : QObject(parent), mainQueue_(mainQueue) {
    mainQueue_.claimCurrentThread();
    mainQueue_.setWakeUpHandler([this] { scheduleDrain(); });
    scheduleDrain();
}

MainQueuePump::~MainQueuePump() {
    mainQueue_.setWakeUpHandler({});
}

void MainQueuePump::scheduleDrain() {
    // One queued call at a time: everything posted before it runs is drained by it.
    if (drainScheduled_.exchange(true)) {
        return;
    }
    QMetaObject::invokeMethod(
        this, [this] { drainNow(); }, Qt::QueuedConnection);
}

int MainQueuePump::drainNow() {
    drainScheduled_.store(false);
    int ran = mainQueue_.drain();
    emit drained();
    return ran;
}

}  // namespace ost
