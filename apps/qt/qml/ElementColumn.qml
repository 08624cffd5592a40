pragma ComponentBehavior: Bound
import QtQuick

// Elements top to bottom (vertical) or leading to trailing (horizontal), one slot per row of their
// model. In a column, children that want the remaining height (a table, a map) share it; in a row,
// texts and fields share the width left by images, buttons and switches, and every child is centred
// on the row's middle. `contentTop` keeps a column's children clear of a clear navigation bar.
Item {
    id: column
    // The children's KeyedListModel.
    property var model: null
    property bool vertical: true
    property real gap: 0
    property real sideMargin: 0
    property real contentTop: 0
    // The picture behind the children, which translucent panels show blurred.
    property Item backdrop: null


    // An empty panel in a row is a spacer: when a row has spacers they take what is left, and the
    // other widening children keep the width of their content (a centred label between two spacers
    // must not be cut to a third of the row when its text is longer, as in another language).
    function isSpacer(child) {
        return child.kind === "panel" && (child.items === null || child.items.count === 0)
    }
    readonly property bool hasSpacers: {
        if (vertical)
            return false
        for (var i = 0; i < repeater.count; ++i) {
            var child = repeater.itemAt(i)
            if (child && isSpacer(child))
                return true
        }
        return false
    }
    function widens(child) {
        var kind = child.kind
        return kind === "label" || kind === "textfield" || kind === "searchbar" || kind === "textview"
            || kind === "segments" || kind === "richtext" || kind === "table" || kind === "map"
            || kind === "panel" || kind === "placeholder" || (kind === "stack" && child.element.axis === "vertical")
            || kind === "grid" || kind === "barcode"
    }
    function sharesRoom(child) {
        return widens(child) && (!hasSpacers || isSpacer(child))
    }

    // What is left for the children that stretch, shared between them.
    readonly property real share: {
        var count = repeater.count
        var fixed = 0
        var stretching = 0
        for (var i = 0; i < count; ++i) {
            var child = repeater.itemAt(i) as ElementSlot
            if (!child)
                continue
            if (vertical ? child.element.expands === true : sharesRoom(child))
                ++stretching
            else
                fixed += vertical ? child.implicitHeight : child.implicitWidth
        }
        var room = (vertical ? height - contentTop : width - 2 * sideMargin)
                   - fixed - (count > 1 ? (count - 1) * gap : 0)
        return stretching > 0 ? Math.max(0, room / stretching) : 0
    }

    implicitWidth: vertical ? Math.max(0, childrenWidth()) : grid.implicitWidth + 2 * sideMargin
    implicitHeight: grid.implicitHeight + contentTop

    function childrenWidth() {
        var widest = 0
        for (var i = 0; i < repeater.count; ++i) {
            var child = repeater.itemAt(i)
            if (child)
                widest = Math.max(widest, child.implicitWidth)
        }
        return widest
    }

    // One column, or one row whose children sit on its middle.
    Grid {
        id: grid
        x: column.LayoutMirroring.enabled ? column.width - width - column.sideMargin : column.sideMargin
        y: column.vertical ? column.contentTop : Math.max(0, (column.height - height) / 2)
        columns: column.vertical ? 1 : Math.max(1, repeater.count)
        columnSpacing: column.gap
        rowSpacing: column.gap
        verticalItemAlignment: Grid.AlignVCenter
        Repeater {
            id: repeater
            model: column.model
            delegate: ElementSlot {
                id: child
                backdrop: column.backdrop
                width: column.vertical ? column.width
                     : column.sharesRoom(child) ? column.share
                     : column.widens(child) ? Math.min(implicitWidth, column.width - 2 * column.sideMargin)
                     : implicitWidth
                height: column.vertical ? (element.expands === true ? column.share : implicitHeight) : implicitHeight
            }
        }
    }
}
