import QtQuick

// A screen's own row: its elements top to bottom, compact, centred in the row.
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

    implicitHeight: column.implicitHeight

    StackElement {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: row.anyExpands ? parent.height : Math.min(implicitHeight, parent.height)
        element: ({ "axis": "vertical", "children": row.children_ })
        where: row.where
        inset: true
        compact: true
    }
}
