import QtQuick

// A screen's own row: its elements top to bottom, compact, centred in the row. Most rows hold one
// element, which is held without a column around it. What holds them is made here and handed the
// new values when the row changes: a screen may have many rows, and a loader with a binding for
// each value cost more to make than the row itself.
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

    property Item content: null
    property string madeFile: ""

    implicitHeight: content ? content.implicitHeight : 0

    function sync() {
        // Read from the cell itself: when it changes, the properties derived from it may not have
        // caught up yet.
        var kids = cell.children !== undefined ? cell.children : []
        var alone = Theme.standsAlone(kids)
        var file = alone ? "ElementView.qml" : "StackElement.qml"
        var element = alone ? kids[0] : { "axis": "vertical", "children": kids }
        if (file !== madeFile) {
            madeFile = file
            if (content) {
                content.visible = false
                content.destroy()
                content = null
            }
            content = Qt.createComponent(file).incubateObject(row, {
                "element": element, "where": where, "inset": true, "compact": true, "width": row.width
            }, Qt.Synchronous).object
            content.anchors.left = row.left
            content.anchors.right = row.right
            content.anchors.verticalCenter = row.verticalCenter
            // Its own height, which a row of automatic height takes; bound to the row's height it
            // went round in a loop and kept a stale one when a wrapped text settled to more lines.
            content.height = Qt.binding(function() {
                return row.anyExpands ? row.height : (row.content ? row.content.implicitHeight : 0)
            })
        } else if (content && (alone ? content.element !== element : content.element.children !== kids)) {
            content.element = element
        }
    }
    onCellChanged: sync()
    onWhereChanged: if (content) content.where = where
    Component.onCompleted: sync()
}
