/*
 * Encodes a confirmation number into a grid of booleans and builds the table row that displays it.
 * The number has to be configured before row() is called, because row() only reads the stored
 * barcode and otherwise emits an empty image.
 */
#include "OSTBarcodeTableViewCell.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <fmt/format.h>

#include <exception>

#include "platform/DebugLog.h"

namespace ost {

void OSTBarcodeTableViewCell::configureBarcodeForConfirmationNumber(
    const std::optional<std::string>& confirmationNumber) {
    if (!confirmationNumber) {
        return;
    }
    // A confirmation number of "12345" is encoded as "1234501", and that full text is stored with
    // the modules.
    std::string text = fmt::format("{}01", *confirmationNumber);
    try {
        // The writer reports content it cannot encode by throwing; that stays inside this cell.
        ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code39)
                                      .encode(text, barcodeImageViewWidth, barcodeImageViewHeight);
        // Width and height are read back from the matrix, not from the requested size, so the
        // loops below stay within what the writer returned.
        Barcode encoded{text, matrix.width(), matrix.height(), {}};
        encoded.rows.reserve(static_cast<std::size_t>(matrix.height()));
        for (int y = 0; y < matrix.height(); ++y) {
            std::vector<bool> modules(static_cast<std::size_t>(matrix.width()));
            for (int x = 0; x < matrix.width(); ++x) {
                modules[static_cast<std::size_t>(x)] = matrix.get(x, y);
            }
            encoded.rows.push_back(std::move(modules));
        }
        // Stored only after every row is copied, so an exception on the way cannot leave a
        // half-filled barcode in the field.
        barcode = std::move(encoded);
    } catch (const std::exception& error) {
        // Also drops a barcode left by an earlier call, so the row cannot show the code of a
        // different number.
        barcode.reset();
        OST_LOG("Could not encode \"{}\" as Code 39: {}", text, error.what());
    }
}

TableRow OSTBarcodeTableViewCell::row() const {
    Label needYourRoomKey{needYourRoomKeyText};
    needYourRoomKey.color = ost_systemTextColor();
    needYourRoomKey.alignment = TextAlignment::centre;
    Label instructions{instructionsText};
    instructions.color = ost_systemTextColor();
    instructions.alignment = TextAlignment::centre;
    instructions.numberOfLines = 0;

    std::vector<UiElement> content;
    content.push_back(UiElement("needYourRoomKeyLabel", needYourRoomKey));
    // Until a barcode is drawn the image view stays empty.
    content.push_back(barcode ? UiElement("barcodeImageView", *barcode)
                              : UiElement("barcodeImageView", Image{}));
    content.push_back(UiElement("instructionsLabel", instructions));
    TableRow tableRow = CustomTableViewCell{std::string(kName), std::move(content)};
    tableRow.height = kAutomaticRowHeight;
    return tableRow;
}

}  // namespace ost
