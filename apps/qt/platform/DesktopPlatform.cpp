#include "DesktopPlatform.h"

#include <chrono>

#include "DesktopClipboard.h"
#include "DesktopFileUrlOpener.h"
#include "DesktopLocalNotifications.h"
#include "DesktopUrlOpener.h"
#include "NetworkReachability.h"
#include "SecretServiceKeychain.h"
#include "platform/AppContext.h"
#include "platform/SimulatedLocationServices.h"

namespace ost {

namespace {

constexpr std::chrono::milliseconds kKeychainProbeTimeout{1500};

}  // namespace

DesktopPlatform::DesktopPlatform(AppContext& context, bool interactive, bool secretService)
    : reachability_(std::make_shared<NetworkReachability>()),
      location_(std::make_shared<SimulatedLocationServices>()),
      notifications_(std::make_shared<DesktopLocalNotifications>(context.clock(), interactive)) {
    if (secretService) {
        if (auto keychain = SecretServiceKeychain::connectIfAvailable(context.bundleIdentifier() + ".probe",
                                                                      kKeychainProbeTimeout)) {
            context.setKeychain(std::move(keychain));
        }
    }
    // Installed before anything asks for them: the HTTP client looks for reachability when it starts.
    context.install<Reachability>(reachability_);
    context.install<LocationServices>(location_);
    context.install<LocalNotifications>(notifications_);
    context.install<UrlOpener>(
        std::make_shared<DesktopFileUrlOpener>(std::make_shared<DesktopUrlOpener>(interactive), interactive));
    context.install<Clipboard>(std::make_shared<DesktopClipboard>(interactive));
}

DesktopPlatform::~DesktopPlatform() = default;

}  // namespace ost
