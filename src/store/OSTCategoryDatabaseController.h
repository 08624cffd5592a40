#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/OSTCategory.h"

namespace ost {

// The request catalogue's categories of every fetched property, replaced one property at a time.
// Reads call their success callback before they return; the failure callback is never called.
class OSTCategoryDatabaseController {
  public:
    using CategoriesCallback = std::function<void(std::vector<OSTCategory> categories)>;
    using FailureCallback = std::function<void(const std::string& message)>;

    static OSTCategoryDatabaseController& shared();

    // The property's categories in display order.
    void fetchCategoriesWithTesselCode(const std::string& tesselCode, const CategoriesCallback& onSuccess,
                                       const FailureCallback& onFailure);
    bool replaceAllCategoriesForTesselCode(const std::string& tesselCode,
                                           const std::vector<OSTCategory>& categories);
};

}  // namespace ost
