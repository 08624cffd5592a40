/*
 * Declares a screen that is its own table's data source, so one object answers the table's
 * questions about rows and heights and also receives the taps. The directions flag is taken at
 * construction and has a getter but no setter, so callers choose the mode when they create the
 * controller. The table, the map and the address card are held as values and share the
 * controller's lifetime.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hotel/OSTReservationDetailsAddressTableViewCell.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

namespace ost {

// The current hotel on a map with its address card below and, in directions mode, two rows that hand
// a route to or from the hotel to the maps application.
class OSTHotelLocationViewController : public ViewController, public TableViewDataSource {
  public:
    static constexpr std::string_view kMapViewId = "mapView";
    static constexpr double kDirectionsTableHeight = 218;
    static constexpr double kMapSpanDegrees = 0.5;

    // Explicit, so a bool is never turned into a controller silently; without an argument the
    // directions mode is off.
    explicit OSTHotelLocationViewController(bool displaysDirections = false);

    bool displaysDirections() const { return displaysDirections_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    UiElement body() override;
    void rowSelected(const EventTarget& target, IndexPath path) override;
    void tap(const EventTarget& target) override;
    TableView* retainedTable(std::string_view tableId) override;

    int numberOfRowsInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    double heightForHeaderInSection(int /*section*/) override { return kNoHeaderHeight; }
    double heightForFooterInSection(int /*section*/) override { return kNoHeaderHeight; }

    void configureTableView();
    // Each coordinate is optional text, so an implementation has to cope with either one missing.
    void configureMapView(const std::optional<std::string>& latitude,
                          const std::optional<std::string>& longitude);
    TableRow getHotelAddressCellForTableView();
    TableRow getDirectionCellForRow(int row);
    void openMapsWithSourceAddress(const std::string& source, const std::string& destination);

  private:
    bool displaysDirections_;
    // Held by value: a pointer to this table is good only while the controller lives.
    TableView tableView_;
    Map map_;
    OSTReservationDetailsAddressTableViewCell addressCell_;
};

}  // namespace ost
