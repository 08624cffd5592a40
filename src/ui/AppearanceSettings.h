#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "UiAppearance.h"
#include "platform/SystemAppearance.h"

namespace ost {

// What the guest chose in App Settings for the app's look.
enum class AppearanceChoice { system, light, dark };

std::string_view appearanceChoiceName(AppearanceChoice choice);

inline constexpr const char* OST_APPEARANCE_CHANGED_NOTIFICATION = "OST_APPEARANCE_CHANGED_NOTIFICATION";

// The app's appearance: the guest's choices of colour scheme and text size, each either one of its
// own or the system's (SystemAppearance, installed by the front end; light at normal size without
// one). The choices are device preferences: they belong to the phone, not to the guest's session,
// so a sign-out keeps them and the sign-in screen is drawn as the person holding the phone needs.
// When the system's settings change, OST_APPEARANCE_CHANGED_NOTIFICATION is posted on the main
// queue (front ends draw a new state after every turn of it).
class AppearanceSettings {
  public:
    static constexpr const char* kAppearanceKey = "OST_APPEARANCE";
    static constexpr const char* kTextScaleKey = "OST_TEXT_SCALE";
    // The sizes offered, normal first.
    static constexpr std::array<double, 5> kTextScales{1, 1.25, 1.5, 1.75, 2};
    static constexpr double kSmallestTextScale = 1;
    static constexpr double kLargestTextScale = 2;

    AppearanceSettings();
    ~AppearanceSettings();
    AppearanceSettings(const AppearanceSettings&) = delete;
    AppearanceSettings& operator=(const AppearanceSettings&) = delete;

    static AppearanceSettings& shared();

    AppearanceChoice appearanceChoice() const;
    void setAppearanceChoice(AppearanceChoice choice);
    // None: the system's text scale.
    std::optional<double> textScaleChoice() const;
    // A size outside the offered range is kept to the nearest end of it.
    void setTextScaleChoice(std::optional<double> textScale);

    // The choices applied to what the system says now.
    UiAppearance current() const;

  private:
    SystemAppearance* system_ = nullptr;
    SystemAppearance::Token observer_ = 0;
};

}  // namespace ost
