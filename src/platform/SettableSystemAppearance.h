#pragma once

#include <mutex>

#include "ObserverList.h"
#include "SystemAppearance.h"

namespace ost {

// The system's appearance as told: light at normal size until a test, the console or a front end
// without a settings service of its own says otherwise.
class SettableSystemAppearance final : public SystemAppearance {
  public:
    SettableSystemAppearance() = default;
    SettableSystemAppearance(SystemColorScheme scheme, double textScale);

    SystemColorScheme colorScheme() const override;
    double textScale() const override;
    Token addChangeObserver(ChangeHandler handler) override;
    void removeChangeObserver(Token token) override;

    // Each reports to every observer, on the calling thread, when the value differs from the last.
    void setColorScheme(SystemColorScheme scheme);
    void setTextScale(double textScale);

  private:
    mutable std::mutex mutex_;
    SystemColorScheme scheme_ = SystemColorScheme::noPreference;
    double textScale_ = 1;
    ObserverList<> observers_;
};

}  // namespace ost
