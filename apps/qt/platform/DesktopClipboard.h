#pragma once

#include <string>

#include "platform/Clipboard.h"

namespace ost {

// The desktop's clipboard (QClipboard). With `enabled` off (tour, self-test) nothing is put on the
// clipboard of the person at the machine.
class DesktopClipboard final : public Clipboard {
  public:
    explicit DesktopClipboard(bool enabled) : enabled_(enabled) {}

    void setText(const std::string& text) override;

  private:
    bool enabled_;
};

}  // namespace ost
