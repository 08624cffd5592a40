#pragma once

#include "platform/RecordingUrlOpener.h"
#include "platform/UrlOpener.h"

namespace ost::console {

// Hands addresses "to the operating system" by showing them in the window's state, where the console
// prints them; which schemes can be opened is the recording opener's (all of the app's).
class WindowUrlOpener final : public UrlOpener {
  public:
    bool canOpenURL(const std::string& url) const override;
    bool openURL(const std::string& url) override;

  private:
    RecordingUrlOpener recorder_;
};

}  // namespace ost::console
