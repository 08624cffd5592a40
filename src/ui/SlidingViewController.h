#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "ViewController.h"

namespace ost {

enum class TopViewPosition { centred, anchoredLeft, anchoredRight };

constexpr std::string_view positionName(TopViewPosition position) {
    switch (position) {
        case TopViewPosition::centred:
            return "centred";
        case TopViewPosition::anchoredLeft:
            return "anchoredLeft";
        case TopViewPosition::anchoredRight:
            return "anchoredRight";
    }
    return "centred";
}

// The sliding side-menu container: a top screen (normally a navigation stack) over a menu screen
// that lies under its right-hand side and shows when the top screen is anchored to the left.
class SlidingViewController : public ViewController {
  public:
    explicit SlidingViewController(std::unique_ptr<ViewController> top = nullptr);
    ~SlidingViewController() override;

    ViewController* topViewController() const { return top_.get(); }
    // Replaces the top screen; the previous one disappears and is destroyed after the transition.
    void setTopViewController(std::unique_ptr<ViewController> top);
    ViewController* underRightViewController() const { return underRight_.get(); }
    void setUnderRightViewController(std::unique_ptr<ViewController> menu);

    // Reveals the menu; the completion runs when the movement has finished (next main-queue turn).
    void anchorTopViewToLeftAnimated(bool animated, std::function<void()> onComplete = {});
    // Moves the top screen back to the centre, hiding the menu; completion as above.
    void resetTopViewAnimated(bool animated, std::function<void()> onComplete = {});

    TopViewPosition currentTopViewPosition() const { return position_; }
    bool isMenuClosed() const { return position_ == TopViewPosition::centred; }

    UiElement body() override;
    ViewController* visibleViewController() override;
    std::vector<ViewController*> appearanceChildren() override;

  private:
    std::unique_ptr<ViewController> top_;
    std::unique_ptr<ViewController> underRight_;
    TopViewPosition position_ = TopViewPosition::centred;
};

}  // namespace ost
