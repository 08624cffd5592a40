#pragma once

#include <string>

#include "platform/UrlOpener.h"

namespace ost {

// Hands web pages and e-mail addresses to the desktop (QDesktopServices). A desktop cannot place a
// call, send a text message or open a phone app's scheme, so those count as "cannot open" and the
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
