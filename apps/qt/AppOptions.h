#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/SystemAppearance.h"
#include "service/OSTServiceSettings.h"
#include "ui/LayoutRules.h"

namespace ost {

// What `ostrel-app` is asked to do, from its command line. The service settings (--service-root,
// --ride-server-token, ...) are read by OSTServiceSettings::load; the rest is ours.
struct AppOptions {
    enum class Mode { interactive, selfTest, tour };
    // The whole guest journey, or a short one through a screen of each kind (sign-in, the
    // reservation list, My Stay, a form, an alert) for the other window sizes.
    enum class TourSteps { full, brief };

    // The tour's own day unless --now and --tz say otherwise: a morning on which the demo's stay due
    // out still offers later check-out times, so the journey gives the same pictures at any hour.
    static constexpr const char* kTourNow = "2025-06-12T08:10";
    static constexpr const char* kTourTimeZone = "America/New_York";

    Mode mode = Mode::interactive;
    std::string tourDirectory;
    std::string dataDirectory;  // empty: the per-user default (a fresh temporary one for the tour)
    std::string now;            // yyyy-MM-dd[THH:mm:ss] local time; the clock runs on from there
    std::string timeZone;
    std::string locale;
    // What the system is taken to say about the app's look instead of asking the desktop
    // (--appearance light|dark, --text-scale FACTOR): the tour and screenshots pin them.
    std::optional<SystemColorScheme> appearance;
    std::optional<double> textScale;
    bool verbose = false;
    std::optional<ViewportSize> size;  // the window's size in points; none: the phone-sized default
    TourSteps tourSteps = TourSteps::full;
    bool exitAfterFirstFrame = false;  // for bench/startup: print "first-frame <ms>" and quit
    OSTServiceSettings service;
    bool serviceRootGiven = false;

    // None (with the reason in `error`) for an unknown flag or a bad value; `help` set for --help.
    static std::optional<AppOptions> parse(std::vector<std::string> arguments, std::string* error,
                                           bool* help);
    static std::string usage();
};

}  // namespace ost
