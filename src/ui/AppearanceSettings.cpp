#include "AppearanceSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/AppContext.h"
#include "platform/NotificationCenter.h"
#include "platform/SettableSystemAppearance.h"

namespace ost {

namespace {

Preferences& devicePreferences() {
    return AppContext::current().devicePreferences();
}

double clampedTextScale(double scale) {
    if (!std::isfinite(scale)) {
        return AppearanceSettings::kSmallestTextScale;
    }
    return std::clamp(scale, AppearanceSettings::kSmallestTextScale, AppearanceSettings::kLargestTextScale);
}

}  // namespace

std::string_view appearanceChoiceName(AppearanceChoice choice) {
    switch (choice) {
        case AppearanceChoice::system:
            return "system";
        case AppearanceChoice::light:
            return "light";
        case AppearanceChoice::dark:
            return "dark";
    }
    return "system";
}

AppearanceSettings::AppearanceSettings()
    : system_(&AppContext::current().service<SystemAppearance, SettableSystemAppearance>()) {
    RunLoop* mainQueue = &AppContext::current().mainQueue();
    observer_ = system_->addChangeObserver([mainQueue] {
        mainQueue->async([] { NotificationCenter::shared().post(OST_APPEARANCE_CHANGED_NOTIFICATION); });
    });
}

AppearanceSettings::~AppearanceSettings() {
    system_->removeChangeObserver(observer_);
}

AppearanceSettings& AppearanceSettings::shared() {
    return AppContext::current().shared<AppearanceSettings>();
}

AppearanceChoice AppearanceSettings::appearanceChoice() const {
    std::optional<std::string> stored = devicePreferences().stringForKey(kAppearanceKey);
    if (stored == appearanceChoiceName(AppearanceChoice::light)) {
        return AppearanceChoice::light;
    }
    if (stored == appearanceChoiceName(AppearanceChoice::dark)) {
        return AppearanceChoice::dark;
    }
    return AppearanceChoice::system;
}

void AppearanceSettings::setAppearanceChoice(AppearanceChoice choice) {
    if (choice == AppearanceChoice::system) {
        devicePreferences().removeObject(kAppearanceKey);
    } else {
        devicePreferences().setObject(kAppearanceKey, std::string(appearanceChoiceName(choice)));
    }
}

std::optional<double> AppearanceSettings::textScaleChoice() const {
    std::optional<double> stored = devicePreferences().doubleForKey(kTextScaleKey);
    if (!stored) {
        return std::nullopt;
    }
    return clampedTextScale(*stored);
}

void AppearanceSettings::setTextScaleChoice(std::optional<double> textScale) {
    if (!textScale) {
        devicePreferences().removeObject(kTextScaleKey);
    } else {
        devicePreferences().setObject(kTextScaleKey, clampedTextScale(*textScale));
    }
}

UiAppearance AppearanceSettings::current() const {
    UiAppearance appearance;
    AppearanceChoice choice = appearanceChoice();
    appearance.schemeFollowsSystem = choice == AppearanceChoice::system;
    bool dark = appearance.schemeFollowsSystem ? system_->colorScheme() == SystemColorScheme::dark
                                               : choice == AppearanceChoice::dark;
    appearance.scheme = dark ? ColorScheme::dark : ColorScheme::light;
    appearance.palette = ost_palette(appearance.scheme);
    std::optional<double> chosenScale = textScaleChoice();
    appearance.textScaleFollowsSystem = !chosenScale.has_value();
    appearance.textScale = chosenScale ? *chosenScale : clampedTextScale(system_->textScale());
    return appearance;
}

}  // namespace ost
