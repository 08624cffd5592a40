import QtQuick

// A screen's own row: its elements top to bottom, compact, centred in the row. Most rows hold one
// element, which is held without a column around it.
Item {
    id: row
    property var cell: ({})
    property var where: ({})

    readonly property var children_: cell.children !== undefined ? cell.children : []
    readonly property bool anyExpands: {
        for (var i = 0; i < children_.length; ++i) {
            if (children_[i].expands)
                return true
        }
        return false
    }
    readonly property bool lone: Theme.standsAlone(children_)

    // A row sized to its content keeps the row padding above and below it (a row of fixed height
    // centres its content anyway).
    implicitHeight: content.implicitHeight + 2 * row.cell.padding

    ElementView {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        // Its own height, which a row of automatic height takes; bound to the row's height it went
        // round in a loop and kept a stale one when a wrapped text settled to more lines.
        height: row.anyExpands ? parent.height : implicitHeight
        element: row.lone ? row.children_[0] : ({ "kind": "stack", "axis": "vertical", "children": row.children_ })
        where: row.where
        inset: true
        compact: true
    }
}
