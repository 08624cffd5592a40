#pragma once

#include <optional>
#include <string>

#include "OSTLuggageCheckoutStep.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// Asks the hotel to come for the guest's luggage, with optional special instructions. Standalone
// (from My Stay) it stands for a pick-up now and ends on its own confirmation; as a step of a
// check-out it stands for a pick-up before the chosen time and hands over to the check-out flow.
class OSTLuggageAssistanceTableViewController : public OSTTableViewController<> {
  public:
    enum Row : int { kHeaderRow = 0, kSpecialInstructionsRow, kRequestNowRow, kCancelRow, kNumberOfRows };

    // Standalone.
    OSTLuggageAssistanceTableViewController();
    // One step of a check-out.
    explicit OSTLuggageAssistanceTableViewController(OSTLuggageCheckoutStep checkoutStep);

    bool isIntegratedWithCheckout() const { return checkoutStep_.has_value(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfRowsInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    void textChanged(const EventTarget& target, const std::string& text) override;

    std::string getHeaderMessage() const;
    // "[Time submitted: (%@)] %@" with the time now and the text as typed.
    static std::string prefixTimestampToSpecialInstructions(const std::string& instructions);
    std::string specialInstructions();
    void requestNowTapped();
    void cancelTapped();
    void confirmUserWantsToCancel();
    void displayConfirmationScreen(const std::string& specialInstructions);

  private:
    void sendRequest(const std::string& typed, const std::string& prefixed);
    void showRequestFailure(bool offline);

    std::optional<OSTLuggageCheckoutStep> checkoutStep_;
    std::string instructionsBeforeEdit_;  // to tell the return key from a paste
};

}  // namespace ost
