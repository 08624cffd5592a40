/*
 * Holds the guest's choices for one item (quantity, instructions, and whether they are being
 * edited) and draws them as an element tree. The owning screen passes changes in and reads the
 * values back for the order. element() derives everything from these fields, so the stepper, its
 * text and the limit label agree.
 */
#include "OSTRequestItemDetailViewControllerContentView.h"

#include <fmt/format.h>

#include <algorithm>

#include "model/OSTLocalization.h"
#include "model/OSTStringAdditions.h"
#include "platform/AppContext.h"

namespace ost {

OSTRequestItemDetailViewControllerContentView::OSTRequestItemDetailViewControllerContentView(OSTItem item)
    : item_(std::move(item)) {}

// maxOrder is read only when the controls are shown, so canAdjustQuantityForRequest() must imply
// that it is set. The cap keeps the 64-bit value within int: 5 gives 5, 3000000000 gives 1000000,
// and hidden controls give 1.
int OSTRequestItemDetailViewControllerContentView::maximumQuantity() const {
    return showsQuantityControls() ? static_cast<int>(std::min<int64_t>(*item_.maxOrder, 1000000)) : 1;
}

// With a maximum of 5, values 1 to 5 are taken while 0 and 6 leave the quantity unchanged. With
// hidden controls only 1 passes.
bool OSTRequestItemDetailViewControllerContentView::setQuantity(int value) {
    if (value < 1 || value > maximumQuantity()) {
        return false;
    }
    quantity_ = value;
    return true;
}

std::string OSTRequestItemDetailViewControllerContentView::quantityText() const {
    return fmt::format("{:.0f}", static_cast<double>(quantity_));
}

void OSTRequestItemDetailViewControllerContentView::specialInstructionsChanged(const std::string& text) {
    // Compares the old text with the new, so it must run before the assignment. On the return key
    // the stored text stays without the line break.
    if (ost_isReturnKeyEdit(specialInstructions_, text)) {
        editing_ = false;
        return;
    }
    specialInstructions_ = text;
    editing_ = true;
}

std::string OSTRequestItemDetailViewControllerContentView::descriptionHtml() const {
    // The description goes in as markup, and a missing one gives an empty body. The relative
    // base.css is found through the baseFolder that element() sets.
    return fmt::format("<link rel='stylesheet' type='text/css' href='base.css'><body>{}</body>",
                       item_.itemDescription.value_or(""));
}

UiElement OSTRequestItemDetailViewControllerContentView::element() const {
    std::vector<UiElement> children;
    children.emplace_back(
        std::string(kItemNameLabelId),
        Label{.text = item_.name.value_or(""), .font = Font{"HelveticaNeue-Medium", 18}, .numberOfLines = 0});
    children.emplace_back(std::string(kItemDescriptionId),
                          RichText{.html = descriptionHtml(),
                                   .baseFolder = AppContext::current().resourcePath("css").string(),
                                   .scrollEnabled = false,
                                   .opaque = false});
    // When hidden, no stepper exists to change the quantity, which stays at its initial 1.
    if (showsQuantityControls()) {
        // The field is disabled, so the number changes through the stepper alone, whose limits are
        // the ones setQuantity checks.
        children.push_back(hstack({
            UiElement("quantityLabel", Label{.text = ost_tr("Quantity")}),
            UiElement(std::string(kQuantityTextFieldId),
                      TextField{.text = quantityText(), .keyboard = Keyboard::number, .enabled = false},
                      ost_framedWhiteDecoration()),
            UiElement(std::string(kQuantityStepperId),
                      Stepper{.value = quantity_, .minimum = 1, .maximum = maximumQuantity(), .step = 1}),
        }));
        // The stepper stops at the hotel's limit: the guest is told where it is.
        children.emplace_back(std::string(kQuantityLimitLabelId),
                              Label{.text = ost_trn("Up to {n} per request", "Up to {n} per request",
                                                    ost_count(maximumQuantity())),
                                    .font = Font{"HelveticaNeue", 14}});
    }
    children.emplace_back("specialInstructionsLabel", Label{.text = ost_tr("Special Instructions")});
    // focused follows editing_, which is how a tap or the return key moves the focus.
    children.emplace_back(std::string(kSpecialInstructionsId),
                          TextView{.text = specialInstructions_,
                                   .editable = true,
                                   .returnKey = ReturnKey::done,
                                   .focused = editing_,
                                   .scrollEnabled = true},
                          ost_framedWhiteDecoration());
    // 8 points between the lines, on the screens' spacing scale.
    return UiElement("contentView", Stack{Axis::vertical, std::move(children), 8});
}

}  // namespace ost
