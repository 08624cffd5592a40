#pragma once

#include <optional>
#include <string>

#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "service/OSTSession.h"

namespace ost {

// The stay the stay screens work on, and what the app knows of the guest's session. The current
// reservation and property live in memory only and survive a sign-out.
class OSTAppStateManager {
  public:
    static OSTAppStateManager& shared();

    const std::optional<OSTReservation>& currentReservation() const { return currentReservation_; }
    void setCurrentReservation(std::optional<OSTReservation> reservation);
    const std::optional<OSTProperty>& currentProperty() const { return currentProperty_; }
    void setCurrentProperty(std::optional<OSTProperty> property);

    bool isLoggedIn() const;
    bool isVeyraMember() const;
    std::string vendorId() const;

    void setupDataForSession(const OSTSession& session, const std::string& authorizationType) const;
    void setupNodeMocksSessionDataWithUser(const std::optional<std::string>& user) const;
    // Forgets the guest: keychain items, the "Authorization" header, every preference, scheduled
    // reminders, and (on the background queue, without waiting) every stored row.
    void clearSessionData();

  private:
    std::optional<OSTReservation> currentReservation_;
    std::optional<OSTProperty> currentProperty_;
};

}  // namespace ost
