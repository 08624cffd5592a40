import QtQuick

// A screen's own row: its elements top to bottom, compact (the bridge marks them), centred in the
// row.
RowContent {
    id: row

    // A row sized to its content keeps the row padding above and below it (a row of fixed height
    // centres its content anyway).
    implicitHeight: content.implicitHeight + 2 * row.cell.padding

    ElementColumn {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        // Its own height, which a row of automatic height takes; bound to the row's height it went
        // round in a loop and kept a stale one when a wrapped text settled to more lines.
        height: row.cell.expands === true ? parent.height : implicitHeight
        model: row.items
    }
}
