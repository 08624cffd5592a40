import QtQuick

// The area a child screen fills: the child's body, top to bottom.
ElementDelegate {
    id: area

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ElementColumn {
        id: column
        anchors.fill: parent
        model: area.items
        contentTop: area.contentTop
        backdrop: area.backdrop
    }
}
