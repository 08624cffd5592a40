import QtQuick

// OSTSeparatorHeaderCell: a spacer between sections with a line along its bottom.
RowContent {

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.separator
    }
}
