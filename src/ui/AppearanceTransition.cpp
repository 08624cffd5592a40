/*
 * Runs the begin half of a screen change at once and queues the end half, holding both screens
 * only weakly in between.
 */
#include "AppearanceTransition.h"

#include "ViewController.h"

namespace ost {

namespace {
// A null screen gives an empty reference, so the queued step skips it like a destroyed one.
WeakRef<ViewController> weakOf(ViewController* screen) {
    return screen != nullptr ? screen->weakRef() : WeakRef<ViewController>{};
}
}  // namespace

void AppearanceTransition::run(ViewController* leaving, ViewController* arriving, bool animated, bool inSight,
                               std::function<void()> completion) {
    // The completion is queued here as well, so it does not run inside this call whether or not
    // screens move.
    if (!inSight) {
        runOnNextMainTurn(std::move(completion));
        return;
    }
    if (arriving != nullptr) {
        arriving->loadViewIfNeeded();
    }
    if (leaving != nullptr) {
        leaving->beginAppearanceTransition(false, animated);
    }
    if (arriving != nullptr) {
        arriving->beginAppearanceTransition(true, animated);
    }
    // Either screen may have been destroyed by then.
    runOnNextMainTurn(
        [leaving = weakOf(leaving), arriving = weakOf(arriving), completion = std::move(completion)] {
            if (auto* screen = leaving.get()) {
                screen->endAppearanceTransition();
            }
            if (auto* screen = arriving.get()) {
                screen->endAppearanceTransition();
            }
            if (completion) {
                completion();
            }
        });
}

}  // namespace ost
