pragma ComponentBehavior: Bound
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

    implicitHeight: content.implicitHeight

    Loader {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: row.anyExpands ? parent.height : Math.min(implicitHeight, parent.height)
        sourceComponent: row.lone ? loneElement : column
    }

    Component {
        id: loneElement
        ElementView {
            element: row.children_[0]
            where: row.where
            inset: true
            compact: true
        }
    }

    Component {
        id: column
        StackElement {
            element: ({ "axis": "vertical", "children": row.children_ })
            where: row.where
            inset: true
            compact: true
        }
    }
}
