#pragma once

#include <optional>
#include <string>

#include "OSTSession.h"

namespace ost {

inline constexpr const char* OST_NODE_MOCKS_USER = "OST_NODE_MOCKS_USER";
inline constexpr const char* OST_RESERVATIONS_NO_LONGER_ELIGIBLE_FOR_CHECK_IN_PROMPT =
    "OST_RESERVATIONS_NO_LONGER_ELIGIBLE_FOR_CHECK_IN_PROMPT";
inline constexpr const char* OST_VALET_SERVICE_TICKET_NUMBER_HASHES =
    "OST_VALET_SERVICE_TICKET_NUMBER_HASHES";

// Opens the guest's session after a sign-in and answers what the keychain says about it: the
// session identifier, how the guest signed in, and the device identifier sent with every sign-in.
// The app state manager's session operations build on this.
class OSTSessionManager {
  public:
    static constexpr const char* veyraAuthorizationType = "veyra";
    static constexpr const char* confirmationAuthorizationType = "confirmation";

    static OSTSessionManager& shared();

    // Stores the value sent as the "User" header and writes the preferences at once; none removes it.
    void setupNodeMocksSessionDataWithUser(const std::optional<std::string>& user);
    // Header first, so the very next request is authorized; then the keychain items; then a fresh
    // prompted list and valet map, written at once.
    void setupDataForSession(const OSTSession& session, const std::string& authorizationType);

    bool isLoggedIn() const;
    bool isVeyraMember() const;
    // The device identifier: kept in the keychain under the bundle identifier + ".vendorId", made
    // once (an upper-case UUID) and reused for the life of that item.
    std::string vendorId();
};

}  // namespace ost
