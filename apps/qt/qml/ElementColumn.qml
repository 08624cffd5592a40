pragma ComponentBehavior: Bound
import QtQuick

// Elements top to bottom (vertical) or leading to trailing (horizontal), one slot per row of their
// model, as wide as the core says. In a column, each child takes the column's width up to its
// `maxWidth`, centred, and children that want the remaining height (a table, a map) share it; in a
// row, each child is as wide as its `rowWidth` says (its own width, its own up to the row's, or a
// share of what the others leave) and sits on the row's middle. `contentTop` keeps a column's
// children clear of a clear navigation bar.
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

    // What is left for the children that stretch, shared between them.
    readonly property real share: {
        var count = repeater.count
        var fixed = 0
        var stretching = 0
        for (var i = 0; i < count; ++i) {
            var child = repeater.itemAt(i) as ElementSlot
            if (!child)
                continue
            if (vertical ? child.element.expands === true : child.element.rowWidth === "share")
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
    function widthInColumn(element) {
        return element.maxWidth > 0 ? Math.min(width, element.maxWidth) : width
    }

    // One column, its children centred in it, or one row whose children sit on its middle.
    Grid {
        id: grid
        x: column.vertical ? (column.width - width) / 2
           : column.LayoutMirroring.enabled ? column.width - width - column.sideMargin : column.sideMargin
        y: column.vertical ? column.contentTop : Math.max(0, (column.height - height) / 2)
        columns: column.vertical ? 1 : Math.max(1, repeater.count)
        columnSpacing: column.gap
        rowSpacing: column.gap
        horizontalItemAlignment: Grid.AlignHCenter
        verticalItemAlignment: Grid.AlignVCenter
        Repeater {
            id: repeater
            model: column.model
            delegate: ElementSlot {
                id: child
                backdrop: column.backdrop
                width: column.vertical ? column.widthInColumn(element)
                     : element.rowWidth === "share" ? column.share
                     : element.rowWidth === "upToRow" ? Math.min(implicitWidth, column.width - 2 * column.sideMargin)
                     : implicitWidth
                height: column.vertical ? (element.expands === true ? column.share : implicitHeight) : implicitHeight
            }
        }
    }
}
