#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/OSTLocalization.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The guest's stored reservations under "Current Stay" and "Upcoming Stays", each opening its My Stay
// screen. With no reservation at all it offers to call the chain's reservations line. It reads the
// store when it loads, and again when the stays fetched after a check-out are stored; it makes no
// service call.
class OSTReservationsTableViewController : public OSTTableViewController<> {
  public:
    static constexpr const char* kCurrentStaySection = ost_catalogued("Current Stay");
    static constexpr const char* kUpcomingStaysSection = ost_catalogued("Upcoming Stays");
    // Under a heading whose section has no row, so that no heading stands over nothing.
    static constexpr std::string_view kEmptySectionFooter = "OSTReservationsEmptySectionFooter";
    static constexpr std::string_view kEmptySectionLabelId = "emptySectionLabel";
    static constexpr const char* kNoCurrentStayText = ost_catalogued("You have no stay in progress.");
    static constexpr const char* kNoUpcomingStaysText = ost_catalogued("You have no upcoming stays.");

    OSTReservationsTableViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSections() override { return static_cast<int>(sectionNames_.size()); }
    int numberOfRowsInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    std::optional<TableHeaderView> viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

    void tap(const EventTarget& target) override;

    void loadReservationsAndPropertiesFromDatabase();
    // Stays the service reports as checked out are neither current nor upcoming.
    static std::vector<OSTReservation> stillOpenReservations(std::vector<OSTReservation> reservations);
    static std::set<std::string> tesselCodesFromReservations(const std::vector<OSTReservation>& reservations);
    std::map<std::string, std::vector<OSTReservation>> categorizeReservationsIntoSections(
        const std::vector<OSTReservation>& reservations) const;
    void showStayForReservationWithIndexPath(IndexPath path);
    void showNoReservationAlert();
    void showStorageProblemAlert();
    // What the guest is told when the phone could not keep the reservations the service sent.
    static constexpr const char* storageProblemTitle = ost_catalogued("Unable to Save Reservations");
    static constexpr const char* storageProblemMessage = ost_catalogued(
        "Your reservations could not be saved on this phone because its storage is full or cannot be "
        "written. Free some space and try again.");
    void callOstrelGlobalPhoneNumber();

    const std::vector<std::string>& sectionNames() const { return sectionNames_; }
    const std::optional<std::map<std::string, std::vector<OSTReservation>>>& categorizedReservations() const {
        return categorizedReservations_;
    }

  private:
    const std::vector<OSTReservation>* reservationsInSection(int section) const;
    // A section left empty by a load that found stays; with none at all the alert says so instead.
    bool isEmptySectionBesideStays(int section) const;
    std::optional<OSTProperty> propertyFor(const OSTReservation& reservation) const;

    std::vector<std::string> sectionNames_;
    std::optional<std::map<std::string, std::vector<OSTReservation>>> categorizedReservations_;
    std::map<std::string, OSTProperty> tesselCodeToProperties_;
};

}  // namespace ost
