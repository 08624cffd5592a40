import QtQuick

// A screen's own header or footer view: its elements top to bottom from its top edge, compact (the
// bridge marks them).
RowContent {
    id: header

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    ElementColumn {
        id: content
        width: parent.width
        height: parent.height
        model: header.items
    }
}
