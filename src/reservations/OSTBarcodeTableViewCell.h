#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/OSTLocalization.h"
#include "ui/TableRow.h"
#include "ui/UiElement.h"

namespace ost {

// The room-key row: the reservation's confirmation number followed by "01" as a Code 39 barcode the
// guest shows at the desk, between two explanatory labels.
struct OSTBarcodeTableViewCell {
    static constexpr std::string_view kName = "OSTBarcodeTableViewCell";
    static constexpr int kDefaultBarcodeWidth = 280;
    static constexpr int kDefaultBarcodeHeight = 80;

    // The size of barcodeImageView in whole points; the encoded matrix asks for it.
    int barcodeImageViewWidth = kDefaultBarcodeWidth;
    int barcodeImageViewHeight = kDefaultBarcodeHeight;
    std::optional<Barcode> barcode{};
    std::string needYourRoomKeyText = ost_tr("Need your room key?");
    std::string instructionsText =
        ost_tr("Show this barcode at the front desk and we will have your key ready.");

    // Nothing happens without a number; a text Code 39 cannot carry leaves the image empty (logged).
    void configureBarcodeForConfirmationNumber(const std::optional<std::string>& confirmationNumber);

    TableRow row() const;
};

}  // namespace ost
