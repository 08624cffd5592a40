/*
 * Turns a JSON document into a DemoData, stopping at the first fault with an exception instead of
 * returning part of the data. The small readers at the top fetch one key each and use their where
 * text to name the failing entry. On them rest readHotel, readGuest and readStay, which build one
 * record from one entry, and readRides, which fills the ride fields. fromJson runs these in an
 * order that matters: hotels and guests must be in the data before the reservations, because
 * readStay looks both up there. fromFile adds opening and parsing before it hands over to
 * fromJson.
 */
#include "DemoDataLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <span>
#include <stdexcept>

#include "GeneratedCatalogue.h"
#include "LocalCalendar.h"
#include "WireKeys.h"

namespace ost::sample {

namespace {

// Marked noreturn because callers carry on after a failed check as if it had passed, for instance
// by dereferencing an iterator they have just compared with end. The place comes first in the
// message, as in "hotels[2]: must be an object".
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(fmt::format("{}: {}", where, what));
}

// Refuses a key outside the allowed set, so a misspelt optional key stops the load instead of
// being taken as absent and given its default. Missing keys are not noticed here; member() sees to
// those. It also establishes that the value is an object, which the readers below rely on when
// they look up keys, so it has to run before them.
void checkKeys(const nlohmann::json& object, std::span<const std::string_view> allowed,
               const std::string& where) {
    if (!object.is_object()) {
        fail(where, "must be an object");
    }
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            fail(where, fmt::format("unknown key \"{}\"", key));
        }
    }
}

// Takes the allowed keys as a braced list at the call. The span only views that list's array,
// which lives until the call ends, so the span must not be kept.
void checkKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
               const std::string& where) {
    checkKeys(object, std::span<const std::string_view>(allowed.begin(), allowed.size()), where);
}

// Returns a reference into the given object, so the result is valid no longer than that object. A
// key holding null counts as found here; it is the type checks of the callers that turn null away.
const nlohmann::json& member(const nlohmann::json& object, const char* key, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) {
        fail(where, fmt::format("\"{}\" is missing", key));
    }
    return *found;
}

std::string text(const nlohmann::json& object, const char* key, const std::string& where) {
    const auto& value = member(object, key, where);
    if (!value.is_string()) {
        fail(where, fmt::format("\"{}\" must be text", key));
    }
    return value.get<std::string>();
}

// Missing and null both give no value, while a value of another type still fails in text(). The
// contains test has to come first, because indexing a const nlohmann::json object by an absent key
// is undefined.
std::optional<std::string> optionalText(const nlohmann::json& object, const char* key,
                                        const std::string& where) {
    if (!object.contains(key) || object[key].is_null()) {
        return std::nullopt;
    }
    return text(object, key, where);
}

// The fallback stands in for an absent key alone. Null, text and even 2.0 are refused, since the
// parser stores a number with a decimal point as floating point.
int integer(const nlohmann::json& object, const char* key, const std::string& where, int fallback) {
    if (!object.contains(key)) {
        return fallback;
    }
    if (!object[key].is_number_integer()) {
        fail(where, fmt::format("\"{}\" must be a whole number", key));
    }
    return object[key].get<int>();
}

// Accepts whole numbers as well as fractions, so an amount written 12 is read as 12.0. There is no
// fallback: a missing key fails in member().
double number(const nlohmann::json& object, const char* key, const std::string& where) {
    const auto& value = member(object, key, where);
    if (!value.is_number()) {
        fail(where, fmt::format("\"{}\" must be a number", key));
    }
    return value.get<double>();
}

bool flag(const nlohmann::json& object, const char* key, const std::string& where) {
    if (!object.contains(key)) {
        return false;
    }
    if (!object[key].is_boolean()) {
        fail(where, fmt::format("\"{}\" must be true or false", key));
    }
    return object[key].get<bool>();
}

// The empty list is static because the result is a reference that callers loop over or hold on to;
// a local array would leave it dangling. A missing key therefore reads as an empty list, while
// null or a single value fails.
const nlohmann::json& list(const nlohmann::json& object, const char* key, const std::string& where) {
    static const nlohmann::json empty = nlohmann::json::array();
    if (!object.contains(key)) {
        return empty;
    }
    if (!object[key].is_array()) {
        fail(where, fmt::format("\"{}\" must be a list", key));
    }
    return object[key];
}

// Checks one hotel entry and keeps most of it as JSON in the shape of the data file. Parts are
// read in order of dependence: attribute ids before the rooms that name them, and items before the
// categories that list them.
DemoData::Hotel readHotel(const nlohmann::json& entry, std::size_t index) {
    std::string where = fmt::format("hotels[{}]", index);
    checkKeys(entry,
              {"property", "property_image_url", "room_attributes", "points_of_interest", "rooms",
               "catalogue", "generated_catalogue"},
              where);
    DemoData::Hotel hotel;
    hotel.property = member(entry, "property", where);
    checkKeys(hotel.property, WireKeys::property, where + ".property");
    // Read while where still holds the position, so a hotel without a code is reported as
    // hotels[0].property. From the next line on, messages name the hotel by its code.
    hotel.code = text(hotel.property, "tessel_code", where + ".property");
    where = fmt::format("hotel {}", hotel.code);
    if (hotel.property.contains("qln")) {
        const auto& qln = hotel.property["qln"];
        checkKeys(qln, {"features"}, where + " qln");
        checkKeys(member(qln, "features", where + " qln"), WireKeys::features, where + " features");
        // The names have been checked above; this loop checks the values, so a feature given as
        // "yes" or null stops the load. Features left out are accepted.
        for (const auto& [name, value] : qln["features"].items()) {
            if (!value.is_boolean()) {
                fail(where, fmt::format("feature \"{}\" must be true or false", name));
            }
        }
    }
    hotel.imageUrl = optionalText(entry, "property_image_url", where).value_or("");

    // Gathers the ids this hotel declares, so that its rooms are checked against them and not
    // against another hotel's attributes. A repeated id folds into one entry.
    std::set<std::string> attributeIds;
    hotel.roomAttributes = list(entry, "room_attributes", where);
    for (const auto& attribute : hotel.roomAttributes) {
        checkKeys(attribute, WireKeys::roomAttribute, where + " room attribute");
        attributeIds.insert(text(attribute, "id", where + " room attribute"));
    }
    hotel.pointsOfInterest = list(entry, "points_of_interest", where);
    for (const auto& place : hotel.pointsOfInterest) {
        checkKeys(place, WireKeys::pointOfInterest, where + " point of interest");
    }
    for (const auto& room : list(entry, "rooms", where)) {
        checkKeys(room, WireKeys::room, where + " room");
        std::string number = text(room, "room_number", where + " room");
        for (const auto& id : list(room, "room_attribute_ids", where + " room " + number)) {
            // The type test comes first, since get would otherwise throw a JSON type error that
            // does not name the room. dump() prints the value whatever its type, so a stray 7 is
            // reported as 7.
            if (!id.is_string() || !attributeIds.count(id.get<std::string>())) {
                fail(where + " room " + number, fmt::format("unknown room attribute {}", id.dump()));
            }
        }
        hotel.rooms.push_back({number, room});
    }

    hotel.categories = nlohmann::json::array();
    hotel.items = nlohmann::json::array();
    if (entry.contains("catalogue")) {
        const auto& catalogue = entry["catalogue"];
        checkKeys(catalogue, {"categories", "items"}, where + " catalogue");
        // Items are stored before the categories are read, because hotel.item() is asked below for
        // each code in item_codes. The other way round, valid codes would be refused as unknown.
        hotel.items = list(catalogue, "items", where + " catalogue");
        for (const auto& item : hotel.items) {
            checkKeys(item, WireKeys::item, where + " item");
            // Called for its check alone: an item without a text code stops the load here.
            text(item, "code", where + " item");
        }
        hotel.categories = list(catalogue, "categories", where + " catalogue");
        for (const auto& category : hotel.categories) {
            checkKeys(category, WireKeys::category, where + " category");
            for (const auto& code : list(category, "item_codes", where + " category")) {
                if (!code.is_string() || !hotel.item(code.get<std::string>())) {
                    fail(where + " category", fmt::format("unknown item {}", code.dump()));
                }
            }
        }
    }
    if (entry.contains("generated_catalogue")) {
        const auto& size = entry["generated_catalogue"];
        checkKeys(size, {"items", "categories"}, where + " generated catalogue");
        // Generated display orders count on from the number of categories read above: with 3 in
        // the data file the first generated one gets 4, with none it gets 1. If either size is
        // missing or 0, make() returns empty lists and the hotel stays as it was.
        auto generated = GeneratedCatalogue::make(static_cast<int>(integer(size, "items", where, 0)),
                                                  static_cast<int>(integer(size, "categories", where, 0)),
                                                  static_cast<int>(hotel.categories.size()) + 1);
        // Appending keeps the data file's own categories and items in front. It happens before the
        // hotel is returned, so a reservation read later can also request a generated item such as
        // GEN-0001.
        for (auto& category : generated.categories) {
            hotel.categories.push_back(std::move(category));
        }
        for (auto& item : generated.items) {
            hotel.items.push_back(std::move(item));
        }
    }
    return hotel;
}

// Builds one guest. The time now serves the account's update date and nothing else here, so a
// guest without an account is the same whatever the time.
DemoData::Guest readGuest(const nlohmann::json& entry, std::size_t index, DemoData::TimePoint now) {
    std::string where = fmt::format("guests[{}]", index);
    checkKeys(entry,
              {"id", "first_name", "last_name", "user_name", "password_hash", "veyra",
               "notification_preferences_locked"},
              where);
    DemoData::Guest guest;
    guest.id = text(entry, "id", where);
    guest.firstName = text(entry, "first_name", where);
    guest.lastName = text(entry, "last_name", where);
    guest.userName = optionalText(entry, "user_name", where);
    guest.passwordHash = optionalText(entry, "password_hash", where);
    guest.notificationPreferencesLocked = flag(entry, "notification_preferences_locked", where);
    if (entry.contains("veyra")) {
        const auto& veyra = entry["veyra"];
        where = "guest " + guest.id + " veyra";
        checkKeys(veyra,
                  {"vy_number", "name", "tier", "total_points", "num_stays_ytd", "num_nights_ytd",
                   "last_updated_day"},
                  where);
        // A hash given as null counts as missing, because optionalText() treats the two alike. The
        // reverse is allowed: a guest may have a password hash and no account.
        if (!guest.passwordHash) {
            fail(where, "a Veyra member needs a \"password_hash\"");
        }
        // The account goes on as JSON, so a copy is edited: the relative last_updated_day is taken
        // out and last_updated_date put in, counted from now. The offset is read from veyra
        // because it is already gone from the copy; left out, it is 0, the day of now itself.
        nlohmann::json account = veyra;
        account.erase("last_updated_day");
        text(account, "vy_number", where);
        account["last_updated_date"] =
            LocalCalendar::dayText(now, integer(veyra, "last_updated_day", where, 0));
        guest.account = account;
    }
    return guest;
}

// Builds one stay and resolves its references against data, which must already hold the hotels and
// guests. The pointers it looks up there are used only within this call. Arrival and departure are
// also kept as day numbers, because the status and the eligible times are worked out from those
// and not from the date texts.
DemoData::Stay readStay(const nlohmann::json& entry, std::size_t index, const DemoData& data,
                        DemoData::TimePoint now) {
    std::string where = fmt::format("reservations[{}]", index);
    checkKeys(entry,
              {"guest",
               "tessel_code",
               "reservation_id",
               "reservation_name_id",
               "confirmation_number",
               "guest_name",
               "arrival_day",
               "nights",
               "num_guests",
               "num_rooms",
               "cancellation_policy",
               "room_preferences",
               "status",
               "checked_in",
               "room_number",
               "is_multipage",
               "do_not_move",
               "checkin_eligible_time",
               "checkout_eligible_time",
               "folio",
               "item_requests"},
              where);
    DemoData::Stay stay;
    stay.nameId = text(entry, "reservation_name_id", where);
    where = "reservation " + stay.nameId;
    stay.guestId = text(entry, "guest", where);
    const auto* guest = data.guest(stay.guestId);
    if (!guest) {
        fail(where, "unknown guest " + stay.guestId);
    }
    stay.tesselCode = text(entry, "tessel_code", where);
    const auto* hotel = data.hotel(stay.tesselCode);
    if (!hotel) {
        fail(where, "unknown hotel " + stay.tesselCode);
    }
    stay.reservationId = text(entry, "reservation_id", where);
    stay.confirmationNumber = text(entry, "confirmation_number", where);
    // A stay without its own guest name takes the first and last name of the guest found above, so
    // that lookup has to succeed before this point.
    stay.guestName =
        optionalText(entry, "guest_name", where).value_or(guest->firstName + " " + guest->lastName);
    int arrival = integer(entry, "arrival_day", where, 0);
    stay.nights = integer(entry, "nights", where, 1);
    if (stay.nights < 1) {
        fail(where, "\"nights\" must be at least 1");
    }
    // An arrival of -1 with 3 nights gives a departure of 2, two days after now. With at least one
    // night, the departure falls after the arrival.
    int departure = arrival + stay.nights;
    stay.arrivalDay = LocalCalendar::dayText(now, arrival);
    stay.departureDay = LocalCalendar::dayText(now, departure);
    stay.guests = integer(entry, "num_guests", where, 1);
    stay.rooms = integer(entry, "num_rooms", where, 1);
    stay.cancellationPolicy = optionalText(entry, "cancellation_policy", where).value_or("");
    stay.roomPreferences = optionalText(entry, "room_preferences", where).value_or("");
    stay.propertyImageUrl = hotel->imageUrl;
    stay.checkedIn = flag(entry, "checked_in", where);
    stay.roomNumber = optionalText(entry, "room_number", where);
    // The room must belong to the stay's own hotel. This holds for stays that are not checked in
    // as well, so a room assigned in advance is looked up too.
    if (stay.roomNumber && !hotel->room(*stay.roomNumber)) {
        fail(where, "unknown room " + *stay.roomNumber);
    }
    if (stay.checkedIn && !stay.roomNumber) {
        fail(where, "a checked-in stay needs a \"room_number\"");
    }
    stay.multipage = flag(entry, "is_multipage", where);
    stay.doNotMove = flag(entry, "do_not_move", where);
    // The check-in time counts on the arrival day, the check-out time further down on the
    // departure day. An empty result from momentOn is reported as a badly written time; leaving
    // the key out skips the step without an error.
    if (auto time = optionalText(entry, "checkin_eligible_time", where)) {
        stay.checkinEligible = LocalCalendar::momentOn(now, arrival, *time);
        if (!stay.checkinEligible) {
            fail(where, "\"checkin_eligible_time\" must read HH:mm or HH:mm:ss");
        }
    }
    if (auto time = optionalText(entry, "checkout_eligible_time", where)) {
        stay.checkoutEligible = LocalCalendar::momentOn(now, departure, *time);
        if (!stay.checkoutEligible) {
            fail(where, "\"checkout_eligible_time\" must read HH:mm or HH:mm:ss");
        }
    }
    // A status in the entry wins; otherwise it follows from the day numbers. For a checked-in stay
    // with arrival -2, 2 nights give departure 0 and DUE_OUT, while 3 nights give IN_HOUSE. For a
    // stay not checked in, arrival 0 gives DUE_IN, 4 gives RESERVED and -4 gives CHECKED_OUT.
    if (auto status = optionalText(entry, "status", where)) {
        stay.status = *status;
    } else if (stay.checkedIn) {
        stay.status = departure == 0 ? "DUE_OUT" : "IN_HOUSE";
    } else if (arrival == 0) {
        stay.status = "DUE_IN";
    } else {
        stay.status = arrival > 0 ? "RESERVED" : "CHECKED_OUT";
    }
    // The folio is rebuilt and not copied, because the day offset of an entry has to become a
    // date. Amounts pass through number(), so they are held as doubles even when written without a
    // decimal point. A day without charges keeps an empty list.
    for (const auto& day : list(entry, "folio", where)) {
        checkKeys(day, {"day", "charges"}, where + " folio");
        nlohmann::json charges = nlohmann::json::array();
        for (const auto& charge : list(day, "charges", where + " folio")) {
            checkKeys(charge, {"description", "amount"}, where + " charge");
            charges.push_back({{"description", text(charge, "description", where + " charge")},
                               {"amount", number(charge, "amount", where + " charge")}});
        }
        stay.folio.push_back({{"date", LocalCalendar::dayText(now, integer(day, "day", where + " folio", 0))},
                              {"charges", charges}});
    }
    for (const auto& request : list(entry, "item_requests", where)) {
        checkKeys(request, {"item_code", "quantity", "comments", "minutes_ago"}, where + " item request");
        DemoData::ItemRequest placed;
        placed.itemCode = text(request, "item_code", where + " item request");
        // Looked up in the stay's own hotel, so an item that only another hotel offers is unknown
        // here.
        if (!hotel->item(placed.itemCode)) {
            fail(where, "unknown item " + placed.itemCode);
        }
        placed.quantity = integer(request, "quantity", where, 1);
        placed.comments = optionalText(request, "comments", where).value_or("");
        // Counts back from now: 30 puts the request half an hour earlier, and leaving the key out
        // places it at now.
        placed.placedAt = now - std::chrono::minutes(integer(request, "minutes_ago", where, 0));
        stay.itemRequests.push_back(placed);
    }
    return stay;
}

// Writes straight into data, since the token and the products are fields of DemoData itself. The
// token is required, while the product list may be absent.
void readRides(const nlohmann::json& rides, DemoData& data) {
    checkKeys(rides, {"server_token", "products"}, "rides");
    data.rideServerToken = text(rides, "server_token", "rides");
    for (const auto& product : list(rides, "products", "rides")) {
        std::string where = "ride product";
        checkKeys(product,
                  {"product_id", "display_name", "pickup_seconds", "base_fare", "per_kilometre", "per_minute",
                   "minimum_fare"},
                  where);
        DemoData::RideProduct ride;
        ride.productId = text(product, "product_id", where);
        ride.displayName = text(product, "display_name", where);
        // Guarded so that an absent pickup time leaves the field at its initial value instead of
        // being written as 0 seconds.
        if (product.contains("pickup_seconds")) {
            ride.pickupSeconds = integer(product, "pickup_seconds", where, 0);
        }
        // A product without fares is one the ride service gives times for but cannot price.
        ride.priced = product.contains("base_fare");
        // base_fare decides for the whole group: once it is present the other three fares are
        // required, so a product with half its prices stops the load.
        if (ride.priced) {
            ride.baseFare = number(product, "base_fare", where);
            ride.perKilometre = number(product, "per_kilometre", where);
            ride.perMinute = number(product, "per_minute", where);
            ride.minimumFare = number(product, "minimum_fare", where);
        }
        data.rideProducts.push_back(ride);
    }
}

}  // namespace

DemoData DemoDataLoader::fromFile(const std::filesystem::path& path, TimePoint now) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(fmt::format("cannot read the data file {}", path.string()));
    }
    // The last argument turns parse exceptions off. Bad input then comes back as a discarded
    // value, which lets the message below name the data file.
    auto document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        throw std::runtime_error(fmt::format("the data file {} is not valid JSON", path.string()));
    }
    return fromJson(document, now);
}

// The dates of one load are all measured from the now passed in, so they agree with each other
// even if midnight passes meanwhile. Hotels, guests and reservations may be left out; the rides
// object and at least one request status may not.
DemoData DemoDataLoader::fromJson(const nlohmann::json& document, TimePoint now) {
    checkKeys(document, {"request_statuses", "rides", "hotels", "guests", "reservations"}, "data file");
    DemoData data;
    for (const auto& step : list(document, "request_statuses", "data file")) {
        checkKeys(step, {"after_minutes", "status"}, "request status");
        data.requestStatuses.push_back(
            {integer(step, "after_minutes", "request status", 0), text(step, "status", "request status")});
    }
    // Emptiness is tested first, since front() on an empty vector is undefined. A first step at 0
    // minutes means that a request just placed already has a status.
    if (data.requestStatuses.empty() || data.requestStatuses.front().afterMinutes != 0) {
        fail("request_statuses", "the first status must start at 0 minutes");
    }
    readRides(member(document, "rides", "data file"), data);

    // The list references here and below point into document or to the static empty list, and both
    // outlast the loops. The index is passed on for messages about entries whose own identifier
    // has not been read yet.
    const auto& hotels = list(document, "hotels", "data file");
    for (std::size_t i = 0; i < hotels.size(); ++i) {
        data.hotels.push_back(readHotel(hotels[i], i));
    }
    const auto& guests = list(document, "guests", "data file");
    for (std::size_t i = 0; i < guests.size(); ++i) {
        data.guests.push_back(readGuest(guests[i], i, now));
    }
    const auto& stays = list(document, "reservations", "data file");
    std::set<std::string> nameIds;
    for (std::size_t i = 0; i < stays.size(); ++i) {
        auto stay = readStay(stays[i], i, data, now);
        // insert() gives false in second when the identifier is already in the set, so the later
        // of two equal reservations is the one reported.
        if (!nameIds.insert(stay.nameId).second) {
            fail("reservation " + stay.nameId, "the name identifier is used twice");
        }
        data.stays.push_back(std::move(stay));
    }
    return data;
}

}  // namespace ost::sample
