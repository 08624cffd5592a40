#pragma once

#include <functional>

namespace ost {

class ViewController;

// The one way every container moves screens in and out of sight. Now: the arriving screen loads its
// view, then the leaving screen begins to disappear and the arriving one to appear (the "will"
// calls). On the next main-queue turn: both transitions end (the "did" calls, leaving first), then the
// completion runs. When the container is out of sight (`inSight` false) no screen moves, and only the
// completion runs on the next turn.
class AppearanceTransition {
  public:
    static void run(ViewController* leaving, ViewController* arriving, bool animated, bool inSight,
                    std::function<void()> completion = {});
};

}  // namespace ost
