/*
 * Lists ride products and hands the chosen one over to the ride application. Loading the view
 * requests prices; when they arrive they are merged into uberEstimates_ and the result becomes the
 * table's data source. Headers, rows and taps all read that data source, not uberEstimates_. The
 * position is only passed on, to the price request and to the hand-off.
 */
#include "OSTUberTableViewController.h"

#include <fmt/format.h>

#include "OSTUberHandOff.h"
#include "OSTUberPriceMerge.h"
#include "OSTUberTableViewCell.h"
#include "core/OSTAppStateManager.h"
#include "service/OSTUberWebService.h"
#include "ui/OSTServiceCall.h"

namespace ost {

// The row cell is registered under the same kName that its cell() puts into each row, so the two
// must stay equal.
OSTUberTableViewController::OSTUberTableViewController(std::optional<std::string> currentLatitude,
                                                       std::optional<std::string> currentLongitude,
                                                       std::vector<OSTUberEstimate> uberEstimates)
    : OSTTableViewController(TableStyle::grouped, {std::string(OSTSeparatorHeaderCell::kName)},
                             {std::string(OSTUberTableViewCell::kName)}),
      currentLatitude_(std::move(currentLatitude)),
      currentLongitude_(std::move(currentLongitude)),
      uberEstimates_(std::move(uberEstimates)) {}

void OSTUberTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    const auto& property = OSTAppStateManager::shared().currentProperty();
    OSTServiceCall call(*this);
    OSTUberWebService::shared().fetchPriceEstimatesFromLatitude(
        currentLatitude_.value_or(""), currentLongitude_.value_or(""), property.value_or(OSTProperty{}),
        call.onSuccess([](OSTUberTableViewController& screen, nlohmann::json prices) {
            // The merge has to come first, since the data source is given the records as they
            // stand at that moment.
            OSTUberPriceMerge::mergePriceEstimates(screen.uberEstimates_, prices);
            screen.setDataSourceItems(screen.uberEstimates_);
        }),
        // Without prices the products stay listed as they are.
        call.onFailure([call](OSTUberTableViewController&, const OSTServiceError& error, bool) {
            call.log(fmt::format("Unable to fetch ride price estimates. Error: {}", error));
        }));
}

// Uses the same emptiness test as heightForHeaderInSection, so that an empty table has neither a
// separator nor room for one. Change both together.
std::optional<TableHeaderView> OSTUberTableViewController::viewForHeaderInSection(int /*section*/) {
    if (dataSourceItems().empty()) {
        return std::nullopt;
    }
    return OSTSeparatorHeaderCell{};
}

double OSTUberTableViewController::heightForHeaderInSection(int /*section*/) {
    return dataSourceItems().empty() ? kNoHeaderHeight : kSeparatorHeaderHeight;
}

TableRow OSTUberTableViewController::cellForRowAtIndexPath(IndexPath path) {
    OSTUberTableViewCell cell;
    // at() throws for a row outside the data source, so the path must come from the table's
    // current contents.
    cell.configureWithUberEstimate(dataSourceItems().at(static_cast<std::size_t>(path.row)));
    return cell.cell();
}

void OSTUberTableViewController::didSelectRowAtIndexPath(IndexPath path) {
    // The path is checked here because the element is read below with an unchecked index. A tap
    // outside the list does nothing.
    if (path.section != 0 || path.row < 0 || path.row >= static_cast<int>(dataSourceItems().size())) {
        return;
    }
    const auto& property = OSTAppStateManager::shared().currentProperty();
    // A product without an id is still handed over; the address then simply has no "product_id".
    OSTUberHandOff::ost_openUberURLWithProperty(
        property.value_or(OSTProperty{}), dataSourceItems()[static_cast<std::size_t>(path.row)].productId,
        currentLatitude_, currentLongitude_);
}

}  // namespace ost
