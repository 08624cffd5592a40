#pragma once

#include "ui/ViewController.h"

namespace ost {

// A screen that shows one of every element kind, shared cell and header view, for --self-test:
// drawing its pages exercises every QML delegate with real data.
class KitGalleryViewController : public ViewController {
  public:
    static constexpr int kPageCount = 4;

    explicit KitGalleryViewController(int page = 0);

    UiElement body() override;

  private:
    int page_;
};

}  // namespace ost
