/*
 * Turns a row or header view into plain elements by visiting its variant, with one visitor
 * overload for each kind, so a kind added to a variant does not compile until it can be drawn.
 * cellContent then puts the row's accessory image, if any, beside what the visitor built. Rows and
 * headers are only read here, so a later change to one shows when its content is built again.
 */
#include "TableCellContent.h"

namespace ost {

namespace {

// The selection images of the selectable rows; their plain and highlighted files are resources.
constexpr std::string_view kSelectionIndicatorImage = "SelectionIndicator";

// An empty stack takes the arrow's place when none is shown, so the line has the same number of
// children either way.
UiElement arrow(bool shown) {
    return shown ? UiElement(Image{std::string(kSmallArrowRightImage)}) : UiElement(Stack{Axis::horizontal});
}

UiElement headerBackground(std::vector<UiElement> children) {
    return UiElement(Panel{ost_systemBackgroundColor(), 1, std::move(children)});
}

struct CellVisitor {
    UiElement operator()(const OSTLabelAndSeparatorTableViewCell& cell) const {
        Label text{cell.text};
        text.alignment = cell.centred() ? TextAlignment::centre : TextAlignment::leading;
        return vstack({hstack({UiElement(text), arrow(cell.displaysArrow)}), separatorView()});
    }
    UiElement operator()(const OSTTwoLabelAndSeparatorTableViewCell& cell) const {
        Label right{cell.rightText};
        right.alignment = TextAlignment::trailing;
        return vstack({hstack({label(cell.leftText), UiElement(right), arrow(cell.displaysIndicator)}),
                       separatorView()});
    }
    UiElement operator()(const OSTSelectableLabelAndSeparatorTableViewCell& cell) const {
        // The highlight travels as a flag of the image here. The two-label cell below puts it into
        // the image name instead, since its button is given just a name.
        return vstack(
            {hstack({label(cell.text),
                     UiElement(Image{std::string(kSelectionIndicatorImage), {}, cell.indicatorHighlighted})}),
             separatorView()});
    }
    UiElement operator()(const OSTSelectableTwoLabelTableViewCell& cell) const {
        Label detail{cell.detailText};
        detail.numberOfLines = 0;
        std::string image(kSelectionIndicatorImage);
        if (cell.selectedImageHighlighted) {
            image += "-Highlighted";
        }
        // The button has no title, so its spoken words come from its siblings: ost_spokenCaption
        // with index 1 in this row meets the stack at 0 and returns the header text, or the detail
        // text when the header is empty.
        Button button{{}, image};
        // rowTakesTouches answers with the same flag, so the button and its row stop taking
        // touches together.
        button.enabled = cell.userInteractionEnabled;
        return hstack({vstack({label(cell.headerText), UiElement(detail)}),
                       UiElement(std::string(OSTSelectableTwoLabelTableViewCell::kButtonId), button)});
    }
    UiElement operator()(const OSTSingleButtonTableViewCell& cell) const {
        // TableView::onTapped assumes this id when the screen names no control, so both have to
        // use the same constant for a tap to find its action.
        return UiElement(std::string(OSTSingleButtonTableViewCell::kButtonId),
                         Button{cell.title, {}, cell.buttonStyle});
    }
    UiElement operator()(const OSTTitleAndSubtitleTableViewCell& cell) const {
        return hstack({vstack({label(cell.title), label(cell.subtitle)}), arrow(cell.displaysArrow)});
    }
    UiElement operator()(const OSTSpecialInstructionsTableViewCell& cell) const {
        TextView view{cell.text};
        view.returnKey = ReturnKey::done;
        Decoration framed;
        framed.systemBorder = true;
        framed.systemCornerRadius = true;
        return UiElement(std::string(OSTSpecialInstructionsTableViewCell::kTextViewId), view, framed);
    }
    UiElement operator()(const CustomTableViewCell& cell) const { return vstack(cell.content); }
};

struct HeaderVisitor {
    UiElement operator()(const OSTSeparatorHeaderCell&) const { return headerBackground({}); }
    UiElement operator()(const OSTLabelAndSeparatorHeaderCell& header) const {
        return headerBackground({label(header.text)});
    }
    UiElement operator()(const OSTImageLabelAndSeparatorHeaderCell& header) const {
        return headerBackground({hstack({UiElement(Image{header.leftImageName}), label(header.text)})});
    }
    UiElement operator()(const OSTTwoLabelAndSeparatorHeaderCell& header) const {
        Label right{header.rightText};
        right.alignment = TextAlignment::trailing;
        std::vector<UiElement> children{hstack({label(header.leftText), UiElement(right)})};
        if (header.separatorVisible) {
            children.push_back(separatorView());
        }
        return headerBackground(std::move(children));
    }
    UiElement operator()(const CustomHeaderView& header) const { return vstack(header.content); }
};

}  // namespace

UiElement cellContent(const TableRow& row) {
    UiElement content = std::visit(CellVisitor{}, row.cell);
    // The image goes outside whatever the cell built. A label cell becomes a horizontal stack of
    // its vertical stack and the image, so the cell's separator lies beside the image and not
    // under it.
    if (!row.accessoryImageName.empty()) {
        content = hstack({std::move(content), UiElement(Image{row.accessoryImageName})});
    }
    return content;
}

UiElement headerContent(const TableHeaderView& header) {
    return std::visit(HeaderVisitor{}, header);
}

}  // namespace ost
