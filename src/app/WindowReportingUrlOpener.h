#pragma once

#include <string>

#include "platform/UrlOpener.h"

namespace ost {

// The app's URL opener: hands addresses to the platform's opener and tells the window about every
// address the platform accepted, so front ends can show what left the app. An address the platform
// could not open is told to the guest in an alert that gives the number or address itself.
class WindowReportingUrlOpener final : public UrlOpener {
  public:
    // `system` must outlive this opener (both live in the app context, `system` created first).
    explicit WindowReportingUrlOpener(UrlOpener& system) : system_(system) {}

    // Puts a reporting opener in front of the context's opener, once.
    static void installInCurrentContext();

    bool canOpenURL(const std::string& url) const override { return system_.canOpenURL(url); }
    bool openURL(const std::string& url) override;

    // "Calling is not available on this device. The number is +18315550142." and the like.
    static std::string messageForUnopenedAddress(const std::string& url);

  private:
    UrlOpener& system_;
};

}  // namespace ost
