/*
 * Lists the categories of the current reservation's hotel, one row each. Loading the view starts
 * the fetch, and its result goes into the data source, from which rows are drawn and selections
 * resolved. Selecting a row pushes that category's item screen.
 */
#include "OSTCategoriesTableViewController.h"

#include <memory>

#include "OSTCategoryItemsTableViewController.h"
#include "core/OSTAppStateManager.h"
#include "store/OSTCategoryDatabaseController.h"
#include "ui/NavigationController.h"

namespace ost {

OSTCategoriesTableViewController::OSTCategoriesTableViewController()
    : OSTTableViewController(TableStyle::grouped, {std::string(OSTSeparatorHeaderCell::kName)},
                             {std::string(OSTLabelAndSeparatorTableViewCell::kName)}) {}

void OSTCategoriesTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    fetchCategories();
}

void OSTCategoriesTableViewController::fetchCategories() {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    // Without a reservation, or with one lacking a code, the query runs with an empty code instead
    // of being skipped.
    OSTCategoryDatabaseController::shared().fetchCategoriesWithTesselCode(
        reservation ? reservation->tesselCode.value_or("") : "",
        [this](std::vector<OSTCategory> categories) { setDataSourceItems(std::move(categories)); }, nullptr);
}

std::optional<TableHeaderView> OSTCategoriesTableViewController::viewForHeaderInSection(int) {
    return OSTSeparatorHeaderCell{};
}

double OSTCategoriesTableViewController::heightForHeaderInSection(int) {
    return 1;
}

TableRow OSTCategoriesTableViewController::cellForRowAtIndexPath(IndexPath path) {
    OSTLabelAndSeparatorTableViewCell cell;
    // at() throws std::out_of_range for a row beyond the data.
    cell.configureWithText(dataSourceItems().at(static_cast<std::size_t>(path.row)).name.value_or(""), true);
    return cell;
}

void OSTCategoriesTableViewController::didSelectRowAtIndexPath(IndexPath path) {
    // A selection outside the current data is ignored, which keeps the unchecked [] below in
    // range.
    if (path.section != 0 || path.row < 0 || path.row >= static_cast<int>(dataSourceItems().size())) {
        return;
    }
    auto* navigation = navigationController();
    if (navigation == nullptr) {
        return;
    }
    auto screen = std::make_unique<OSTCategoryItemsTableViewController>(
        dataSourceItems()[static_cast<std::size_t>(path.row)]);
    // Taken before the move, which leaves the pointer null; the reference still reaches the screen
    // once it has been pushed.
    ViewController& pushed = *screen;
    navigation->pushViewController(std::move(screen), true);
    pushed.ost_configureNavBarAppearance();
}

}  // namespace ost
