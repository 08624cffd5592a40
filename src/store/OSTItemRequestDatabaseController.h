#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/OSTItemRequest.h"

namespace ost {

// The guest's item requests, replaced one reservation at a time. Reads call their success callback
// before they return; the failure callback is never called.
class OSTItemRequestDatabaseController {
  public:
    using ItemRequestsCallback = std::function<void(std::vector<OSTItemRequest> itemRequests)>;
    using FailureCallback = std::function<void(const std::string& message)>;

    static OSTItemRequestDatabaseController& shared();

    // The reservation's requests, each with its item, in display order; a request whose item is not
    // stored is left out.
    void fetchItemRequestsWithTesselCode(const std::string& tesselCode, const std::string& reservationNameId,
                                         const ItemRequestsCallback& onSuccess,
                                         const FailureCallback& onFailure);
    bool replaceAllItemRequestsForReservationNameId(const std::string& reservationNameId,
                                                    const std::vector<OSTItemRequest>& itemRequests);
};

}  // namespace ost
