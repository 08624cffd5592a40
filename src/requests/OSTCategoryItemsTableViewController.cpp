/*
 * Shows one category's items in sections and fetches them again each time the screen is about to
 * appear. The fetch fills sections_, which the row counts, headers, cells and selection all read.
 * A header is shown only over a section that has both a title and at least one item.
 */
#include "OSTCategoryItemsTableViewController.h"

#include "OSTItemDetailOpening.h"
#include "model/OSTLocalization.h"
#include "store/OSTItemDatabaseController.h"

namespace ost {

OSTCategoryItemsTableViewController::OSTCategoryItemsTableViewController(OSTCategory category)
    : OSTTableViewController(TableStyle::plain, {std::string(OSTLabelAndSeparatorHeaderCell::kName)},
                             {std::string(OSTLabelAndSeparatorTableViewCell::kName)}),
      category_(std::move(category)),
      sectionTitleLookup_{{0, ost_catalogued("To Keep")}, {1, ost_catalogued("To Borrow or Buy")}} {
    // Reads the member, since the constructor's parameter has already been moved from.
    setTitle(category_.name.value_or(""));
    setOst_displaysMenuButton(true);
}

void OSTCategoryItemsTableViewController::viewWillAppear(bool) {
    ost_hideBackBarButtonText();
    fetchItemsForCategory(category_);
}

void OSTCategoryItemsTableViewController::fetchItemsForCategory(const OSTCategory& category) {
    OSTItemDatabaseController::shared().fetchItemsForCategory(
        category,
        [this](std::vector<std::vector<OSTItem>> groups) {
            // Fixes the section count at three: two groups gain an empty third, and a fourth would
            // be dropped. The table then has the same sections whatever the store returns.
            groups.resize(3);
            sections_ = std::move(groups);
            tableView().reloadData();
        },
        nullptr);
}

int OSTCategoryItemsTableViewController::numberOfRowsInSection(int section) {
    // An unknown section counts as empty, which also makes didSelectRowAtIndexPath() reject it
    // before indexing.
    return section >= 0 && section < numberOfSections()
               ? static_cast<int>(sections_[static_cast<std::size_t>(section)].size())
               : 0;
}

bool OSTCategoryItemsTableViewController::sectionHasTitledHeader(int section) const {
    // Section 2 has no entry in the lookup, so it goes without a title. Only 0 and 1 pass this
    // first test, so a negative section is turned away before the cast and the index.
    return sectionTitleLookup_.contains(section) && section < static_cast<int>(sections_.size()) &&
           !sections_[static_cast<std::size_t>(section)].empty();
}

std::optional<TableHeaderView> OSTCategoryItemsTableViewController::viewForHeaderInSection(int section) {
    if (!sectionHasTitledHeader(section)) {
        return std::nullopt;
    }
    OSTLabelAndSeparatorHeaderCell header;
    header.configureWithText(ost_tr(sectionTitleLookup_.at(section)));
    return header;
}

double OSTCategoryItemsTableViewController::heightForHeaderInSection(int section) {
    // Uses the same test as viewForHeaderInSection(), so that height and view agree.
    return sectionHasTitledHeader(section) ? kSectionHeaderHeight : kNoHeaderHeight;
}

TableRow OSTCategoryItemsTableViewController::cellForRowAtIndexPath(IndexPath path) {
    const auto& item =
        sections_.at(static_cast<std::size_t>(path.section)).at(static_cast<std::size_t>(path.row));
    OSTLabelAndSeparatorTableViewCell cell;
    cell.configureWithText(item.name.value_or(""), false);
    return cell;
}

void OSTCategoryItemsTableViewController::didSelectRowAtIndexPath(IndexPath path) {
    if (path.row >= 0 && path.row < numberOfRowsInSection(path.section)) {
        ost_presentItemDetail(
            *this, sections_[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)]);
    }
}

}  // namespace ost
