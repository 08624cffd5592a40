#include "SampleStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "LocalCalendar.h"
#include "PasswordHasher.h"
#include "ServiceError.h"
#include "WireFormat.h"

namespace ost::sample {

namespace {

// Tested against the start of the item code in requestItem(), after the item lookup, so the hotel
// must list such an item for the 500 to appear; otherwise the answer is 422.
constexpr std::string_view kUnavailablePrefix = "UNAVAILABLE-";

}  // namespace

namespace {

// 10080 minutes. checkOut() applies it in both directions, which also keeps the sum of the current
// time and the delay far from overflowing.
constexpr int longestCheckoutDelayMinutes = 7 * 24 * 60;

std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    // The count includes both ends: for " Ada " the first kept index is 1 and the last is 3, so 3
    // - 1 + 1 = 3 characters are taken.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    // The size test has to come first, because this form of std::equal reads as many characters
    // from b as a has. tolower() is undefined for negative values, hence the casts. The comparison
    // goes byte by byte, so in the default C locale accented UTF-8 letters match only in the same
    // case.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

SampleStore::SampleStore(DemoData data, const ServiceClock& clock) : data_(std::move(data)), clock_(clock) {}

// Matches the login exactly against the account number or, ignoring case, against the user name.
// Guests without a password hash are passed over, and the first match ends the search. The id and
// hash are copied out because data_ may not be read once the lock is gone.
std::optional<GuestSession> SampleStore::signInWithVeyra(const std::string& login,
                                                         const std::string& password) const {
    std::optional<std::string> guestId;
    std::string storedHash;
    {
        std::lock_guard lock(mutex_);
        for (const auto& guest : data_.guests) {
            bool byNumber = guest.account && guest.account->value("vy_number", "") == login;
            bool byName = guest.userName && sameIgnoringCase(*guest.userName, login);
            if ((byNumber || byName) && guest.passwordHash) {
                guestId = guest.id;
                storedHash = *guest.passwordHash;
                break;
            }
        }
    }
    // The slow hash runs outside the lock so that sign-ins do not hold up everyone else.
    if (!guestId) {
        // An unknown login still goes to the hasher and then gets the same empty answer as a wrong
        // password, so the result does not tell the two apart.
        PasswordHasher::verifyAgainstNothing(password);
        return std::nullopt;
    }
    if (!PasswordHasher::verify(password, storedHash)) {
        return std::nullopt;
    }
    // No stay is named here, while a session from signInWithConfirmation() carries the nameId of
    // the stay it was opened with.
    return GuestSession{*guestId, "veyra", std::nullopt};
}

// All three inputs are trimmed; the number must then match exactly, the names ignoring case. A
// stay whose number fits but whose guest does not is passed over rather than ending the search, so
// stays that share a number are each tried.
std::optional<GuestSession> SampleStore::signInWithConfirmation(const std::string& firstName,
                                                                const std::string& lastName,
                                                                const std::string& confirmationNumber) const {
    std::lock_guard lock(mutex_);
    for (const auto& stay : data_.stays) {
        if (stay.confirmationNumber != trimmed(confirmationNumber)) {
            continue;
        }
        const auto* guest = data_.guest(stay.guestId);
        if (guest && sameIgnoringCase(guest->firstName, trimmed(firstName)) &&
            sameIgnoringCase(guest->lastName, trimmed(lastName))) {
            return GuestSession{guest->id, "confirmation", stay.nameId};
        }
    }
    return std::nullopt;
}

std::vector<std::string> SampleStore::guestsNamedByLogin(const std::string& login) const {
    std::lock_guard lock(mutex_);
    auto given = trimmed(login);
    std::vector<std::string> named;
    for (const auto& guest : data_.guests) {
        bool byNumber = guest.account && guest.account->value("vy_number", "") == given;
        bool byName = guest.userName && sameIgnoringCase(*guest.userName, given);
        if (byNumber || byName) {
            named.push_back(guest.id);
        }
    }
    return named;
}

std::vector<std::string> SampleStore::guestsNamed(const std::string& firstName,
                                                  const std::string& lastName) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> named;
    for (const auto& guest : data_.guests) {
        if (sameIgnoringCase(guest.firstName, trimmed(firstName)) &&
            sameIgnoringCase(guest.lastName, trimmed(lastName))) {
            named.push_back(guest.id);
        }
    }
    return named;
}

nlohmann::json SampleStore::reservations(const GuestSession& session) const {
    std::lock_guard lock(mutex_);
    auto now = clock_.now();
    // These pointers lead into data_.stays and hold good only while the lock is kept, so the JSON
    // is built before returning.
    std::vector<const DemoData::Stay*> visible;
    for (const auto& stay : data_.stays) {
        if (session.covers(stay.guestId, stay.nameId)) {
            visible.push_back(&stay);
        }
    }
    // Stays arriving on the same day keep the order they have in the data.
    std::stable_sort(visible.begin(), visible.end(),
                     [](const auto* a, const auto* b) { return a->arrivalDay < b->arrivalDay; });
    nlohmann::json list = nlohmann::json::array();
    for (const auto* stay : visible) {
        list.push_back(WireFormat::reservation(*stay, now));
    }
    return list;
}

nlohmann::json SampleStore::properties(const std::vector<std::string>& codes) const {
    std::lock_guard lock(mutex_);
    nlohmann::json list = nlohmann::json::array();
    std::vector<std::string> seen;
    for (const auto& code : codes) {
        const auto* hotel = data_.hotel(code);
        // Unknown codes are dropped without an error and repeated ones are listed once, in the
        // order first asked for: A, X, A, B with X unknown gives A, B.
        if (hotel && std::find(seen.begin(), seen.end(), code) == seen.end()) {
            seen.push_back(code);
            list.push_back(WireFormat::property(*hotel));
        }
    }
    return list;
}

nlohmann::json SampleStore::account(const GuestSession& session) const {
    std::lock_guard lock(mutex_);
    const auto* guest = data_.guest(session.guestId);
    // The session type counts as well as the guest: someone signed in by confirmation number gets
    // the 404 even if that guest has an account.
    if (session.authorizationType != "veyra" || !guest || !guest->account) {
        throw ServiceError(404, "This session has no Veyra account.");
    }
    return *guest->account;
}

namespace {

// The one list of names behind both the defaults and the validation; a name added here becomes
// required in every update.
const std::vector<std::string>& notificationPreferenceNames() {
    static const std::vector<std::string> names{"welcome", "checkInCheckOut", "serviceRequests"};
    return names;
}

nlohmann::json allNotificationsOn() {
    nlohmann::json preferences = nlohmann::json::object();
    for (const auto& name : notificationPreferenceNames()) {
        preferences[name] = true;
    }
    return preferences;
}

}  // namespace

nlohmann::json SampleStore::notificationPreferences(const GuestSession& session) const {
    std::lock_guard lock(mutex_);
    auto stored = notificationPreferences_.find(session.guestId);
    // Preferences are kept per guest, not per session, so all sessions of a guest share them. The
    // defaults are made up on the fly and not stored.
    return stored == notificationPreferences_.end() ? allNotificationsOn() : stored->second;
}

// Replaces the whole set: the body must hold every known name with a boolean, so {"welcome": true}
// alone gives 400, and an unknown name gives 422 before that. These checks need only the body and
// a constant list, so they run before the lock is taken.
nlohmann::json SampleStore::setNotificationPreferences(const GuestSession& session,
                                                       const nlohmann::json& body) {
    const auto& names = notificationPreferenceNames();
    for (const auto& [name, value] : body.items()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            throw ServiceError(422, fmt::format("Unknown notification preference \"{}\".", name));
        }
    }
    nlohmann::json preferences = nlohmann::json::object();
    for (const auto& name : names) {
        if (!body.contains(name) || !body[name].is_boolean()) {
            throw ServiceError(400, fmt::format("\"{}\" must be true or false.", name));
        }
        preferences[name] = body[name];
    }
    std::lock_guard lock(mutex_);
    // Looked up under the same lock as the write. The body has been checked by now, so a malformed
    // one gets its 400 or 422 even for a guest whose preferences are locked.
    const auto* guest = data_.guest(session.guestId);
    if (guest != nullptr && guest->notificationPreferencesLocked) {
        throw ServiceError(403, "This guest's notification preferences are managed by the hotel.");
    }
    notificationPreferences_[session.guestId] = preferences;
    return preferences;
}

nlohmann::json SampleStore::catalogue(const std::string& code) const {
    std::lock_guard lock(mutex_);
    const auto* hotel = data_.hotel(code);
    if (!hotel) {
        throw ServiceError(404, fmt::format("No hotel {}.", code));
    }
    return {{"categories", hotel->categories}, {"items", hotel->items}};
}

// The returned reference points into data_.stays, so callers must hold mutex_ for as long as they
// use it. A missing stay gives 404, another guest's stay 403.
const DemoData::Stay& SampleStore::stayFor(const GuestSession& session, const std::string& nameId) const {
    auto found = std::find_if(data_.stays.begin(), data_.stays.end(),
                              [&](const auto& stay) { return stay.nameId == nameId; });
    if (found == data_.stays.end()) {
        throw ServiceError(404, fmt::format("No reservation {}.", nameId));
    }
    if (!session.covers(found->guestId, found->nameId)) {
        throw ServiceError(403, "This reservation does not belong to the signed-in guest.");
    }
    return *found;
}

const DemoData::Stay& SampleStore::stayAt(const GuestSession& session, const std::string& code,
                                          const std::string& nameId) const {
    // Ownership is settled before the hotel code is compared, so a stay of another guest gives 403
    // whatever the code.
    const auto& stay = stayFor(session, nameId);
    if (stay.tesselCode != code) {
        throw ServiceError(404, fmt::format("Reservation {} is not at hotel {}.", nameId, code));
    }
    return stay;
}

DemoData::Stay& SampleStore::stayAt(const GuestSession& session, const std::string& code,
                                    const std::string& nameId) {
    // as_const picks the const overload; without it this function would call itself for ever.
    // Casting const away is allowed because this overload runs only on a non-const store, whose
    // stays are not const either.
    return const_cast<DemoData::Stay&>(std::as_const(*this).stayAt(session, code, nameId));
}

// A room counts as held as soon as another stay at the same hotel has it assigned, even before
// that stay checks in, and until checkedOutBy() says it has left. The stay itself is recognised by
// address, so pass the element of data_.stays and not a copy.
bool SampleStore::heldByAnotherStay(const DemoData::Stay& stay, const std::string& roomNumber) const {
    auto now = clock_.now();
    return std::any_of(data_.stays.begin(), data_.stays.end(), [&](const auto& other) {
        return &other != &stay && other.tesselCode == stay.tesselCode && other.roomNumber == roomNumber &&
               !other.checkedOutBy(now);
    });
}

nlohmann::json SampleStore::availableRooms(const GuestSession& session, const std::string& code,
                                           const std::string& nameId) const {
    std::lock_guard lock(mutex_);
    const auto& stay = stayAt(session, code, nameId);
    const auto* hotel = data_.hotel(code);
    nlohmann::json list = nlohmann::json::array();
    // The stay's own room comes first; a stay that must not move is offered nothing else.
    if (stay.roomNumber) {
        if (const auto* own = hotel->room(*stay.roomNumber)) {
            list.push_back(own->wire);
        }
        // The flag matters only once a room is assigned; without one the stay is offered the free
        // rooms below.
        if (stay.doNotMove) {
            return list;
        }
    }
    for (const auto& room : hotel->rooms) {
        // The own room is skipped because it is already in the list. With no room assigned, the
        // comparison with an empty optional is true for every room, so only heldByAnotherStay()
        // decides.
        if (room.number != stay.roomNumber && !heldByAnotherStay(stay, room.number)) {
            list.push_back(room.wire);
        }
    }
    return list;
}

// Settles on a room in this order: the one asked for, the one already assigned, the first one free
// in the hotel's order. The lock covers both the search and the write, so two guests checking in
// at once cannot both be given the same free room.
nlohmann::json SampleStore::checkIn(const GuestSession& session, const std::string& code,
                                    const std::string& nameId, const std::optional<std::string>& roomNumber) {
    std::lock_guard lock(mutex_);
    auto& stay = stayAt(session, code, nameId);
    if (stay.status != "DUE_IN" || stay.checkedIn) {
        throw ServiceError(409, "This reservation cannot be checked in now.");
    }
    const auto* hotel = data_.hotel(code);
    std::optional<std::string> chosen = roomNumber;
    if (chosen) {
        if (!hotel->room(*chosen)) {
            throw ServiceError(422, fmt::format("The hotel has no room {}.", *chosen));
        }
        // Asking for the room the stay already has is accepted; only a different one is refused.
        if (stay.doNotMove && stay.roomNumber && *stay.roomNumber != *chosen) {
            throw ServiceError(409, fmt::format("This reservation keeps room {}.", *stay.roomNumber));
        }
        if (heldByAnotherStay(stay, *chosen)) {
            throw ServiceError(409, fmt::format("Room {} is not available.", *chosen));
        }
    } else if (stay.roomNumber) {
        chosen = stay.roomNumber;
    } else {
        for (const auto& room : hotel->rooms) {
            if (!heldByAnotherStay(stay, room.number)) {
                chosen = room.number;
                break;
            }
        }
        if (!chosen) {
            throw ServiceError(409, "No room is ready for this reservation yet.");
        }
    }
    // Nothing above has changed the stay, so the three fields change together or not at all.
    stay.roomNumber = chosen;
    stay.checkedIn = true;
    stay.status = "IN_HOUSE";
    return WireFormat::reservation(stay, clock_.now());
}

nlohmann::json SampleStore::checkOut(const GuestSession& session, const std::string& code,
                                     const std::string& nameId, int delayMinutes) {
    std::lock_guard lock(mutex_);
    auto& stay = stayAt(session, code, nameId);
    auto now = clock_.now();
    if (!stay.inHouseAt(now)) {
        throw ServiceError(409, stay.checkoutAt ? "This reservation is already checked out."
                                                : "This reservation is not checked in.");
    }
    if (stay.checkoutAt) {
        throw ServiceError(409, fmt::format("This reservation already checks out at {}.",
                                            LocalCalendar::momentText(*stay.checkoutAt)));
    }
    if (stay.status != "DUE_OUT") {
        throw ServiceError(409, "This reservation is not due out today.");
    }
    if (delayMinutes < -longestCheckoutDelayMinutes || delayMinutes > longestCheckoutDelayMinutes) {
        throw ServiceError(422, "\"delay_minutes\" is out of range.");
    }
    // A chosen time that passed while the guest was deciding means now. A later one was chosen on
    // the minute and sent as whole minutes from the app's clock: the nearest minute is the one meant.
    DemoData::TimePoint checkoutAt = now;
    if (delayMinutes > 0) {
        checkoutAt = std::chrono::round<std::chrono::minutes>(now + std::chrono::minutes(delayMinutes));
    }
    stay.checkoutAt = checkoutAt;
    stay.checkoutDelayMinutes = delayMinutes;
    return {{"status", delayMinutes > 0 ? "CHECKOUT_SCHEDULED" : "CHECKED_OUT"},
            {"delay_minutes", delayMinutes},
            {"checkout_time", LocalCalendar::momentText(checkoutAt)}};
}

nlohmann::json SampleStore::folio(const GuestSession& session, const std::string& nameId) const {
    std::lock_guard lock(mutex_);
    // The result is built before the lock is released, so the caller gets its own copy.
    return stayFor(session, nameId).folio;
}

nlohmann::json SampleStore::requestItem(const GuestSession& session, const std::string& code,
                                        const std::string& nameId, const std::string& itemCode, int quantity,
                                        const std::string& comments) {
    std::lock_guard lock(mutex_);
    auto& stay = stayAt(session, code, nameId);
    const auto* hotel = data_.hotel(code);
    auto now = clock_.now();
    if (!hotel->offers("item_request_enabled")) {
        throw ServiceError(409, "This hotel does not take item requests.");
    }
    if (!stay.inHouseAt(now)) {
        throw ServiceError(403, "Sorry, you aren't able to order items until you have a room");
    }
    const auto* item = hotel->item(itemCode);
    if (!item) {
        throw ServiceError(422, fmt::format("The hotel has no item {}.", itemCode));
    }
    // The demo's stand-in for a desk whose ordering system is down.
    if (itemCode.starts_with(kUnavailablePrefix)) {
        throw ServiceError(500, "The desk that handles this item is not answering.");
    }
    // A missing max_order counts as 1, and so does zero or a negative one, so at least one piece
    // can be ordered.
    int maxOrder = std::max(item->value("max_order", 1), 1);
    if (quantity < 1 || quantity > maxOrder) {
        throw ServiceError(422, fmt::format("\"order_quantity\" must lie between 1 and {}.", maxOrder));
    }
    // The last entry of requestStatuses is taken as the final state, so that list must not be
    // empty.
    const std::string& delivered = data_.requestStatuses.back().status;
    // Counts the requests that have not reached the final status. Status follows from waiting time
    // alone, so places free themselves as the clock moves on.
    auto open = std::count_if(stay.itemRequests.begin(), stay.itemRequests.end(), [&](const auto& placed) {
        auto waited = std::chrono::duration_cast<std::chrono::seconds>(now - placed.placedAt);
        return data_.requestStatusAfter(waited) != delivered;
    });
    if (comments.size() > longestItemComments) {
        throw ServiceError(422,
                           fmt::format("\"comments\" must be at most {} characters.", longestItemComments));
    }
    if (open >= openItemRequestsPerStay) {
        throw ServiceError(409, "This stay has too many requests waiting; order again once some have come.");
    }
    stay.itemRequests.push_back({itemCode, quantity, comments, now});
    // The number is the list size after the insertion, so the third request gets 3. itemRequests()
    // counts from 1 in the same order, and the two agree as long as entries are only appended.
    return WireFormat::itemRequest(stay.itemRequests.back(), static_cast<int>(stay.itemRequests.size()),
                                   data_.requestStatusAfter(std::chrono::seconds(0)));
}

nlohmann::json SampleStore::itemRequests(const GuestSession& session, const std::string& code,
                                         const std::string& nameId) const {
    std::lock_guard lock(mutex_);
    const auto& stay = stayAt(session, code, nameId);
    auto now = clock_.now();
    nlohmann::json list = nlohmann::json::array();
    int order = 0;
    for (const auto& request : stay.itemRequests) {
        auto waited = std::chrono::duration_cast<std::chrono::seconds>(now - request.placedAt);
        // The status is worked out from the waiting time at each reading and is not stored with
        // the request.
        list.push_back(WireFormat::itemRequest(request, ++order, data_.requestStatusAfter(waited)));
    }
    return list;
}

nlohmann::json SampleStore::hotelServiceFor(const GuestSession& session, const std::string& code,
                                            const std::string& feature) const {
    std::lock_guard lock(mutex_);
    const auto* hotel = data_.hotel(code);
    if (!hotel) {
        throw ServiceError(404, fmt::format("No hotel {}.", code));
    }
    // A covered stay of any status will do here, past or future, unlike in requireStayForTaxi().
    bool hasStay = std::any_of(data_.stays.begin(), data_.stays.end(), [&](const auto& stay) {
        return stay.tesselCode == code && session.covers(stay.guestId, stay.nameId);
    });
    if (!hasStay) {
        throw ServiceError(403, "The signed-in guest has no reservation at this hotel.");
    }
    if (!hotel->offers(feature)) {
        throw ServiceError(409, "This hotel does not offer this service.");
    }
    return hotel->property;
}

void SampleStore::requireStayForTaxi(const GuestSession& session, const std::string& code) const {
    std::lock_guard lock(mutex_);
    if (!data_.hotel(code)) {
        throw ServiceError(404, fmt::format("No hotel {}.", code));
    }
    // Goes by the stored status and not by the clock. checkOut() leaves "DUE_OUT" in place, so a
    // guest who has just checked out still passes.
    bool atTheHotel = std::any_of(data_.stays.begin(), data_.stays.end(), [&](const auto& stay) {
        return stay.tesselCode == code && session.covers(stay.guestId, stay.nameId) &&
               (stay.status == "IN_HOUSE" || stay.status == "DUE_OUT");
    });
    if (!atTheHotel) {
        throw ServiceError(403, "The signed-in guest has no stay in house or due out at this hotel.");
    }
}

void SampleStore::bookTaxi(const GuestSession& session, const std::string& code,
                           DemoData::TimePoint pickupAt) {
    std::lock_guard lock(mutex_);
    auto now = clock_.now();
    DemoData::Stay* chosen = nullptr;
    auto rank = [now](const DemoData::Stay& stay) {
        if (stay.checkoutAt && !stay.checkedOutBy(now)) {
            return 3;
        }
        return stay.status == "DUE_OUT" ? 2 : stay.status == "IN_HOUSE" ? 1 : 0;
    };
    for (auto& stay : data_.stays) {
        if (stay.tesselCode == code && session.covers(stay.guestId, stay.nameId) && rank(stay) > 0 &&
            (chosen == nullptr || rank(stay) > rank(*chosen))) {
            chosen = &stay;
        }
    }
    if (chosen != nullptr) {
        chosen->taxiPickupAt = pickupAt;
    }
}

const DemoData::Stay* SampleStore::stayForService(const GuestSession& session, const std::string& code,
                                                  const std::optional<std::string>& room) const {
    // A stay checked out a moment ago still counts: the luggage and the taxi come as the guest leaves.
    const DemoData::Stay* chosen = nullptr;
    for (const auto& stay : data_.stays) {
        if (stay.tesselCode != code || !session.covers(stay.guestId, stay.nameId)) {
            continue;
        }
        if (room) {
            if (stay.roomNumber == room) {
                return &stay;
            }
        } else if (stay.checkedIn && stay.roomNumber) {
            return &stay;
        } else if (!chosen) {
            chosen = &stay;
        }
    }
    return room ? nullptr : chosen;
}

SampleStore::StayContact SampleStore::contactFor(const GuestSession& session, const std::string& code,
                                                 const ClaimedContact& claimed, RoomNeed need) const {
    std::lock_guard lock(mutex_);
    auto room = claimed.roomNumber && !trimmed(*claimed.roomNumber).empty()
                    ? std::optional(trimmed(*claimed.roomNumber))
                    : std::nullopt;
    const auto* stay = stayForService(session, code, room);
    if (!stay) {
        throw ServiceError(
            403, room ? fmt::format("Room {} is not the signed-in guest's room at this hotel.", *room)
                      : std::string("The signed-in guest has no stay at this hotel."));
    }
    if (claimed.guestName && !sameIgnoringCase(trimmed(*claimed.guestName), stay->guestName)) {
        throw ServiceError(403, "The guest name given is not the signed-in guest's.");
    }
    if (need == RoomNeed::required && (!stay->roomNumber || !stay->checkedIn)) {
        throw ServiceError(403, "The signed-in guest has no room at this hotel yet.");
    }
    return {stay->guestName, stay->roomNumber};
}

// Aims for the pickup to fall responseMinutes before an arranged check-out, and otherwise that
// long from now. Having no matching stay is not an error. With check-out at 12:00 and 20 minutes,
// a call at 11:00 gives 11:40; at 11:45 that moment has passed, so the answer is 12:05.
DemoData::TimePoint SampleStore::luggagePickupTime(const GuestSession& session, const std::string& code,
                                                   const std::optional<std::string>& roomNumber,
                                                   int responseMinutes) const {
    std::lock_guard lock(mutex_);
    auto now = clock_.now();
    auto response = std::chrono::minutes(std::max(responseMinutes, 0));
    // Without a room number the first covered stay in house at this hotel is used; with one, the
    // room has to match too.
    auto stay = std::find_if(data_.stays.begin(), data_.stays.end(), [&](const auto& candidate) {
        return candidate.tesselCode == code && session.covers(candidate.guestId, candidate.nameId) &&
               candidate.inHouseAt(now) && (!roomNumber || candidate.roomNumber == roomNumber);
    });
    if (stay != data_.stays.end() && stay->checkoutAt && *stay->checkoutAt - response > now) {
        return *stay->checkoutAt - response;
    }
    return now + response;
}

}  // namespace ost::sample
