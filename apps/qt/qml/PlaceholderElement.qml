import QtQuick

// The area a child screen fills: the child's body, top to bottom.
ElementDelegate {
    id: area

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
