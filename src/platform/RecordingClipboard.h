#pragma once

#include <mutex>
#include <string>

#include "Clipboard.h"

namespace ost {

// Keeps the last text put on the clipboard, so the console can show it and tests can read it.
class RecordingClipboard final : public Clipboard {
  public:
    void setText(const std::string& text) override;
    std::string text() const;

  private:
    mutable std::mutex mutex_;
    std::string text_;
};

}  // namespace ost
