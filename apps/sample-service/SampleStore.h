#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "DemoData.h"
#include "GuestSession.h"
#include "ServiceClock.h"

namespace ost::sample {

// The service's state in memory: the loaded data and every change guests make to their stays.
// Each operation takes the lock for its whole run, checks that the session may see the stay (403
// otherwise, 404 for a stay that does not exist) and answers the JSON the route sends back; refusals
// are thrown as ServiceError. The data file itself is never written.
class SampleStore {
  public:
    SampleStore(DemoData data, const ServiceClock& clock);

    // The session that correct credentials open, or none.
    std::optional<GuestSession> signInWithVeyra(const std::string& login, const std::string& password) const;
    std::optional<GuestSession> signInWithConfirmation(const std::string& firstName,
                                                       const std::string& lastName,
                                                       const std::string& confirmationNumber) const;

    // Which guests a login names, whatever the password: the member whose Veyra number or user name it
    // is, or the guests of that first and last name. Sign-in failures count against them, however the
    // guest is named.
    std::vector<std::string> guestsNamedByLogin(const std::string& login) const;
    std::vector<std::string> guestsNamed(const std::string& firstName, const std::string& lastName) const;

    nlohmann::json reservations(const GuestSession& session) const;
    nlohmann::json properties(const std::vector<std::string>& codes) const;
    nlohmann::json account(const GuestSession& session) const;
    nlohmann::json catalogue(const std::string& code) const;

    // The guest's notification switches by name, all on until the guest changes one.
    nlohmann::json notificationPreferences(const GuestSession& session) const;
    // Takes all three switches at once: a name the service does not know is 422, a missing switch or
    // one that is not true or false 400, a guest whose hotel manages the switches 403. Answers the
    // stored switches.
    nlohmann::json setNotificationPreferences(const GuestSession& session, const nlohmann::json& body);

    nlohmann::json availableRooms(const GuestSession& session, const std::string& code,
                                  const std::string& nameId) const;
    nlohmann::json checkIn(const GuestSession& session, const std::string& code, const std::string& nameId,
                           const std::optional<std::string>& roomNumber);
    nlohmann::json checkOut(const GuestSession& session, const std::string& code, const std::string& nameId,
                            int delayMinutes);
    nlohmann::json folio(const GuestSession& session, const std::string& nameId) const;

    // At most `openItemRequestsPerStay` requests of a stay may wait to be delivered; 409 past them.
    static constexpr int openItemRequestsPerStay = 500;
    static constexpr std::size_t longestItemComments = 2000;
    nlohmann::json requestItem(const GuestSession& session, const std::string& code,
                               const std::string& nameId, const std::string& itemCode, int quantity,
                               const std::string& comments);
    nlohmann::json itemRequests(const GuestSession& session, const std::string& code,
                                const std::string& nameId) const;

    // For the hotel-wide services (valet, luggage): the hotel must exist and offer the feature, and
    // the guest must have a stay there. Answers the hotel's property object.
    nlohmann::json hotelServiceFor(const GuestSession& session, const std::string& code,
                                   const std::string& feature) const;

    DemoData::TimePoint now() const { return clock_.now(); }

    // A taxi is for a guest who is at the hotel today: the hotel must exist (404) and the session's
    // guest must have a stay there that is in house or due out (403 otherwise).
    void requireStayForTaxi(const GuestSession& session, const std::string& code) const;
    // The taxi goes with the guest's stay there that is leaving: the one whose check-out is booked,
    // else the one due out, else the one in house. Its reservation then names the pick-up time.
    void bookTaxi(const GuestSession& session, const std::string& code, DemoData::TimePoint pickupAt);

    // Whom a hotel service (valet, luggage, taxi) is sent to: the name and room of the session's own stay
    // at the hotel, never what the request body says. The body may repeat them; a name or room that is
    // not the stay's is refused with 403, and so is a service that needs a room when the stay has none
    // yet. A room given picks that one of the guest's stays; without one, a checked-in stay comes first.
    struct StayContact {
        std::string guestName;
        std::optional<std::string> roomNumber;
    };
    struct ClaimedContact {
        std::optional<std::string> guestName;
        std::optional<std::string> roomNumber;  // empty text counts as none
    };
    enum class RoomNeed { optional, required };
    StayContact contactFor(const GuestSession& session, const std::string& code,
                           const ClaimedContact& claimed, RoomNeed need) const;

    // When the hotel comes for the luggage of the guest's stay in that room: the response time before
    // an arranged later check-out, else the response time from now.
    DemoData::TimePoint luggagePickupTime(const GuestSession& session, const std::string& code,
                                          const std::optional<std::string>& roomNumber,
                                          int responseMinutes) const;

  private:
    const DemoData::Stay& stayFor(const GuestSession& session, const std::string& nameId) const;
    const DemoData::Stay& stayAt(const GuestSession& session, const std::string& code,
                                 const std::string& nameId) const;
    DemoData::Stay& stayAt(const GuestSession& session, const std::string& code, const std::string& nameId);
    const DemoData::Stay* stayForService(const GuestSession& session, const std::string& code,
                                         const std::optional<std::string>& room) const;
    bool heldByAnotherStay(const DemoData::Stay& stay, const std::string& roomNumber) const;

    mutable std::mutex mutex_;
    DemoData data_;
    std::map<std::string, nlohmann::json, std::less<>> notificationPreferences_;  // by guest id
    const ServiceClock& clock_;
};

}  // namespace ost::sample
