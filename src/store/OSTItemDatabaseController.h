#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/FieldValue.h"
#include "model/OSTCategory.h"
#include "model/OSTItem.h"

namespace ost {

// The request catalogue's items of every fetched property, replaced one property at a time. Reads
// call their success callback on the caller's thread before they return; an empty result is a
// success, and the failure callback is never called.
class OSTItemDatabaseController {
  public:
    using ItemsCallback = std::function<void(std::vector<OSTItem> items)>;
    using GroupedItemsCallback = std::function<void(std::vector<std::vector<OSTItem>> itemGroups)>;
    using FailureCallback = std::function<void(const std::string& message)>;

    // A statement and the values bound to its parameters, in order.
    struct SearchQuery {
        std::string sql;
        std::vector<FieldValue> values;
    };

    static OSTItemDatabaseController& shared();

    // Exactly three lists, each by name: purchase type exactly "complimentary", exactly "borrow/buy",
    // and everything else.
    void fetchItemsForCategory(const OSTCategory& category, const GroupedItemsCallback& onSuccess,
                               const FailureCallback& onFailure);
    // Names sort in the device locale's order with numbers by value (see SqliteTextFunctions).
    // At most five items of the property, most popular first, equal ranks by name.
    void fetchPopularRequestItemsWithTesselCode(const std::string& tesselCode, const ItemsCallback& onSuccess,
                                                const FailureCallback& onFailure);
    // The property's items whose name contains every word of the text, ignoring case and accents,
    // by name. Words are split at spaces; a blank text gives every item of the property.
    void fetchItemsWithTesselCode(const std::string& tesselCode, std::string_view searchText,
                                  const ItemsCallback& onSuccess, const FailureCallback& onFailure);
    static SearchQuery generateSearchSqlWithTesselCode(const std::string& tesselCode,
                                                       std::string_view searchText);

    bool replaceAllItemsForTesselCode(const std::string& tesselCode, const std::vector<OSTItem>& items);
};

}  // namespace ost
