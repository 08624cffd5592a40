// Feeds arbitrary bytes, parsed as JSON, through the mapping of every record type and through the
// service's answer handling helpers. Nothing here may crash or trip a sanitizer, whatever the input.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "model/OSTCategory.h"
#include "model/OSTItem.h"
#include "model/OSTItemRequest.h"
#include "model/OSTItemToCategory.h"
#include "model/OSTPointOfInterest.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "model/OSTRoom.h"
#include "model/OSTRoomAttribute.h"
#include "model/OSTRoomToRoomAttribute.h"
#include "model/OSTUberEstimate.h"
#include "model/OSTVYAccount.h"
#include "model/RecordMapping.h"
#include "platform/AppContext.h"
#include "platform/SettableClock.h"
#include "service/OSTAnswerStore.h"
#include "service/OSTSession.h"
#include "service/OSTWebService.h"

namespace {

// Built once in LLVMFuzzerInitialize and kept for the whole process, so every input runs against
// the same clock, time zone and locale.
std::unique_ptr<ost::AppContext> context;

// Reads every field back through the record's own field table, so a field added to that table is
// covered here without a change.
template <class Record>
void touchFields(const Record& record) {
    for (const auto& field : Record::fieldTable()) {
        (void)ost::fieldValue(record, field);
    }
}

void touchDerived(const ost::OSTReservation& reservation) {
    (void)reservation.isCurrent();
    (void)reservation.isCheckInEligible();
    (void)reservation.isCheckOutEligible();
    (void)reservation.checkOutDate();
}

// Takes a non-const reference, so overload resolution prefers it to the empty template below only
// for a non-const property. A const OSTProperty would bind to the template and silently skip these
// calls.
void touchDerived(ost::OSTProperty& property) {
    (void)property.cityStateAndZipFormat();
    (void)property.phoneNumberOrRegional();
    if (property.defaultCheckInTime) {
        (void)ost::OSTProperty::formattedStringForTime(*property.defaultCheckInTime);
    }
}

// The fallback for record types without an overload of their own. The two overloads above win for
// their types because, at an equal match, a plain function is preferred to a template.
template <class Record>
void touchDerived(const Record&) {}

// Tries the same value both as a single record and as a list of records. An empty result is an
// ordinary outcome for arbitrary input, so it is skipped and the error text is not looked at.
template <class Record>
void mapAs(const nlohmann::json& value) {
    std::string error;
    if (auto record = ost::recordFromJson<Record>(value, &error)) {
        touchFields(*record);
        touchDerived(*record);
    }
    if (auto records = ost::recordsFromJson<Record>(value, &error)) {
        // The reference must stay non-const, or the OSTProperty overload of touchDerived would no
        // longer be chosen.
        for (auto& record : *records) {
            touchFields(record);
            touchDerived(record);
        }
    }
}

// The fold over the comma operator runs mapAs once for each listed type, from left to right.
template <class... Records>
void mapAsEach(const nlohmann::json& value) {
    (mapAs<Records>(value), ...);
}

void mapEverything(const nlohmann::json& value) {
    // A new record type has to be added to this list to be fuzzed, and one with calculated values
    // also needs a touchDerived overload above.
    mapAsEach<ost::OSTReservation, ost::OSTProperty, ost::OSTRoom, ost::OSTRoomAttribute,
              ost::OSTPointOfInterest, ost::OSTItem, ost::OSTCategory, ost::OSTItemRequest,
              ost::OSTItemToCategory, ost::OSTRoomToRoomAttribute, ost::OSTVYAccount, ost::OSTUberEstimate,
              ost::OSTSession>(value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A writable array and not a string constant, because mkdtemp replaces the X characters in
    // place.
    char folder[] = "/tmp/ostrel-fuzz-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        std::abort();
    }
    ost::AppContextOptions options;
    options.dataDirectory = folder;
    // With a fixed time, code that reads the context's clock behaves the same whenever an input is
    // replayed.
    options.clock = std::make_unique<ost::SettableClock>(ost::Date::fromSeconds(1425571200));
    context = std::make_unique<ost::AppContext>(std::move(options));
    context->deviceSettings().setTimeZoneId("America/New_York");
    context->deviceSettings().setLocaleId("en_US");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The last argument turns exceptions off, so malformed bytes give a discarded value instead of
    // a throw that would end the run.
    auto value = nlohmann::json::parse(data, data + size, nullptr, false);
    if (value.is_discarded()) {
        return 0;
    }
    mapEverything(value);
    // The answer shapes the service reads: properties with nested lists, catalogue objects.
    mapAs<ost::OSTRoomAttribute>(ost::OSTAnswerStore::getRoomAttributesFromProperties(value));
    mapAs<ost::OSTPointOfInterest>(ost::OSTAnswerStore::getPointsOfInterestFromProperties(value));
    if (value.is_object()) {
        for (const char* key : {"categories", "items", "times", "prices"}) {
            if (auto found = value.find(key); found != value.end()) {
                // For {"items": [{"a": 1}]} the outer object was mapped as every type above, and
                // here the inner array is mapped as every type too.
                mapEverything(*found);
            }
        }
    }
    return 0;
}
