#pragma once

#include <string>

namespace ost {

// The address of this app's own page in the device's settings.
inline constexpr const char* kAppSettingsAddress = "app-settings:";

// Hands addresses to the operating system: telephone ("telprompt:"), text message ("sms:"), e-mail
// ("mailto:"), maps, web pages, settings, other apps' schemes.
class UrlOpener {
  public:
    // The one the front end installed in the current app context; in tests and tools that install
    // none, a stand-in that records the addresses instead of leaving the app, put in place on first use.
    static UrlOpener& shared();

    virtual ~UrlOpener() = default;
    virtual bool canOpenURL(const std::string& url) const = 0;
    virtual bool openURL(const std::string& url) = 0;
};

}  // namespace ost
