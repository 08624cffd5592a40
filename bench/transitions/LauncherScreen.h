#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/ViewController.h"

namespace ost {

// A screen of buttons, each pushing one screen onto its stack unanimated: the place the transition
// benchmark taps from.
class LauncherScreen : public ViewController {
  public:
    struct Entry {
        std::string buttonId;
        std::function<std::unique_ptr<ViewController>()> make;
    };

    explicit LauncherScreen(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    UiElement body() override;
    void tap(const EventTarget& target) override;

  private:
    std::vector<Entry> entries_;
};

}  // namespace ost
