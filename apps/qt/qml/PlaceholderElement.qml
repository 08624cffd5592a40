import QtQuick

// The area a child screen fills: the child's body, top to bottom.
Item {
    id: area
    property var element: ({})
    property var where: ({})
    property bool inset: true
    property bool compact: false
    property real contentTop: 0
    property Item backdrop: null

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    StackElement {
        id: column
        anchors.fill: parent
        element: ({ "axis": "vertical", "children": area.element.children ? area.element.children : [] })
        where: area.where
        inset: area.inset
        compact: area.compact
        contentTop: area.contentTop
        backdrop: area.backdrop
    }
}
