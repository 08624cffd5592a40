// Feeds arbitrary bytes down the whole path an answer takes in the app: the request logger's
// redaction, the bounded parse, the mapping of every replace-all answer and the store writes, then
// the sign-in answer's header checks, and the folio's amounts. Nothing here may crash or trip a sanitizer,
// whatever the input.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "checkout/OSTFolioAmounts.h"
#include "model/OSTJSONAdditions.h"
#include "model/OSTReservation.h"
#include "platform/AppContext.h"
#include "platform/SettableClock.h"
#include "service/AnswerFields.h"
#include "service/HTTPTransferRules.h"
#include "service/OSTAnswerStore.h"
#include "service/OSTHTTPRequestLogger.h"
#include "service/OSTSession.h"
#include "service/OSTWebService.h"
#include "store/OSTDatabaseController.h"

namespace {

std::unique_ptr<ost::AppContext> context;

// Lets every write queued so far finish, and the callbacks after it run.
void settle() {
    context->mainQueue().drain();
    context->backgroundQueue().waitUntilIdle();
    context->mainQueue().drain();
}

void storeEverywhere(const nlohmann::json& answer) {
    int outcomes = 0;
    auto then = [&outcomes] { ++outcomes; };
    auto failed = [&outcomes](const ost::OSTServiceError&) { ++outcomes; };
    if (auto reservations = ost::OSTWebService::convertArray<ost::OSTReservation>(answer)) {
        if (ost::OSTAnswerStore::storeReservations(*reservations)) {
            (void)ost::OSTAnswerStore::propertyCodesOf(*reservations);
        }
    }
    ost::OSTAnswerStore::storeProperties(answer, then, failed);
    ost::OSTAnswerStore::storeCatalogue("OSTSKV", answer, then, failed);
    ost::OSTAnswerStore::storeRooms(answer, then, failed);
    ost::OSTAnswerStore::storeItemRequests("OSTSKV", "N-1", answer, then, failed);
    settle();
    if (outcomes != 4) {
        std::abort();  // every store call ends in exactly one of its callbacks
    }
}

void checkSignInAnswer(const nlohmann::json& answer) {
    auto user = ost::answerText(ost::answerMember(answer, "user"));
    if (user) {
        (void)ost::isHeaderToken(*user);
    }
    if (auto session = ost::OSTWebService::convertJSONDictionary<ost::OSTSession>(answer)) {
        if (session->sessionId) {
            (void)ost::isHeaderToken(*session->sessionId);
        }
    }
}

// The folio's total is the sum of exactly the lines it could read, and it counts the rest.
void checkFolio(const nlohmann::json& answer) {
    auto total = ost::OSTFolioAmounts::totalOfFolio(answer);
    if (!answer.is_array()) {
        if (total.cents != 0 || !total.isComplete()) {
            std::abort();
        }
        return;
    }
    __int128 sum = 0;
    int unreadable = 0;
    for (const auto& day : answer) {
        if (!day.is_object() || !day.contains("charges") || !day["charges"].is_array()) {
            ++unreadable;
            continue;
        }
        for (const auto& charge : day["charges"]) {
            auto cents = charge.is_object() && charge.contains("amount")
                             ? ost::OSTFolioAmounts::centsForAmount(charge["amount"])
                             : std::nullopt;
            if (!cents) {
                ++unreadable;
                continue;
            }
            sum += *cents;
        }
    }
    // Lines that would carry the sum out of range are left out too, so only a complete total must match.
    if (total.unreadableLines < unreadable || (total.isComplete() && sum != total.cents)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/ostrel-answer-fuzz-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        std::abort();
    }
    ost::AppContextOptions options;
    options.dataDirectory = folder;
    options.resourcesDirectory = OSTREL_FUZZ_RESOURCES_DIR;
    options.clock = std::make_unique<ost::SettableClock>(ost::Date::fromSeconds(1425571200));
    context = std::make_unique<ost::AppContext>(std::move(options));
    context->deviceSettings().setTimeZoneId("America/New_York");
    context->deviceSettings().setLocaleId("en_US");
    (void)ost::OSTDatabaseController::shared();  // opens the database and creates its tables
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The logger sees every answer before anything else does, verbose or not.
    (void)ost::OSTHTTPRequestLogger::redactedBody(std::string(bytes));
    (void)ost::OSTHTTPRequestLogger::redactedURL(std::string(bytes));
    auto answer = ost::ost_parseBoundedJSON(bytes);
    if (!answer) {
        return 0;
    }
    (void)ost::ost_JSONText(*answer);
    checkSignInAnswer(*answer);
    storeEverywhere(*answer);
    checkFolio(*answer);
    return 0;
}
