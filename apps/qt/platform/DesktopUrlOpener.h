#pragma once

#include <string>

#include "platform/UrlOpener.h"

namespace ost {

// Hands addresses to the desktop (QDesktopServices): web pages, e-mail, calls and text messages (to a
// softphone or messaging app where one is installed), maps. Where the desktop opens nothing, openURL
// says so and the app tells the guest. A phone app's own scheme counts as "cannot open", so the
// screens take their fallback. With `launch` off (tour, self-test) nothing is started.
class DesktopUrlOpener final : public UrlOpener {
  public:
    explicit DesktopUrlOpener(bool launch);

    bool canOpenURL(const std::string& url) const override;
    bool openURL(const std::string& url) override;

  private:
    bool launch_;
};

}  // namespace ost
