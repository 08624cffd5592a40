#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "ui/ViewController.h"

namespace ost {

// The grid of the eight stay services inside My Stay. Every tile is always shown; the hotel's
// feature switches and the guest's check-in decide which work, and a tile that does not work says why.
class OSTMyStayOptionsViewController : public ViewController {
  public:
    // Tile keys: the tiles' positions in the grid.
    enum CellKey : int {
        kRequestAnItemCell = 0,
        kOrderMealCell = 1,
        kTransportationCell = 2,
        kValetServiceCell = 3,
        kHotelInformationCell = 4,
        kContactHotelCell = 5,
        kRoomChargesCell = 6,
        kLuggageAssistanceCell = 7,
    };
    static constexpr int kNumberOfCells = 8;
    static constexpr std::string_view kCollectionViewId = "collectionView";

    OSTMyStayOptionsViewController(std::optional<OSTReservation> reservation,
                                   std::optional<OSTProperty> property);

    void viewWillAppear(bool animated) override;
    UiElement body() override;
    void rowSelected(const EventTarget& target, IndexPath path) override;

    static std::map<int, bool> getFeatureEnabledLookupForProperty(
        const std::optional<OSTProperty>& property, const std::optional<OSTReservation>& reservation);
    std::string getFeatureDisabledMessageForCellKey(int key) const;
    bool featureBecomesAvailableAfterCheckingInForCellKey(int key) const;
    const std::map<int, bool>& featureEnabledLookup() const { return featureEnabledLookup_; }

    void displayRequestAnItemScreenWithAnimation(bool animated);
    void navigateToOrderFoodViaBrowser();
    void presentTransportation();
    void presentValetService();
    void navigateToHotelInformationViaBrowser();
    void contactHotel();
    void presentRoomCharges();
    void displayLuggageAssitanceScreenWithAnimation(bool animated);
    void callTapped();
    void messageTapped();
    void emailTapped();

  private:
    void runActionForCellKey(int key);

    std::optional<OSTReservation> reservation_;
    std::optional<OSTProperty> property_;
    std::map<int, std::string> cellDescriptionLookup_;
    std::map<int, std::string> cellImageNameLookup_;
    std::map<int, bool> featureEnabledLookup_;
};

}  // namespace ost
