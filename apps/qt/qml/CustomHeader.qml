import QtQuick

// A screen's own header or footer view: its elements top to bottom from its top edge. A lone
// element is held without a column around it.
Item {
    id: header
    property var view: ({})

    readonly property var children_: view.children !== undefined ? view.children : []
    readonly property bool lone: Theme.standsAlone(children_)

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    ElementView {
        id: content
        width: parent.width
        height: header.lone && header.children_[0].expands !== true ? implicitHeight : parent.height
        element: header.lone ? header.children_[0] : ({ "kind": "stack", "axis": "vertical", "children": header.children_ })
        compact: true
    }
}
