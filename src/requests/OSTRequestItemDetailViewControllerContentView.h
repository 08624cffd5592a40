#pragma once

#include <string>
#include <string_view>

#include "model/OSTItem.h"
#include "ui/UiElement.h"

namespace ost {

// The scrolling content of an item's detail: name, description as formatted text, the quantity choice
// (a stepper from 1 to the item's `maxOrder` and a field showing its value, only when more than one
// may be ordered) and the special instructions.
class OSTRequestItemDetailViewControllerContentView {
  public:
    static constexpr std::string_view kItemNameLabelId = "itemNameLabel";
    static constexpr std::string_view kItemDescriptionId = "itemDescriptionWebView";
    static constexpr std::string_view kQuantityStepperId = "quantityStepper";
    static constexpr std::string_view kQuantityLimitLabelId = "quantityLimitLabel";
    static constexpr std::string_view kQuantityTextFieldId = "quantityTextField";
    static constexpr std::string_view kSpecialInstructionsId = "specialInstructionsTextView";

    explicit OSTRequestItemDetailViewControllerContentView(OSTItem item);

    const OSTItem& item() const { return item_; }
    bool showsQuantityControls() const { return item_.canAdjustQuantityForRequest(); }
    int maximumQuantity() const;
    // The stepper's value; 1 when the quantity controls are hidden.
    int quantity() const { return quantity_; }
    // Moves the stepper; false when the value lies outside 1 ... maximumQuantity().
    bool setQuantity(int value);
    std::string quantityText() const;

    // As typed: nothing trimmed, empty when nothing was typed.
    const std::string& specialInstructions() const { return specialInstructions_; }
    // Takes the field's new text. The return key (a single line break typed at the cursor) ends the
    // editing instead of adding a line; any other change is taken as it is.
    void specialInstructionsChanged(const std::string& text);
    bool isEditingSpecialInstructions() const { return editing_; }
    void beginEditingSpecialInstructions() { editing_ = true; }

    // "<link ... href='base.css'><body>description</body>", rendered with the style sheets' folder as base.
    std::string descriptionHtml() const;
    UiElement element() const;

  private:
    OSTItem item_;
    int quantity_ = 1;
    std::string specialInstructions_;
    bool editing_ = false;
};

}  // namespace ost
