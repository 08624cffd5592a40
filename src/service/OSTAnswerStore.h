#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "model/OSTReservation.h"

namespace ost {

// Turns the service's answers into store writes: reservations, properties with their room attributes
// and points of interest, a property's catalogue, the rooms on offer and a stay's item requests. Each
// write runs on the queue the store expects for it; `then` runs afterwards on the main queue.
class OSTAnswerStore {
  public:
    using Then = std::function<void()>;

    // Main queue: replaces every stored reservation and returns their property codes, each once, in
    // the order the answer lists them.
    static std::vector<std::string> storeReservations(const std::vector<OSTReservation>& reservations);
    // The answer of a property search: the properties, then the lists nested in each of them, and the
    // time of this successful update.
    static void storeProperties(const nlohmann::json& answer, Then then);
    // The answer's categories and items for one property, with the item codes each category lists.
    static void storeCatalogue(const std::string& tesselCode, nlohmann::json answer, Then then);
    static void storeRooms(const nlohmann::json& answer, Then then);
    static void storeItemRequests(const std::string& tesselCode, const std::string& reservationNameId,
                                  const nlohmann::json& answer, Then then);

    // The list of `key` under each property object, each element carrying its property's code.
    static nlohmann::json getRoomAttributesFromProperties(const nlohmann::json& properties);
    static nlohmann::json getPointsOfInterestFromProperties(const nlohmann::json& properties);
};

}  // namespace ost
