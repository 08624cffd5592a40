/*
 * Declares the screen that frames the ride product list with the trip's two ends and a phone
 * button.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/OSTUberEstimate.h"
#include "ui/ViewController.h"

namespace ost {

// The ride screen: from the guest's position to the hotel, with the ride products below.
class OSTUberViewController : public ViewController {
  public:
    // Ties two methods together: body() makes the placeholder with this id and viewDidLoad() puts
    // the product list into it.
    static constexpr std::string_view kPlaceHolderViewId = "placeHolderView";
    // Given to the button in body() and compared in tap(), which ignores every other target.
    static constexpr std::string_view kPhoneButtonId = "phoneButton";

    OSTUberViewController(std::optional<std::string> currentLatitude,
                          std::optional<std::string> currentLongitude,
                          std::vector<OSTUberEstimate> uberEstimates);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    UiElement body() override;
    void tap(const EventTarget& target) override;

  private:
    // Position as text, or none; handed on unchanged to the product list.
    std::optional<std::string> currentLatitude_;
    std::optional<std::string> currentLongitude_;
    std::vector<OSTUberEstimate> uberEstimates_;
};

}  // namespace ost
