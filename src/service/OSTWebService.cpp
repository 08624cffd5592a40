#include "OSTWebService.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "AnswerFields.h"
#include "HTTPTransferRules.h"
#include "OSTAnswerStore.h"
#include "OSTNotificationManager.h"
#include "OSTServiceSettings.h"
#include "OSTSessionManager.h"
#include "PercentEscaping.h"
#include "model/OSTJSONAdditions.h"
#include "platform/AppContext.h"
#include "platform/NotificationCenter.h"

namespace ost {

namespace detail {

// Gives a record type's bare name: "ost::OSTSession" becomes "OSTSession". If demangling fails,
// the raw type name is used instead.
std::string recordTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer has to release it with free
    // and not with delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (auto colons = name.rfind("::"); colons != std::string::npos) {
        name.erase(0, colons + 2);
    }
    return name;
}

}  // namespace detail

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr int kUnauthorizedStatusCode = 401;

RunLoop& mainQueue() {
    return AppContext::current().mainQueue();
}

}  // namespace

OSTWebService& OSTWebService::shared() {
    return AppContext::current().shared<OSTWebService>();
}

// --- Shared pieces

std::string OSTWebService::escapedPathSegment(std::string_view segment) {
    return percentEscaped(segment);
}

// Joins the path as it stands, so callers must already have escaped the variable parts of it.
std::string OSTWebService::urlForPath(const std::string& path) {
    return fmt::format("{}/{}/{}", OSTServiceSettings::shared().serviceRoot, "v1", path);
}

std::string OSTWebService::deviceTokenText(const std::vector<uint8_t>& deviceToken) {
    std::string text;
    text.reserve(deviceToken.size() * 2);
    for (uint8_t byte : deviceToken) {
        // The fixed width keeps leading zeros, so each byte gives two digits: 0x0A, 0xFF becomes
        // "0aff". Without it the text could not be split back into bytes.
        text += fmt::format("{:02x}", byte);
    }
    return text;
}

// The result is the `offline` flag handed to failure callbacks. Having no connection is reported
// only through that flag and not logged; other errors are logged and give false.
bool OSTWebService::handleError(const OSTServiceError& error) {
    if (error.code == OSTServiceError::notConnectedToInternet) {
        return true;
    }
    OST_LOG("Error: Could not make call or received error from call. Details: {}", error);
    return false;
}

// For requests where the answer's arrival is all that matters: the body is dropped, and a null
// callback is allowed.
OSTWebService::AnswerHandler OSTWebService::ignoringAnswer(Success onSuccess) {
    return [onSuccess = std::move(onSuccess)](Json) {
        if (onSuccess) {
            onSuccess();
        }
    };
}

// Adapts a caller's callback to the handler type that send() takes. The error is handled first, so
// it is logged even if the callback is null.
OSTWebService::ErrorHandler OSTWebService::shortFailure(ShortFailure onFailure) {
    return [onFailure = std::move(onFailure)](const OSTServiceError& error) {
        bool offline = handleError(error);
        if (onFailure) {
            onFailure(error, offline);
        }
    };
}

// Like shortFailure(), but it also passes the HTTP status as an argument of its own; that is 0
// when no answer arrived.
OSTWebService::ErrorHandler OSTWebService::longFailure(LongFailure onFailure) {
    return [onFailure = std::move(onFailure)](const OSTServiceError& error) {
        bool offline = handleError(error);
        if (onFailure) {
            onFailure(error, offline, error.statusCode);
        }
    };
}

void OSTWebService::send(HTTPMethod method, const std::string& path,
                         std::optional<nlohmann::ordered_json> body, AnswerHandler onAnswer,
                         ErrorHandler onError) {
    bool madeWithTheSession = path != "session";
    manager().request(
        method, urlForPath(path), std::move(body),
        [onAnswer = std::move(onAnswer)](Json answer, int) { onAnswer(std::move(answer)); },
        [this, onError = std::move(onError), madeWithTheSession](const OSTServiceError& error) {
            OSTServiceError seen = error;
            seen.endsSession = madeWithTheSession && error.statusCode == kUnauthorizedStatusCode;
            onError(seen);
            if (seen.endsSession && sessionEndedHandler_) {
                sessionEndedHandler_();
            }
        });
}

// A request that cannot be built is not sent: the failure arrives like any other, on the main queue.
void OSTWebService::refuse(const std::string& missing, ErrorHandler onError) {
    auto error = OSTServiceError::make(OSTServiceError::missingRequestValue,
                                       fmt::format("The request was not sent: it needs {}.", missing));
    // The error is copied into the task, because the local one is gone by the time the task runs.
    mainQueue().async([onError = std::move(onError), error] { onError(error); });
}

void OSTWebService::setAuthorizationHeaderFor(const std::string& /*authorizationType*/,
                                              const std::string& sessionId) {
    manager().setValue(sessionId, "Authorization");
    // The user is read from the preferences at this moment, so it must be stored before this is
    // called; authenticate() keeps to that order.
    manager().setValue(AppContext::current().preferences().stringForKey(OST_NODE_MOCKS_USER), "User");
}

// Collects the present state of the three notification kinds, keyed by name, as the starting point
// for an update request.
nlohmann::ordered_json OSTWebService::currentNotificationSettings() {
    auto& notifications = OSTNotificationManager::shared();
    OrderedJson settings = OrderedJson::object();
    for (const char* name : {OSTNotificationManager::welcome, OSTNotificationManager::checkInCheckOut,
                             OSTNotificationManager::serviceRequests}) {
        settings[name] = notifications.isNotificationsEnabledFor(name);
    }
    return settings;
}

// --- Reservations and properties

void OSTWebService::fetchReservationsAndPropertiesWithRequestType(OSTRequestType requestType,
                                                                  Success onSuccess, ShortFailure onFailure,
                                                                  AnswerWanted wanted) {
    send(
        HTTPMethod::GET, "reservations", std::nullopt,
        [this, requestType, onSuccess, onFailure, wanted](Json answer) {
            auto reservations = convertArray<OSTReservation>(answer);
            if (!reservations) {
                shortFailure(onFailure)(OSTAnswerStore::wrongShape("the reservations are not a list"));
                return;
            }
            mainQueue().async(
                [this, requestType, onSuccess, onFailure, wanted, reservations = std::move(*reservations)] {
                    if (!answerStillWanted(wanted, "reservations")) {
                        return;
                    }
                    if (!OSTAnswerStore::storeReservations(reservations)) {
                        shortFailure(onFailure)(OSTAnswerStore::storageProblem("the reservations"));
                        return;
                    }
                    fetchPropertiesWithTesselCodes(OSTAnswerStore::propertyCodesOf(reservations), requestType,
                                                   onSuccess, onFailure, wanted);
                });
        },
        shortFailure(onFailure));
}

void OSTWebService::fetchPropertiesWithTesselCodes(const std::vector<std::string>& tesselCodes,
                                                   OSTRequestType requestType, Success onSuccess,
                                                   ShortFailure onFailure, AnswerWanted wanted) {
    OrderedJson body = OrderedJson::object();
    body["search_type"] = "tessel_code";
    body["criteria"] = OrderedJson::object();
    body["criteria"]["tessel_codes"] = tesselCodes;
    send(
        HTTPMethod::POST, "properties/search", std::move(body),
        [this, requestType, onSuccess, onFailure, wanted](Json answer) {
            // Answers arrive on the main queue, where the guest cancels: asked here, the answer is
            // either taken whole or not at all.
            if (!answerStillWanted(wanted, "properties")) {
                return;
            }
            storeProperties(answer, requestType, onSuccess, onFailure);
        },
        shortFailure(onFailure));
}

bool OSTWebService::answerStillWanted(const AnswerWanted& wanted, std::string_view what) {
    if (!wanted || wanted()) {
        return true;
    }
    OST_LOG("The guest stopped waiting for the {}; the answer is dropped", what);
    return false;
}

void OSTWebService::storeProperties(const nlohmann::json& answer, OSTRequestType requestType,
                                    Success onSuccess, ShortFailure onFailure) {
    OSTAnswerStore::storeProperties(
        answer,
        [this, requestType, onSuccess] {
            // Posted only once the store reports success, and before the caller's callback. A
            // check-out refresh, for example, carries "requestType" 4.
            NotificationCenter::shared().post(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION, this,
                                              Json{{"requestType", static_cast<int>(requestType)}});
            if (onSuccess) {
                onSuccess();
            }
        },
        shortFailure(onFailure));
}

// --- Session

void OSTWebService::authenticateWithVeyraNumber(const std::string& veyraNumber, const std::string& password,
                                                SessionSuccess onSuccess, LongFailure onFailure) {
    // The kind of credentials sits beside the credentials themselves, and the device identifier
    // stays outside both. The sign-in by name follows the same layout with other members.
    OrderedJson body = OrderedJson::object();
    body["credentials_type"] = OSTSessionManager::veyraAuthorizationType;
    body["credentials"] = OrderedJson::object();
    body["credentials"]["veyra_number"] = veyraNumber;
    body["credentials"]["password"] = password;
    // On the first sign-in this also creates the identifier and puts it in the keychain.
    body["device_id"] = OSTSessionManager::shared().vendorId();
    // The same type goes to the service in the body and, after success, to the keychain, where
    // isVeyraMember() looks for it.
    authenticate(std::move(body), OSTSessionManager::veyraAuthorizationType, std::move(onSuccess),
                 std::move(onFailure));
}

void OSTWebService::authenticateWithFirstName(const std::string& firstName, const std::string& lastName,
                                              const std::string& confirmationNumber, SessionSuccess onSuccess,
                                              LongFailure onFailure) {
    OrderedJson body = OrderedJson::object();
    body["credentials_type"] = OSTSessionManager::confirmationAuthorizationType;
    body["credentials"] = OrderedJson::object();
    body["credentials"]["first_name"] = firstName;
    body["credentials"]["last_name"] = lastName;
    body["credentials"]["confirmation_number"] = confirmationNumber;
    body["device_id"] = OSTSessionManager::shared().vendorId();
    authenticate(std::move(body), OSTSessionManager::confirmationAuthorizationType, std::move(onSuccess),
                 std::move(onFailure));
}

// Shared end of both sign-in methods. The answer is checked in full first, then the user is
// stored, then the session is set up, then the sign-in handler runs, and the caller hears last.
void OSTWebService::authenticate(nlohmann::ordered_json body, const std::string& authorizationType,
                                 SessionSuccess onSuccess, LongFailure onFailure) {
    send(
        HTTPMethod::POST, "session", std::move(body),
        [this, authorizationType, onSuccess, onFailure](Json answer) {
            auto user = answerText(answerMember(answer, "user"));
            auto session = convertJSONDictionary<OSTSession>(answer);
            // Both go back to the service in request headers: anything but a token is refused before
            // it is stored.
            for (const auto& [name, value] :
                 {std::pair{"user", user},
                  std::pair{"session_id", session ? session->sessionId : std::nullopt}}) {
                // A missing value passes this test; only one that is present and not a token ends
                // the sign-in.
                if (value && !isHeaderToken(*value)) {
                    // Logs the length and not the value, which keeps session identifiers out of
                    // the log.
                    OST_LOG("Error: The sign-in answer's {} is not a token ({} bytes); no session is opened.",
                            name, value->size());
                    longFailure(onFailure)(
                        OSTAnswerStore::wrongShape(fmt::format("the {} is not a token", name)));
                    // Leaves before anything is stored, so an earlier user and session stay as
                    // they were.
                    return;
                }
            }
            auto& sessions = OSTSessionManager::shared();
            // Has to come before setupDataForSession(), which sets the "User" header from this
            // preference. An answer without a user removes the old one, so it is not sent for the
            // new guest.
            sessions.setupNodeMocksSessionDataWithUser(user);
            // An answer without a session identifier opens no session: there is nothing to authorize with.
            if (session && session->sessionId) {
                sessions.setupDataForSession(*session, authorizationType);
                OSTNotificationManager::shared().setNotificationTypesAfterLogin();
                // The handler is optional. It runs once the headers and keychain items have been
                // set up, so requests it makes can use the new session.
                if (signInHandler_) {
                    signInHandler_();
                }
            }
            // Also called when no session was opened, so the caller has to look at the session
            // before treating the guest as signed in.
            if (onSuccess) {
                onSuccess(session);
            }
        },
        longFailure(onFailure));
}

void OSTWebService::closeSessionOnSuccess(Success onSuccess, LongFailure onFailure) {
    // This only tells the service. The stored session and the request headers are not touched
    // here.
    send(HTTPMethod::DELETE, "session", std::nullopt, ignoringAnswer(onSuccess), longFailure(onFailure));
}

// --- Account and notifications

void OSTWebService::fetchVYAccountAndOnSuccess(AccountSuccess onSuccess, ShortFailure onFailure) {
    send(
        HTTPMethod::GET, "vy/summary", std::nullopt,
        [onSuccess](Json answer) {
            // An answer that does not map still reaches `onSuccess`, with none in place of the
            // account.
            auto account = convertJSONDictionary<OSTVYAccount>(answer);
            if (onSuccess) {
                onSuccess(account);
            }
        },
        shortFailure(onFailure));
}

void OSTWebService::updateNotificationPreferenceFor(const std::string& name, bool isOn, Success onSuccess,
                                                    LongFailure onFailure) {
    // The service gets the full set with one entry changed: switching one kind off while the other
    // two are on sends one false and two true.
    OrderedJson body = currentNotificationSettings();
    body[name] = isOn;
    // The body is copied and not moved, because the answer handler needs the same values
    // afterwards.
    send(
        HTTPMethod::PUT, "notifications/preferences", body,
        [body, onSuccess](Json) {
            // The phone's own preferences change only after the service has accepted the update,
            // so a failed request leaves them as they were.
            OSTNotificationManager::shared().setNotificationPreferencesFromDictionary(body);
            if (onSuccess) {
                onSuccess();
            }
        },
        longFailure(onFailure));
}

void OSTWebService::registerForNotificationsWithToken(const std::vector<uint8_t>& deviceToken) {
    OrderedJson body = OrderedJson::object();
    body["device_type"] = "iOS";
    body["device_token"] = deviceTokenText(deviceToken);
    // There is no caller to tell: success needs no action, and a failure is only logged. It does
    // not go through handleError(), so a missing connection is logged here too.
    send(
        HTTPMethod::POST, "notifications/registration", std::move(body), [](Json) {},
        [](const OSTServiceError& error) {
            debugLog(fmt::format("Error: Couldn't register for notifications. Details: {}", error));
        });
}

// --- Catalogue and item requests

void OSTWebService::fetchCategorizedItemsWithTesselCode(const std::string& tesselCode, Success onSuccess,
                                                        ShortFailure onFailure) {
    // Codes are escaped before they enter a path, since a slash inside one would otherwise begin a
    // new segment and address something else.
    send(
        HTTPMethod::GET, fmt::format("properties/{}/items", escapedPathSegment(tesselCode)), std::nullopt,
        [tesselCode, onSuccess, onFailure](Json answer) {
            // The store takes over both callbacks, so success is reported by the storing step and
            // not by the arrival of the answer.
            OSTAnswerStore::storeCatalogue(tesselCode, std::move(answer), onSuccess, shortFailure(onFailure));
        },
        shortFailure(onFailure));
}

void OSTWebService::requestItem(const OSTItem& item, int64_t quantity, const std::string& specialInstructions,
                                const std::string& reservationNameId, Success onSuccess,
                                LongFailure onFailure) {
    // Both codes are dereferenced below, one for the path and one for the body. If both are
    // missing, the message names the property code.
    if (!item.tesselCode || !item.code) {
        refuse(!item.tesselCode ? "the item's property code" : "the item's code", longFailure(onFailure));
        return;
    }
    OrderedJson body = OrderedJson::object();
    body["item_code"] = *item.code;
    body["order_quantity"] = quantity;
    body["comments"] = specialInstructions;
    // The item's code travels in the body, while the path names only the property and the stay.
    send(HTTPMethod::POST,
         fmt::format("properties/{}/stays/{}/items", escapedPathSegment(*item.tesselCode),
                     escapedPathSegment(reservationNameId)),
         std::move(body), ignoringAnswer(onSuccess), longFailure(onFailure));
}

void OSTWebService::getItemRequestsForTesselCode(const std::string& tesselCode,
                                                 const std::string& reservationNameId,
                                                 LongFailure onFailure) {
    // The in-progress flag is tested and set on the main queue, so two calls from different
    // threads cannot both find it clear.
    mainQueue().async([this, tesselCode, reservationNameId, onFailure] {
        startFetchingItemRequests(tesselCode, reservationNameId, onFailure);
    });
}

void OSTWebService::startFetchingItemRequests(const std::string& tesselCode,
                                              const std::string& reservationNameId, LongFailure onFailure) {
    // One flag covers all stays. A call made while another fetch is under way is dropped without
    // calling `onFailure`, even if it names a different stay.
    if (currentlyFetchingItemRequests_) {
        OST_LOG("Already fetching item requests.");
        return;
    }
    // Set before sending, so that the handlers, which clear it, cannot run ahead of it.
    currentlyFetchingItemRequests_ = true;
    send(
        HTTPMethod::GET,
        fmt::format("properties/{}/stays/{}/items", escapedPathSegment(tesselCode),
                    escapedPathSegment(reservationNameId)),
        std::nullopt,
        [this, tesselCode, reservationNameId, onFailure](Json answer) {
            // Cleared as soon as the answer is in and before storing, so a storage failure cannot
            // block later fetches. Success is announced by a notification, as this call has no
            // success callback.
            currentlyFetchingItemRequests_ = false;
            OSTAnswerStore::storeItemRequests(
                tesselCode, reservationNameId, answer,
                [] { NotificationCenter::shared().post(OST_ITEM_REQUESTS_PERSISTED_NOTIFICATION); },
                longFailure(onFailure));
        },
        [this, failure = longFailure(onFailure)](const OSTServiceError& error) {
            // Must be cleared on failure too, or later fetches would be dropped. Doing it before
            // the callback lets the caller try again from inside it.
            currentlyFetchingItemRequests_ = false;
            failure(error);
        });
}

// --- Rooms, check-in and check-out

void OSTWebService::fetchAvailableRoomsWithReservation(const OSTReservation& reservation, Success onSuccess,
                                                       ShortFailure onFailure) {
    // The path needs both values, so the request is refused when either is absent; the property
    // code is named first if both are.
    if (!reservation.tesselCode || !reservation.reservationNameId) {
        refuse(
            !reservation.tesselCode ? "the reservation's property code" : "the reservation's name identifier",
            shortFailure(onFailure));
        return;
    }
    send(
        HTTPMethod::GET,
        fmt::format("properties/{}/reservations/{}/rooms", escapedPathSegment(*reservation.tesselCode),
                    escapedPathSegment(*reservation.reservationNameId)),
        std::nullopt,
        [onSuccess, onFailure](Json answer) {
            // Nothing is passed on from here: the rooms go to the store, and the caller learns
            // only whether that worked.
            OSTAnswerStore::storeRooms(answer, onSuccess, shortFailure(onFailure));
        },
        shortFailure(onFailure));
}

void OSTWebService::checkInForTesselCode(const std::string& tesselCode, const std::string& reservationNameId,
                                         const std::optional<std::string>& roomNumber,
                                         ReservationSuccess onSuccess, LongFailure onFailure) {
    OrderedJson body = OrderedJson::object();
    // Without a room number the key is left out, and the body is an empty object, not null.
    if (roomNumber) {
        body["room_number"] = *roomNumber;
    }
    send(
        HTTPMethod::POST,
        fmt::format("properties/{}/reservations/{}/checkin", escapedPathSegment(tesselCode),
                    escapedPathSegment(reservationNameId)),
        std::move(body),
        [this, onSuccess](Json answer) {
            auto reservation = convertJSONDictionary<OSTReservation>(answer);
            // The handler gets the updated reservation before the caller does, and only if the
            // answer mapped to one.
            if (reservation && checkedInReservationHandler_) {
                checkedInReservationHandler_(*reservation);
            }
            // Called for an answer that did not map as well, with none, so the caller must not
            // assume a reservation.
            if (onSuccess) {
                onSuccess(reservation);
            }
        },
        longFailure(onFailure));
}

void OSTWebService::checkOutForTesselCode(const std::string& tesselCode, const std::string& reservationNameId,
                                          int64_t delayMinutes, JsonSuccess onSuccess,
                                          LongFailure onFailure) {
    OrderedJson body = OrderedJson::object();
    // The delay is sent as given; no range is checked here.
    body["delay_minutes"] = delayMinutes;
    send(
        HTTPMethod::PUT,
        fmt::format("properties/{}/reservations/{}/checkout", escapedPathSegment(tesselCode),
                    escapedPathSegment(reservationNameId)),
        std::move(body),
        [onSuccess](Json answer) {
            if (onSuccess) {
                // The caller gets the "status" member alone, not the whole answer.
                onSuccess(answerMember(answer, "status"));
            }
        },
        longFailure(onFailure));
}

// --- Beacons, valet, folio, luggage

void OSTWebService::notifyDetectionOfBeaconWithUUID(const std::string& uuid, const std::string& major,
                                                    const std::string& minor, Success onSuccess,
                                                    LongFailure onFailure) {
    // The major and minor values are text parameters and go out as JSON strings, not numbers.
    OrderedJson body = OrderedJson::object();
    body["UUID"] = uuid;
    body["major"] = major;
    body["minor"] = minor;
    // Has to stay ahead of send(), which moves the body away.
    OST_LOG("Notifying of beacon detection. Params: {}", ost_JSONText(body));
    send(HTTPMethod::POST, "ibeacons/detect", std::move(body), ignoringAnswer(onSuccess),
         longFailure(onFailure));
}

void OSTWebService::requestValetServiceWithTicketNumber(const std::string& ticketNumber,
                                                        const OSTReservation& reservation, Success onSuccess,
                                                        ShortFailure onFailure) {
    // The property code and the guest name are required. The room number is not, and is added
    // further down only when the reservation has one.
    if (!reservation.tesselCode || !reservation.guestName) {
        refuse(!reservation.tesselCode ? "the reservation's property code" : "the reservation's guest name",
               shortFailure(onFailure));
        return;
    }
    OrderedJson body = OrderedJson::object();
    body["valet_number"] = ticketNumber;
    body["guest_name"] = *reservation.guestName;
    if (reservation.roomNumber) {
        body["guest_room_num"] = *reservation.roomNumber;
    }
    send(HTTPMethod::POST,
         fmt::format("properties/{}/valet_requests", escapedPathSegment(*reservation.tesselCode)),
         std::move(body), ignoringAnswer(onSuccess), shortFailure(onFailure));
}

void OSTWebService::fetchRoomChargesForReservation(const OSTReservation& reservation, JsonSuccess onSuccess,
                                                   ShortFailure onFailure) {
    // The folio is addressed by the stay alone, so a missing property code does not matter here.
    if (!reservation.reservationNameId) {
        refuse("the reservation's name identifier", shortFailure(onFailure));
        return;
    }
    send(
        HTTPMethod::GET, fmt::format("stays/{}/folio", escapedPathSegment(*reservation.reservationNameId)),
        std::nullopt,
        [onSuccess, onFailure](Json answer) {
            // The folio is a list of days; anything else is a failed fetch, not an empty folio.
            if (!answer.is_array()) {
                shortFailure(onFailure)(OSTAnswerStore::wrongShape("the folio is not a list"));
                return;
            }
            // An empty list passes the check above and arrives as a folio without days.
            if (onSuccess) {
                onSuccess(std::move(answer));
            }
        },
        shortFailure(onFailure));
}

void OSTWebService::luggageAssitanceWithTesselCode(const std::string& tesselCode,
                                                   const std::string& guestName,
                                                   const std::string& roomNumber,
                                                   const std::string& instructions, Success onSuccess,
                                                   LongFailure onFailure) {
    // The room number is always sent here, whereas the taxi request may go without one.
    OrderedJson body = OrderedJson::object();
    body["guest_name"] = guestName;
    body["guest_room_num"] = roomNumber;
    body["instructions"] = instructions;
    send(HTTPMethod::POST, fmt::format("properties/{}/luggage_requests", escapedPathSegment(tesselCode)),
         std::move(body), ignoringAnswer(onSuccess), longFailure(onFailure));
}

void OSTWebService::requestTaxiWithTesselCode(const std::string& tesselCode, const std::string& guestName,
                                              const std::optional<std::string>& roomNumber,
                                              const std::string& pickupTime, Success onSuccess,
                                              LongFailure onFailure) {
    OrderedJson body = OrderedJson::object();
    body["guest_name"] = guestName;
    // With no room number the key is left out instead of being sent as null or empty text.
    if (roomNumber) {
        body["guest_room_num"] = *roomNumber;
    }
    // The pickup time goes out as the caller wrote it; its format is not checked here.
    body["pickup_time"] = pickupTime;
    send(HTTPMethod::POST, fmt::format("properties/{}/taxi_requests", escapedPathSegment(tesselCode)),
         std::move(body), ignoringAnswer(onSuccess), longFailure(onFailure));
}

}  // namespace ost
