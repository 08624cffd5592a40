#include "KitGalleryViewController.h"

#include "model/OSTLocalization.h"
#include "ui/OSTImageAdditions.h"

namespace ost {

namespace {

Table sharedCellsTable() {
    Table table;
    table.rowHeight = 47;
    TableSection first;
    OSTLabelAndSeparatorHeaderCell labelHeader;
    labelHeader.configureWithText("Label header");
    first.header = labelHeader;
    first.headerHeight = 36;
    OSTLabelAndSeparatorTableViewCell labelRow;
    labelRow.configureWithText("Label row", true);
    first.rows.emplace_back(labelRow);
    OSTLabelAndSeparatorTableViewCell noResults;
    noResults.configureWithText(ost_tr(OSTLabelAndSeparatorTableViewCell::kNoResultsText), false);
    first.rows.emplace_back(noResults);
    OSTTwoLabelAndSeparatorTableViewCell twoLabels;
    twoLabels.configureWithLeftText("Left", "Right", true);
    first.rows.emplace_back(twoLabels);
    OSTSelectableLabelAndSeparatorTableViewCell selectable;
    selectable.text = "Selectable";
    selectable.indicatorHighlighted = true;
    first.rows.emplace_back(selectable);
    table.sections.push_back(std::move(first));

    TableSection second;
    OSTTwoLabelAndSeparatorHeaderCell twoLabelHeader;
    twoLabelHeader.configureWithLeftLabelText("Left header", "Right header", true, true);
    second.header = twoLabelHeader;
    second.headerHeight = 36;
    OSTSelectableTwoLabelTableViewCell selectableTwo;
    selectableTwo.headerText = "Selectable two labels";
    selectableTwo.detailText = "Detail text that may wrap onto a second line in a narrow window";
    selectableTwo.selectedImageHighlighted = false;
    TableRow automatic(selectableTwo);
    automatic.height = kAutomaticRowHeight;
    second.rows.push_back(automatic);
    OSTSingleButtonTableViewCell single;
    single.title = "Single button";
    TableRow buttonRow(single);
    buttonRow.height = 60;
    second.rows.push_back(buttonRow);
    OSTTitleAndSubtitleTableViewCell titled;
    titled.configureWithTitle("Title", "Subtitle", true);
    TableRow titledRow(titled);
    titledRow.height = 60;
    second.rows.push_back(titledRow);
    OSTSpecialInstructionsTableViewCell instructions;
    instructions.text = "Special instructions";
    TableRow instructionsRow(instructions);
    instructionsRow.height = 120;
    second.rows.push_back(instructionsRow);
    second.footer = OSTSeparatorHeaderCell{};
    second.footerHeight = 12;
    table.sections.push_back(std::move(second));

    TableSection third;
    OSTImageLabelAndSeparatorHeaderCell imageHeader;
    imageHeader.configureWithText("Image header", "GeneralIcon");
    third.header = imageHeader;
    third.headerHeight = 40;
    CustomTableViewCell custom{"GalleryCell",
                               {hstack({label("Custom row"), UiElement("rowSwitch", Switch{true})})}};
    TableRow customRow(custom);
    customRow.accessoryImageName = std::string(kSmallArrowRightImage);
    third.rows.push_back(customRow);
    third.footer = CustomHeaderView{"GalleryFooter", {label("Custom footer")}};
    third.footerHeight = 30;
    table.sections.push_back(std::move(third));
    table.scrollEnabled = false;
    return table;
}

}  // namespace

KitGalleryViewController::KitGalleryViewController(int page) : page_(page) {
    setTitle("Kit Gallery");
    setBackgroundColor(ost_systemBackgroundColor());
}

UiElement KitGalleryViewController::body() {
    Label styled{"Styled label", ost_navigationBarTitleFont(), ost_systemBlueColor(), TextAlignment::centre,
                 0};
    TextField field{"", "Placeholder", false, Keyboard::email};
    field.insetText = true;
    Decoration framed;
    framed.systemBorder = true;
    framed.systemCornerRadius = true;
    framed.backgroundColor = ost_whiteColor();
    TextField secure{"secret", "Password", true};
    Grid grid{2,
              {Tile{"RequestItem", "Request an Item", true}, Tile{"OrderMeal", "Order a Meal", false},
               Tile{"Transportation", "Transportation", true}, Tile{"ValetService", "Valet Service", true}}};
    Barcode barcode{"*4418852001*",
                    12,
                    1,
                    {{true, false, true, true, false, true, false, false, true, false, true, true}}};
    Map map{{40.7580, -73.9855}, 0.02, 0.02, {MapPin{{40.7590, -73.9845}, "Hotel", "Front door"}}, true};
    RichText rich{
        "<html><head><link rel=\"stylesheet\" href=\"base.css\"></head><body><h3>Rich text</h3>"
        "<p>A paragraph with <a href=\"https://example.org\">a link</a>.</p></body></html>",
        "", false, true};
    Decoration halfOpacity;
    halfOpacity.alpha = 0.5;
    switch (page_ % kPageCount) {
        case 1:
            return vstack({UiElement("galleryTable", sharedCellsTable()), placeholder("galleryPlaceholder")});
        case 2:
            return UiElement(Panel{ost_blackColor(),
                                   0.35,
                                   {UiElement("galleryGrid", grid), UiElement("galleryRichText", rich),
                                    UiElement("galleryBarcode", barcode)}});
        case 3:
            return vstack({UiElement("galleryMap", map), separatorView(), label("Below the map")});
        default:
            break;
    }
    return vstack({
        label("Plain label"),
        UiElement(styled),
        hstack(
            {UiElement(Image{"SearchIcon"}), label("Row label"), UiElement("gallerySwitch", Switch{false})}),
        UiElement("galleryField", field, framed),
        UiElement("gallerySecure", secure),
        UiElement("galleryTextView", TextView{"Several lines of text"}, framed),
        UiElement("whiteOnBlue", Button{"White on blue", {}, ButtonStyle::whiteFontAndBlueBackground}),
        UiElement("blueOnWhite", Button{"Blue on white", {}, ButtonStyle::blueFontAndWhiteBackground}),
        UiElement("plainButton", Button{"Plain", std::string(kCloseButtonImage)}),
        UiElement("disabledButton", Button{"Disabled", {}, ButtonStyle::plain, false}, halfOpacity),
        UiElement("galleryPicker", Picker{{"Now", "In 30 minutes", "In 1 hour"}, 1}),
        UiElement("galleryStepper", Stepper{2, 1, 4, 1}),
        UiElement("gallerySegments", SegmentedControl{{"Price", "Time"}, 0}),
        UiElement("gallerySearch", SearchBar{"", "Search", true}),
        UiElement("hotelPicture", Image{"HotelBackground"}),
    });
}

}  // namespace ost
