#pragma once

#include "ui/ViewController.h"

namespace ost {

// The Veyra account summary with the current stay's confirmation barcode.
class OSTMyAccountViewController : public ViewController {
  public:
    OSTMyAccountViewController();
};

}  // namespace ost
