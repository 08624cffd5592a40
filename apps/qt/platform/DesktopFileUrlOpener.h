#pragma once

#include <memory>
#include <string>

#include "platform/UrlOpener.h"

namespace ost {

// The desktop's opener with one addition: a file the app saved in the downloads folder (a stay's
// calendar entry) is handed to the desktop, which gives it to the calendar program that takes its
// type. Any other file address is refused, and so is every file with `launch` off (tour, self-test);
// everything else goes to `addresses`.
class DesktopFileUrlOpener final : public UrlOpener {
  public:
    DesktopFileUrlOpener(std::shared_ptr<UrlOpener> addresses, bool launch);

    bool canOpenURL(const std::string& url) const override;
    bool openURL(const std::string& url) override;

  private:
    static bool isFileAddress(const std::string& url);
    static bool isSavedExport(const std::string& url);

    std::shared_ptr<UrlOpener> addresses_;
    bool launch_;
};

}  // namespace ost
