#pragma once

class QObject;

namespace ost {

// Milestones of the start-up, printed to stderr with the milliseconds since main() began and the
// main thread's processor time since the process began (which a busy machine does not inflate)
// when OSTREL_STARTUP_TRACE is set; for finding where the first frame's time goes.
class StartupTrace {
  public:
    static void begin();
    static void mark(const char* milestone);
    // How many objects the window is made of.
    static void countItems(const QObject* window);
};

}  // namespace ost
