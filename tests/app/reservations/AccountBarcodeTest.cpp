/*
 * Checks the account barcode by decoding it again: the cell draws a confirmation number, scan()
 * turns the bars into a grey image, and ZXing has to read the same text back. The other tests
 * cover the barcode's place in the table row and what remains when nothing can be drawn.
 */
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "reservations/OSTBarcodeTableViewCell.h"
#include "support/TestContext.h"
#include "ui/UiElement.h"

namespace ost::test {
namespace {

// Reads the barcode element back the way a desk scanner would: black bars on white.
ZXing::Result scan(const Barcode& barcode) {
    // One byte per point, row after row without padding, which is the layout ImageView assumes
    // when no stride is given. The view doesn't copy the bytes, so the vector has to live until
    // ReadBarcode returns.
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(barcode.width * barcode.height));
    for (const auto& row : barcode.rows) {
        for (bool dark : row) {
            pixels.push_back(dark ? 0 : 255);
        }
    }
    ZXing::DecodeHints hints;
    // Limits the reader to Code 39, so bars in another format don't count as a success.
    hints.setFormats(ZXing::BarcodeFormat::Code39);
    return ZXing::ReadBarcode({pixels.data(), barcode.width, barcode.height, ZXing::ImageFormat::Lum}, hints);
}

TEST(AccountBarcodeTest, ConfirmationNumberDecodesBackWithItsSuffix) {
    TestContext context;
    // The single digit matters too: "1" is encoded as "101" and still has to fill the default
    // width and stay readable.
    for (const std::string number : {"44188520", "22908370", "1"}) {
        SCOPED_TRACE(number);
        OSTBarcodeTableViewCell cell;
        cell.configureBarcodeForConfirmationNumber(number);
        ASSERT_TRUE(cell.barcode.has_value());
        EXPECT_EQ(cell.barcode->text, number + "01");
        EXPECT_EQ(cell.barcode->width, OSTBarcodeTableViewCell::kDefaultBarcodeWidth);
        EXPECT_EQ(cell.barcode->height, OSTBarcodeTableViewCell::kDefaultBarcodeHeight);
        // Checked before scan(), which tells ZXing the height and would have it read past the
        // pixels if rows were missing.
        ASSERT_EQ(cell.barcode->rows.size(), static_cast<std::size_t>(cell.barcode->height));
        ZXing::Result result = scan(*cell.barcode);
        ASSERT_TRUE(result.isValid());
        EXPECT_EQ(result.format(), ZXing::BarcodeFormat::Code39);
        EXPECT_EQ(result.text(), std::wstring(number.begin(), number.end()) + L"01");
    }
}

TEST(AccountBarcodeTest, TheRowCarriesTheBarcodeBetweenItsLabels) {
    TestContext context;
    OSTBarcodeTableViewCell cell;
    // The size is set before the number is configured, because the barcode is drawn to it at that
    // point.
    cell.barcodeImageViewWidth = 300;
    cell.barcodeImageViewHeight = 60;
    cell.configureBarcodeForConfirmationNumber("44188520");
    TableRow row = cell.row();
    const auto& custom = std::get<CustomTableViewCell>(row.cell);
    EXPECT_EQ(custom.name, "OSTBarcodeTableViewCell");
    ASSERT_EQ(custom.content.size(), 3U);
    EXPECT_EQ(custom.content[0].id, "needYourRoomKeyLabel");
    EXPECT_EQ(custom.content[2].id, "instructionsLabel");
    const Barcode* barcode = custom.content[1].as<Barcode>();
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(custom.content[1].id, "barcodeImageView");
    EXPECT_EQ(barcode->width, 300);
    EXPECT_EQ(barcode->height, 60);
    EXPECT_TRUE(scan(*barcode).isValid());
}

TEST(AccountBarcodeTest, NothingToDrawLeavesTheImageEmpty) {
    TestContext context;
    OSTBarcodeTableViewCell cell;
    cell.configureBarcodeForConfirmationNumber(std::nullopt);
    EXPECT_FALSE(cell.barcode.has_value());

    // Code 39 carries ASCII only.
    cell.configureBarcodeForConfirmationNumber("4418\xC3\xA9");
    EXPECT_FALSE(cell.barcode.has_value());
    EXPECT_TRUE(context.context().log().contains("Could not encode"));
    TableRow row = cell.row();
    const auto& custom = std::get<CustomTableViewCell>(row.cell);
    // An image without a name takes the barcode's place, so the labels keep their positions.
    ASSERT_NE(custom.content[1].as<Image>(), nullptr);
    EXPECT_TRUE(custom.content[1].as<Image>()->name.empty());
}

}  // namespace
}  // namespace ost::test
