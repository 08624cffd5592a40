import QtQuick

// OSTSeparatorHeaderCell: a spacer between sections with a line along its bottom.
Item {
    property var view: ({})

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.separator
    }
}
