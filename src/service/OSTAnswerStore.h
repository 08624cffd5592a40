#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "OSTServiceError.h"
#include "model/OSTReservation.h"

namespace ost {

// Turns the service's answers into store writes: reservations, properties with their room attributes
// and points of interest, a property's catalogue, the rooms on offer and a stay's item requests. Each
// write runs on the queue the store expects for it; `then` runs afterwards on the main queue.
//
// Every one of them replaces what was stored, so an answer of the wrong shape (not a list where a
// list belongs, a required member missing) is refused before anything is written: the store keeps
// what it had and `failed` runs, as for a server error. An explicit empty list means "none". A write
// the store cannot keep is reported through `failed` as a storage problem, and no fetch time is kept.
class OSTAnswerStore {
  public:
    using Then = std::function<void()>;
    using Failed = std::function<void(const OSTServiceError& error)>;

    static OSTServiceError wrongShape(const std::string& what);
    static OSTServiceError storageProblem(const std::string& what);

    // Main queue: replaces every stored reservation; false when the store could not keep them.
    static bool storeReservations(const std::vector<OSTReservation>& reservations);
    // Their property codes, each once, in the order the answer lists them.
    static std::vector<std::string> propertyCodesOf(const std::vector<OSTReservation>& reservations);
    // The answer of a property search (a list): the properties, then the lists nested in each of them,
    // and the time of this successful update.
    static void storeProperties(const nlohmann::json& answer, Then then, Failed failed);
    // The answer's "categories" and "items" lists for one property, with the item codes each category
    // lists.
    static void storeCatalogue(const std::string& tesselCode, nlohmann::json answer, Then then,
                               Failed failed);
    static void storeRooms(const nlohmann::json& answer, Then then, Failed failed);
    static void storeItemRequests(const std::string& tesselCode, const std::string& reservationNameId,
                                  const nlohmann::json& answer, Then then, Failed failed);

    // The list of `key` under each property object, each element carrying its property's code.
    static nlohmann::json getRoomAttributesFromProperties(const nlohmann::json& properties);
    static nlohmann::json getPointsOfInterestFromProperties(const nlohmann::json& properties);
};

}  // namespace ost
