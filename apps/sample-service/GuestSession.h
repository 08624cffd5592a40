#pragma once

#include <optional>
#include <string>

namespace ost::sample {

// Who a session identifier stands for. A guest who signed in with a confirmation number sees only
// that one reservation; a Veyra member sees all of theirs.
struct GuestSession {
    std::string guestId;
    std::string authorizationType;                 // "veyra" or "confirmation"
    std::optional<std::string> reservationNameId;  // the one stay a confirmation sign-in opens

    bool covers(const std::string& guest, const std::string& nameId) const {
        return guest == guestId && (!reservationNameId || *reservationNameId == nameId);
    }
};

}  // namespace ost::sample
