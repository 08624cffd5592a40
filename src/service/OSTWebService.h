#pragma once

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OSTHTTPSessionManager.h"
#include "OSTRequestType.h"
#include "OSTServiceError.h"
#include "OSTSession.h"
#include "model/OSTItem.h"
#include "model/OSTReservation.h"
#include "model/OSTVYAccount.h"
#include "model/RecordMapping.h"
#include "platform/DebugLog.h"

namespace ost {

inline constexpr const char* OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION =
    "OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION";
inline constexpr const char* OST_ITEM_REQUESTS_PERSISTED_NOTIFICATION =
    "OST_ITEM_REQUESTS_PERSISTED_NOTIFICATION";

namespace detail {
std::string recordTypeName(const std::type_info& type);
}

// The chain's JSON service: one operation per endpoint. Each starts one request and returns at once;
// exactly one of its callbacks runs later on the main queue, after the store writes it makes.
// Failures come in a short shape (error, offline) and a long one (error, offline, HTTP status).
class OSTWebService {
  public:
    using Success = std::function<void()>;
    using ShortFailure = std::function<void(const OSTServiceError& error, bool offline)>;
    using LongFailure = std::function<void(const OSTServiceError& error, bool offline, int statusCode)>;
    using SessionSuccess = std::function<void(std::optional<OSTSession> session)>;
    using AccountSuccess = std::function<void(std::optional<OSTVYAccount> account)>;
    using ReservationSuccess = std::function<void(std::optional<OSTReservation> reservation)>;
    using JsonSuccess = std::function<void(nlohmann::json value)>;
    // Asked before an answer is stored: false once the guest has stopped waiting for the call, so
    // that its answer neither replaces the stored data nor moves the screen. None: always wanted.
    using AnswerWanted = std::function<bool()>;

    static OSTWebService& shared();
    OSTHTTPSessionManager& manager() const { return OSTHTTPSessionManager::sharedManager(); }

    // --- Reservations, properties, sign-in, account, notifications

    void fetchReservationsAndPropertiesWithRequestType(OSTRequestType requestType, Success onSuccess,
                                                       ShortFailure onFailure, AnswerWanted wanted = {});
    void fetchPropertiesWithTesselCodes(const std::vector<std::string>& tesselCodes,
                                        OSTRequestType requestType, Success onSuccess, ShortFailure onFailure,
                                        AnswerWanted wanted = {});
    void authenticateWithVeyraNumber(const std::string& veyraNumber, const std::string& password,
                                     SessionSuccess onSuccess, LongFailure onFailure);
    void authenticateWithFirstName(const std::string& firstName, const std::string& lastName,
                                   const std::string& confirmationNumber, SessionSuccess onSuccess,
                                   LongFailure onFailure);
    void closeSessionOnSuccess(Success onSuccess, LongFailure onFailure);
    void fetchVYAccountAndOnSuccess(AccountSuccess onSuccess, ShortFailure onFailure);
    void updateNotificationPreferenceFor(const std::string& name, bool isOn, Success onSuccess,
                                         LongFailure onFailure);
    void registerForNotificationsWithToken(const std::vector<uint8_t>& deviceToken);

    // --- Stay services

    void fetchCategorizedItemsWithTesselCode(const std::string& tesselCode, Success onSuccess,
                                             ShortFailure onFailure);
    void requestItem(const OSTItem& item, int64_t quantity, const std::string& specialInstructions,
                     const std::string& reservationNameId, Success onSuccess, LongFailure onFailure);
    // No success callback: OST_ITEM_REQUESTS_PERSISTED_NOTIFICATION announces it. A call while a fetch
    // is running is dropped (logged only).
    void getItemRequestsForTesselCode(const std::string& tesselCode, const std::string& reservationNameId,
                                      LongFailure onFailure);
    void fetchAvailableRoomsWithReservation(const OSTReservation& reservation, Success onSuccess,
                                            ShortFailure onFailure);
    // Without a room number the body is an empty object.
    void checkInForTesselCode(const std::string& tesselCode, const std::string& reservationNameId,
                              const std::optional<std::string>& roomNumber, ReservationSuccess onSuccess,
                              LongFailure onFailure);
    // The success callback receives the answer's "status" value, null when it has none.
    void checkOutForTesselCode(const std::string& tesselCode, const std::string& reservationNameId,
                               int64_t delayMinutes, JsonSuccess onSuccess, LongFailure onFailure);
    void notifyDetectionOfBeaconWithUUID(const std::string& uuid, const std::string& major,
                                         const std::string& minor, Success onSuccess, LongFailure onFailure);
    void requestValetServiceWithTicketNumber(const std::string& ticketNumber,
                                             const OSTReservation& reservation, Success onSuccess,
                                             ShortFailure onFailure);
    void fetchRoomChargesForReservation(const OSTReservation& reservation, JsonSuccess onSuccess,
                                        ShortFailure onFailure);
    void luggageAssitanceWithTesselCode(const std::string& tesselCode, const std::string& guestName,
                                        const std::string& roomNumber, const std::string& instructions,
                                        Success onSuccess, LongFailure onFailure);
    // The pick-up time is a local date-time with its offset; without a room the key is left out.
    void requestTaxiWithTesselCode(const std::string& tesselCode, const std::string& guestName,
                                   const std::optional<std::string>& roomNumber,
                                   const std::string& pickupTime, Success onSuccess, LongFailure onFailure);

    // --- Shared pieces

    bool currentlyFetchingItemRequests() const { return currentlyFetchingItemRequests_; }

    // Sets "Authorization" to the session identifier exactly, then "User" from the stored
    // OST_NODE_MOCKS_USER preference (removed when none is stored). The type enters neither header.
    void setAuthorizationHeaderFor(const std::string& authorizationType, const std::string& sessionId);

    // The three switches as the reminder manager reads them, in the order the service expects.
    static nlohmann::ordered_json currentNotificationSettings();

    // True exactly for "not connected" (-1009); any other error is logged and gives false.
    static bool handleError(const OSTServiceError& error);

    // "%@/%@/%@": the service root, "v1" and the path.
    static std::string urlForPath(const std::string& path);
    // Percent-escapes everything but unreserved characters, so an identifier stays one path segment.
    static std::string escapedPathSegment(std::string_view segment);
    // The device token as lower-case hexadecimal, two digits per byte.
    static std::string deviceTokenText(const std::vector<uint8_t>& deviceToken);

    // The list's records in order, or none (logged) when the answer is not a list. An element that
    // does not map is left out with a debug line naming its field; the others are kept.
    template <TabledRecord Record>
    static std::optional<std::vector<Record>> convertArray(const nlohmann::json& array) {
        std::string error;
        std::vector<std::string> skipped;
        auto records = recordsFromJson<Record>(array, &error, &skipped);
        for (const auto& reason : skipped) {
            OST_LOG("Skipped a {} that could not be converted, {}", detail::recordTypeName(typeid(Record)),
                    reason);
        }
        if (!records) {
            OST_LOG("Error: Could not convert json array to {} objects. Details: {}",
                    detail::recordTypeName(typeid(Record)), error);
        }
        return records;
    }

    template <TabledRecord Record>
    static std::optional<Record> convertJSONDictionary(const nlohmann::json& object) {
        std::string error;
        auto record = recordFromJson<Record>(object, &error);
        if (!record) {
            debugLog(fmt::format("Error: Could not convert json to {} object. Details: {}",
                                 detail::recordTypeName(typeid(Record)), error));
        }
        return record;
    }

    // Hooks for the layers above, set by the app at start-up.
    // After each successful sign-in of either kind: start beacon ranging.
    void setSignInHandler(std::function<void()> handler) { signInHandler_ = std::move(handler); }
    // After a successful check-in, with the checked-in reservation: make it the current reservation.
    void setCheckedInReservationHandler(std::function<void(const OSTReservation&)> handler) {
        checkedInReservationHandler_ = std::move(handler);
    }

    // After a call made with the session was refused (401), once its own failure callback has run.
    // Sign-in's refusal is a wrong password and sign-out ends the session anyway: neither comes here.
    void setSessionEndedHandler(std::function<void()> handler) { sessionEndedHandler_ = std::move(handler); }

  private:
    using AnswerHandler = std::function<void(nlohmann::json answer)>;
    using ErrorHandler = std::function<void(const OSTServiceError& error)>;

    void send(HTTPMethod method, const std::string& path, std::optional<nlohmann::ordered_json> body,
              AnswerHandler onAnswer, ErrorHandler onError);
    void refuse(const std::string& missing, ErrorHandler onError);
    // The one success adaptor of the calls whose answer carries nothing the app keeps.
    static AnswerHandler ignoringAnswer(Success onSuccess);
    static ErrorHandler shortFailure(ShortFailure onFailure);
    static ErrorHandler longFailure(LongFailure onFailure);

    void authenticate(nlohmann::ordered_json body, const std::string& authorizationType,
                      SessionSuccess onSuccess, LongFailure onFailure);
    void storeProperties(const nlohmann::json& answer, OSTRequestType requestType, Success onSuccess,
                         ShortFailure onFailure);
    static bool answerStillWanted(const AnswerWanted& wanted, std::string_view what);
    void startFetchingItemRequests(const std::string& tesselCode, const std::string& reservationNameId,
                                   LongFailure onFailure);

    bool currentlyFetchingItemRequests_ = false;  // main queue only
    std::function<void()> signInHandler_;
    std::function<void()> sessionEndedHandler_;
    std::function<void(const OSTReservation&)> checkedInReservationHandler_;
};

}  // namespace ost
