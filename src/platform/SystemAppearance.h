#pragma once

#include <cstdint>
#include <functional>

namespace ost {

// The colour scheme the system asks apps for; `noPreference` is what a desktop without the setting
// says, and the app reads it as light.
enum class SystemColorScheme { noPreference, dark, light };

// What the system's display settings say about the app's look: its colour scheme and its text
// scale (1 is the system's normal text size, 2 twice as large). A front end installs its
// implementation in the app context; without one the app is light at normal size.
class SystemAppearance {
  public:
    using Token = std::uint64_t;
    using ChangeHandler = std::function<void()>;

    virtual ~SystemAppearance() = default;

    virtual SystemColorScheme colorScheme() const = 0;
    virtual double textScale() const = 0;
    // Handlers run on the thread that reports the change; they read the new values back.
    virtual Token addChangeObserver(ChangeHandler handler) = 0;
    virtual void removeChangeObserver(Token token) = 0;
};

}  // namespace ost
