#pragma once

// What a screen shows, as data. A screen's body() returns one UiElement tree; the kit places it in a
// UiState (UiState.h) and front ends draw it. Nothing here draws: a front end is written from this
// header, UiState.h and UiEvent.h alone.
//
// Conventions for front ends:
// - Children are laid out in order: top to bottom in vertical stacks, panels, placeholders and
//   table-row content; leading to trailing in horizontal stacks. Sizes are the front end's business.
// - An absent colour or font (std::nullopt) means the app's default: text in ost_systemTextColor,
//   placeholders in ost_systemPlaceholderTextColor, tints in ost_systemBlueColor (Color.h, Font.h).
// - `id` is the control's stable name ("usernameTextField", "signInButton"). Every element the guest
//   can act on has one; events (UiEvent.h) name their target by it. Elements nobody acts on may
//   leave it empty. Ids are unique within a screen, except for controls inside table rows, which
//   events also address by their row.
// - Gaps, paddings and edges are the core's, in points, from the spacing scale (SpacingScale.h): the
//   kit settles the ones a screen leaves open (ost_settleSpacing, KitSpacing.h) before the tree is
//   handed out, so a front end adds none of its own.
// - Widths are the core's too: how wide a row's children are, the most a column's texts and controls
//   are drawn wide on a wide window, and a grid's columns and tile size (ost_settleWidths,
//   KitWidths.h, from the window's size in UiState::layout).
// - Image names are resource names relative to the resources folder, without extension
//   ("CloseButton", "ResourceBundles/BrandLogos.bundle/xyz"); the front end picks the file.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ButtonStyle.h"
#include "Color.h"
#include "Font.h"
#include "SpacingScale.h"
#include "TableRow.h"
#include "platform/LocationTypes.h"

namespace ost {

struct UiElement;

// How an element's frame is dressed, whatever its kind.
struct Decoration {
    bool systemBorder = false;               // ost_setSystemBorder: 1 point in ost_systemBorderColor
    bool systemCornerRadius = false;         // ost_setSystemCornerRadius: radius 5, content clipped
    std::optional<Color> backgroundColor{};  // none: transparent
    double alpha = 1;                        // 0.5 draws the element at half opacity
};

// The framed look of fields and buttons on white: the system border, rounded corners, white.
Decoration ost_framedWhiteDecoration();

enum class Axis { vertical, horizontal };
enum class TextAlignment { leading, centre, trailing };
enum class Keyboard { standard, number, email, phone };
enum class ReturnKey { standard, done };
enum class TableStyle { plain, grouped };

// Children in a column (vertical) or a row (horizontal).
struct Stack {
    static constexpr std::string_view kKindName = "stack";

    Axis axis = Axis::vertical;
    std::vector<UiElement> children{};
    // Between neighbouring children. A row's children keep a heading's step at the least, so that a
    // text never touches the control beside it: the kit raises a smaller spacing in a row.
    double spacing = 0;
    // Kept free above the first child and below the last, inside the column. The kit gives a
    // screen's body column a heading's step over an opening text and a screen edge under a closing
    // button; other stacks keep none unless their screen asks.
    double topPadding = 0;
    double bottomPadding = 0;
};

// Read-only text. numberOfLines 0 wraps without limit.
struct Label {
    static constexpr std::string_view kKindName = "label";

    std::string text{};
    std::optional<Font> font{};
    std::optional<Color> color{};
    TextAlignment alignment = TextAlignment::leading;
    int numberOfLines = 1;
};

// What a picture is for. A backdrop fills the vertical stack it sits in, behind that stack's other
// children, cropped to fill (a screen's background picture); a thumbnail is a small square beside
// text, the picture cropped to fill it so a tall photo does not shrink to a sliver; the others take
// their place in order.
enum class ImageRole { content, backdrop, thumbnail };

// A picture: a resource image by name, or one loaded from an address (http/https). One of the two
// is set. `highlighted` picks the image's highlighted variant ("<name>-Highlighted") where it has one.
struct Image {
    static constexpr std::string_view kKindName = "image";

    std::string name{};
    std::string address{};
    bool highlighted = false;
    ImageRole role = ImageRole::content;
};

// A button with a title, an image or both. A tap is UiEvent::tap; a disabled button refuses it.
struct Button {
    static constexpr std::string_view kKindName = "button";

    std::string title{};
    std::string imageName{};
    ButtonStyle style = ButtonStyle::plain;
    bool enabled = true;
};

// One line of editable text. Typing is UiEvent::typeText with the field's whole new text. `secure`
// hides the characters; `insetText` keeps the text 15 points from the left and right edges and 10
// from the top and bottom (the app's framed fields). `focused` holds the keyboard focus.
struct TextField {
    static constexpr std::string_view kKindName = "textfield";

    std::string text{};
    std::string placeholder{};
    bool secure = false;
    Keyboard keyboard = Keyboard::standard;
    ReturnKey returnKey = ReturnKey::standard;
    bool focused = false;
    bool enabled = true;
    bool insetText = false;
};

// Several lines of text, editable unless said otherwise; typing as for TextField.
struct TextView {
    static constexpr std::string_view kKindName = "textview";

    std::string text{};
    bool editable = true;
    ReturnKey returnKey = ReturnKey::standard;
    bool focused = false;
    bool scrollEnabled = true;
};

// An on/off switch; flipping it is UiEvent::toggleSwitch. A disabled switch refuses it.
struct Switch {
    static constexpr std::string_view kKindName = "switch";

    bool on = false;
    bool enabled = true;
};

// A list in sections. Each section has an optional header and footer view (shared kinds or the
// screen's own, TableRow.h) with their heights, and rows, each a shared cell kind with its configured
// content or the screen's own cell. Selecting a row is UiEvent::selectRow with the table's id; it is
// refused when `allowsSelection` is false or the row does not take touches (rowTakesTouches).
// Controls inside rows (a row's button, switch, text field) are addressed by their id and the row.
struct Table {
    static constexpr std::string_view kKindName = "table";

    TableStyle style = TableStyle::plain;
    Color backgroundColor = ost_systemBackgroundColor();
    double rowHeight = 44;  // rows without their own height; kAutomaticRowHeight sizes to content
    bool showsSeparators = false;
    bool scrollEnabled = true;
    bool allowsSelection = true;
    std::vector<TableSection> sections{};
    // A screen's own row and a single-button row that size to their content keep this above and
    // below it, so that the texts and buttons of neighbouring rows never touch.
    double rowPadding = spacing::kHeading;
    // The texts, lines and accessories of the shared cells and headers keep this from the row's sides.
    double rowEdge = spacing::kEdge;
};

// One tile of a grid: an image over a caption. A disabled tile is drawn at half opacity but still
// takes taps (the screen explains why the service is unavailable).
struct Tile {
    std::string imageName{};
    std::string text{};
    bool enabled = true;
};

// Tiles in rows of `columns`. Tapping a tile is UiEvent::selectRow with the grid's id, section 0
// and the tile's position.
struct Grid {
    static constexpr std::string_view kKindName = "grid";

    // How many tiles a row holds and how large each is (tileWidth, tileHeight): the kit sets them
    // from the window's width (ost_settleWidths, KitWidths.h), so a wide window shows more tiles
    // rather than larger ones.
    int columns = 2;
    std::vector<Tile> tiles{};
    double spacing = spacing::kGroup;  // between tiles, across and down; the kit keeps as much at the sides
    double tileWidth = 0;
    double tileHeight = 0;
};

// A one-column wheel of rows; picking one is UiEvent::pickRow.
struct Picker {
    static constexpr std::string_view kKindName = "picker";

    std::vector<std::string> rows{};
    int selectedRow = 0;
};

// A minus/plus control over an integer; UiEvent::step with +1 or -1 moves it by `step` within
// [minimum, maximum]; a step past either end is refused.
struct Stepper {
    static constexpr std::string_view kKindName = "stepper";

    int value = 0;
    int minimum = 0;
    int maximum = 100;
    int step = 1;
    // What a screen reader calls the minus and the plus ("Decrease Quantity"); the kit names them.
    std::string decreaseName{};
    std::string increaseName{};
};

// Side-by-side segments, one selected (captions in ost_segmentedControlFont, tinted
// ost_systemBlueColor); choosing one is UiEvent::pickSegment.
struct SegmentedControl {
    static constexpr std::string_view kKindName = "segments";

    std::vector<std::string> segments{};
    int selectedSegment = 0;
};

// A search field with a cancel button while `active`. Typing is UiEvent::typeText; the cancel
// button is UiEvent::cancelSearch. Icon "SearchIcon", text in ost_searchFieldFont.
struct SearchBar {
    static constexpr std::string_view kKindName = "searchbar";

    std::string text{};
    std::string placeholder{};
    bool active = false;
};

// An HTML document rendered with `baseFolder` (an absolute folder) as its base address, so relative
// style sheets and images resolve there. Every link the guest follows is UiEvent::followLink, and the
// front end loads nothing itself: the screen decides, and a link it allows opens in the core (a local
// page beside this one replaces it in the element, a web or e-mail address goes to the system).
struct RichText {
    static constexpr std::string_view kKindName = "richtext";

    std::string html{};
    std::string baseFolder{};
    bool scrollEnabled = true;
    bool opaque = false;  // false: clear background over whatever lies behind
};

// Coordinate (decimal degrees) is the platform's (platform/LocationTypes.h), so a location fix shows as is.

struct MapPin {
    Coordinate coordinate{};
    std::string title{};
    std::string subtitle{};
};

// A map showing the region `centre` ± half of (latitudeDelta, longitudeDelta), with pins.
struct Map {
    static constexpr std::string_view kKindName = "map";

    Coordinate centre{};
    double latitudeDelta = 0;
    double longitudeDelta = 0;
    std::vector<MapPin> pins{};
    bool showsUserLocation = false;
    std::string centreText{};  // the centre's coordinates as the guest reads them ("40.7128° N, 74.0060° W");
                               // the kit fills it
};

// A barcode already encoded: `rows` holds `height` rows of `width` modules, true for a dark module.
// `text` is what it encodes, for front ends that print it under the bars.
struct Barcode {
    static constexpr std::string_view kKindName = "barcode";

    std::string text{};
    int width = 0;
    int height = 0;
    std::vector<std::vector<bool>> rows{};
};

// A plain area, filled with `color` at `opacity` (a dimmed overlay, a translucent band over a
// picture), holding children top to bottom.
struct Panel {
    static constexpr std::string_view kKindName = "panel";

    std::optional<Color> color{};
    double opacity = 1;
    std::vector<UiElement> children{};
    double padding = spacing::kHeading;  // above the first child and below the last; none without children
    double spacing = spacing::kLine;     // between the children
};

// An area a child screen fills (ost_addChildViewController). Screens leave `content` empty; the kit
// fills it with the bodies of the child screens placed there before handing the tree out.
struct Placeholder {
    static constexpr std::string_view kKindName = "placeholder";

    std::vector<UiElement> content{};
};

// How wide an element placed in a row is: its own width, its own width but no wider than the row,
// or an equal share of what the row's other children leave.
enum class RowWidth { natural, upToRow, share };

// The closed set of element kinds, in the order of UiElement::Payload.
enum class UiElementKind {
    stack,
    label,
    image,
    button,
    textField,
    textView,
    switchControl,
    table,
    grid,
    picker,
    stepper,
    segmentedControl,
    searchBar,
    richText,
    map,
    barcode,
    panel,
    placeholder,
};

struct UiElement {
    using Payload =
        std::variant<Stack, Label, Image, Button, TextField, TextView, Switch, Table, Grid, Picker, Stepper,
                     SegmentedControl, SearchBar, RichText, Map, Barcode, Panel, Placeholder>;

    std::string id{};
    Payload payload{};
    Decoration decoration{};
    // Kept free at the leading and trailing sides of the width the element is given; its frame
    // (decoration) follows. The kit sets a screen edge (spacing::kEdge) on the controls and texts that
    // run across a column, none on those placed in a row, and a group's step at a grid's sides.
    double sideMargin = 0;
    // The most the element is drawn wide, centred in the width it is given; 0: as wide as it is given.
    // On a wide window the kit keeps texts and controls to a readable column (KitWidths.h).
    double maxWidth = 0;
    // In a row (a horizontal stack): how wide the element is; the kit sets it. Unused elsewhere.
    RowWidth rowWidth = RowWidth::natural;
    // What a screen reader calls the element (ost_nameForAccessibility, KitAccessibility.h): its
    // words, a field's placeholder, a wordless control's caption, what a barcode or map shows; empty
    // for elements that are only containers or pictures.
    std::string accessibilityName{};

    UiElement() = default;
    template <class P>
    requires std::is_constructible_v<Payload, P> UiElement(std::string elementId, P content,
                                                           Decoration look = {})
        : id(std::move(elementId)), payload(std::move(content)), decoration(look) {}
    template <class P>
    requires std::is_constructible_v<Payload, P> UiElement(
        P content)  // NOLINT: elements without an id are written as their payload
        : payload(std::move(content)) {}

    UiElementKind kind() const { return static_cast<UiElementKind>(payload.index()); }

    template <class P>
    const P* as() const {
        return std::get_if<P>(&payload);
    }
    template <class P>
    P* as() {
        return std::get_if<P>(&payload);
    }
};

static_assert(static_cast<std::size_t>(UiElementKind::placeholder) + 1 ==
                  std::variant_size_v<UiElement::Payload>,
              "UiElementKind lists the payload kinds in the variant's order");

// The elements an element holds directly: a stack's and a panel's children, a placeholder's content;
// none for every other kind (a table's rows hold theirs in their cells, TableRow.h).
const std::vector<UiElement>* childElements(const UiElement& element);
std::vector<UiElement>* childElements(UiElement& element);

// Shorthands for the common shapes.
UiElement vstack(std::vector<UiElement> children, std::string id = {});
UiElement hstack(std::vector<UiElement> children, std::string id = {});
UiElement label(std::string text, std::string id = {});
UiElement placeholder(std::string id);
// OSTSeparatorView: a thin area in ost_tableCellSeparatorColor.
UiElement separatorView();

std::string_view kindName(UiElementKind kind);
std::string_view keyboardName(Keyboard keyboard);

// The element with that id in the tree (children, panels, placeholders' content, table rows' own
// content), depth first; none when absent.
const UiElement* findElement(const UiElement& root, std::string_view id);
UiElement* findElement(UiElement& root, std::string_view id);
// The first focused text field or text view, depth first (ost_findFirstResponder).
const UiElement* ost_findFirstResponder(const UiElement& root);

}  // namespace ost
