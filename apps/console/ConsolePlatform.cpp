#include "ConsolePlatform.h"

#include <sqlite3.h>

#include "platform/LocalNotifications.h"
#include "platform/LocationServices.h"
#include "platform/Reachability.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/UrlOpener.h"
#include "service/OSTServiceSettings.h"

namespace ost::console {

ConsolePlatform::ConsolePlatform(const ConsoleOptions& options)
    : location_(std::make_shared<SimulatedLocationServices>()),
      reachability_(std::make_shared<SimulatedReachability>(
          options.offlineAtLaunch ? ReachabilityStatus::notReachable : ReachabilityStatus::reachableViaWiFi)),
      notifications_(std::make_shared<InProcessLocalNotifications>()) {
    AppContextOptions contextOptions;
    contextOptions.dataDirectory = options.dataDirectory;
    contextOptions.verboseLog = options.verbose;
    if (options.seed) {
        // SQLite's own random source, which the store's random picks draw from, then follows the seed.
        sqlite3_test_control(SQLITE_TESTCTRL_PRNG_SEED, *options.seed, nullptr);
    }
    if (options.now) {
        auto clock = std::make_unique<SettableClock>(*options.now);
        settableClock_ = clock.get();
        contextOptions.clock = std::move(clock);
    }
    context_ = std::make_unique<AppContext>(std::move(contextOptions));
    if (!options.timeZoneId.empty()) {
        context_->deviceSettings().setTimeZoneId(options.timeZoneId);
    }
    if (!options.localeId.empty()) {
        context_->deviceSettings().setLocaleId(options.localeId);
    }
    OSTServiceSettings::shared() = options.serviceSettings;
    // Installed before anything asks for them: the HTTP client looks for reachability when it starts.
    context_->install<Reachability>(reachability_);
    context_->install<LocationServices>(location_);
    context_->install<LocalNotifications>(notifications_);
    // The "operating system" that opens addresses; the application object shows each one it hands over.
    context_->install<UrlOpener>(std::make_shared<RecordingUrlOpener>());
}

ConsolePlatform::~ConsolePlatform() {
    context_.reset();
}

}  // namespace ost::console
