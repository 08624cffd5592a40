/*
 * Shows the current hotel on a map above a table with its address card and, if asked for, two rows
 * that open directions. viewDidLoad registers the cells and places the map once; the table then
 * asks this object for its rows. Taps inside the address card are passed to the kept card, while
 * selecting a direction row builds a route and hands it to the URL opener. The map position is
 * fixed at load, but the card and the route read the current property anew each time.
 */
#include "OSTHotelLocationViewController.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "OSTStayAddresses.h"
#include "core/OSTAppConfiguration.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTLocalization.h"
#include "platform/UrlOpener.h"
#include "ui/OSTLabelAndSeparatorTableViewCell.h"

namespace ost {

namespace {

constexpr std::string_view kDirectionsToHotelText = ost_catalogued("Directions to our hotel");
constexpr std::string_view kDirectionsFromHotelText = ost_catalogued("Directions from our hotel");

// A coordinate text read as the service's decimal degrees in single precision: leading spaces are
// skipped, the number ends where the text stops being one, and a text that is no number reads as 0.
float coordinateFromText(const std::optional<std::string>& text) {
    if (!text) {
        return 0;
    }
    std::string_view rest = *text;
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are removed by hand.
    // " +41.5 N" thus becomes "41.5 N" and reads as 41.5. The cast is needed because std::isspace
    // is undefined for negative char values.
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())) != 0) {
        rest.remove_prefix(1);
    }
    if (!rest.empty() && rest.front() == '+') {
        rest.remove_prefix(1);
    }
    float value = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    (void)end;
    // Text left over after the number is ignored, but an empty text, one that does not start with
    // a number or one out of float's range sets the error and gives 0.
    return error == std::errc{} ? value : 0;
}

}  // namespace

OSTHotelLocationViewController::OSTHotelLocationViewController(bool displaysDirections)
    : displaysDirections_(displaysDirections) {
    tableView_.setDataSource(this);
}

void OSTHotelLocationViewController::viewDidLoad() {
    setTitle(displaysDirections_ ? ost_tr("Maps & Directions") : ost_tr("Hotel Location"));
    configureTableView();
    const auto& property = OSTAppStateManager::shared().currentProperty();
    // Without a current property both texts are missing, and the pin lands at 0, 0.
    configureMapView(property ? property->latitude : std::nullopt,
                     property ? property->longitude : std::nullopt);
    ost_hideBackBarButtonText();
}

void OSTHotelLocationViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
}

void OSTHotelLocationViewController::configureTableView() {
    tableView_.setBackgroundColor(ost_systemBackgroundColor());
    tableView_.setRowHeight(kAutomaticRowHeight);  // rows size to their content (estimated 100 points)
    tableView_.setShowsSeparators(false);
    tableView_.registerCell(std::string(OSTReservationDetailsAddressTableViewCell::kName));
    // The direction rows exist only in this mode, so their cell is registered only here;
    // numberOfRowsInSection follows the same flag.
    if (displaysDirections_) {
        tableView_.registerCell(std::string(OSTLabelAndSeparatorTableViewCell::kName));
    }
}

void OSTHotelLocationViewController::configureMapView(const std::optional<std::string>& latitude,
                                                      const std::optional<std::string>& longitude) {
    Coordinate hotel{coordinateFromText(latitude), coordinateFromText(longitude)};
    map_.latitudeDelta = kMapSpanDegrees;
    map_.longitudeDelta = kMapSpanDegrees;
    map_.pins = {MapPin{hotel, {}, {}}};
    // Moving the centre south puts the pin above the middle of the map, clear of the table below.
    double shift = displaysDirections_ ? 0.2 : 0.1;
    map_.centre = Coordinate{hotel.latitude - shift * map_.latitudeDelta, hotel.longitude};
}

UiElement OSTHotelLocationViewController::body() {
    std::vector<UiElement> content;
    content.push_back(UiElement(std::string(kMapViewId), map_));
    content.push_back(tableView_.element());
    return vstack(std::move(content));
}

int OSTHotelLocationViewController::numberOfRowsInSection(int section) {
    if (section != 0) {
        return 0;
    }
    // Row 0 is the address card, row 1 leads to the hotel and row 2 away from it; rowSelected and
    // getDirectionCellForRow rely on this order.
    return displaysDirections_ ? 3 : 1;
}

TableRow OSTHotelLocationViewController::cellForRowAtIndexPath(IndexPath path) {
    return path.row == 0 ? getHotelAddressCellForTableView() : getDirectionCellForRow(path.row);
}

TableRow OSTHotelLocationViewController::getHotelAddressCellForTableView() {
    // Starting from a new card keeps settings of an earlier build from lingering. It is a member
    // so that tap() can reach the card that is on screen.
    addressCell_ = OSTReservationDetailsAddressTableViewCell{};
    addressCell_.configureWithProperty(OSTAppStateManager::shared().currentProperty(),
                                       ost_tr("Directions to Hotel"));
    if (displaysDirections_) {
        addressCell_.centerPhoneButtonAndHideMapButton();
    } else {
        addressCell_.separatorHidden = true;
    }
    return addressCell_.row();
}

TableRow OSTHotelLocationViewController::getDirectionCellForRow(int row) {
    OSTLabelAndSeparatorTableViewCell cell;
    cell.configureWithText(ost_tr(row == 1 ? kDirectionsToHotelText : kDirectionsFromHotelText), true);
    return cell;
}

void OSTHotelLocationViewController::rowSelected(const EventTarget& target, IndexPath path) {
    if (target.id != tableView_.id() || path.section != 0 || (path.row != 1 && path.row != 2)) {
        return;  // the address card itself opens nothing; its links do
    }
    const auto& property = OSTAppStateManager::shared().currentProperty();
    // Without a current property the route address is made from a default-built one.
    std::string hotel = OSTStayAddresses::hotelRouteAddress(property.value_or(OSTProperty{}));
    std::string here(OSTStayAddresses::kCurrentLocation);
    // The two rows differ only in which end is the start, so the same two addresses are swapped.
    if (path.row == 1) {
        openMapsWithSourceAddress(here, hotel);
    } else {
        openMapsWithSourceAddress(hotel, here);
    }
}

void OSTHotelLocationViewController::tap(const EventTarget& target) {
    // target.row is optional and is tested before it is read. Only taps in row 0 go to the card,
    // as the direction rows are handled by rowSelected.
    if (target.tableId == tableView_.id() && target.row && target.row->row == 0) {
        addressCell_.handleTap(target.id);
    }
}

TableView* OSTHotelLocationViewController::retainedTable(std::string_view tableId) {
    return tableId == tableView_.id() ? &tableView_ : nullptr;
}

void OSTHotelLocationViewController::openMapsWithSourceAddress(const std::string& source,
                                                               const std::string& destination) {
    auto& opener = UrlOpener::shared();
    // Both addresses go into the query unchanged, so callers must pass them in a form that fits
    // there. If the opener cannot handle the result, nothing happens.
    std::string address =
        fmt::format("{}/?saddr={}&daddr={}", OSTAppConfiguration::mapsServiceRoot, source, destination);
    if (opener.canOpenURL(address)) {
        opener.openURL(address);
    }
}

}  // namespace ost
