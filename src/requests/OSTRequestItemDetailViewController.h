#pragma once

#include <string_view>

#include "OSTRequestItemDetailViewControllerContentView.h"
#include "model/OSTItem.h"
#include "model/OSTLocalization.h"
#include "ui/ViewController.h"

namespace ost {

// One catalogue item with its quantity and special instructions, and the order. Only a guest whose
// stay is in house may order; after an order the guest goes back to My Stay or on to more requests.
class OSTRequestItemDetailViewController : public ViewController {
  public:
    static constexpr std::string_view kCancelButtonId = "cancelButton";
    static constexpr std::string_view kRequestButtonId = "requestButton";
    static constexpr std::string_view kBorrowBuyLabelId = "borrowBuyLabel";
    static constexpr std::string_view kBorrowBuyText = ost_catalogued(
        "This item is lent for your stay or may be bought; the hotel adds any charge to your room.");
    static constexpr std::string_view kUnableTitle = ost_catalogued("Unable to request items");
    static constexpr std::string_view kUnableMessage =
        ost_catalogued("Sorry, you aren't able to order items until you have a room");

    explicit OSTRequestItemDetailViewController(OSTItem item);

    const OSTItem& item() const { return contentView_.item(); }
    const OSTRequestItemDetailViewControllerContentView& contentView() const { return contentView_; }

    void viewDidLoad() override;
    UiElement body() override;

    void tap(const EventTarget& target) override;
    void textChanged(const EventTarget& target, const std::string& text) override;
    void stepperChanged(const EventTarget& target, int value) override;

    void cancelTapped();
    void requestNowTapped();
    void requestItem();
    // "More requests" or "Done" once the service has the order.
    void showOrderReceived();
    void handleUserSelectionAfterSuccessfulRequest(bool moreRequests);

  private:
    void showAlert(std::string_view title, std::string_view message);

    OSTRequestItemDetailViewControllerContentView contentView_;
};

}  // namespace ost
