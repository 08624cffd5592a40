import QtQuick

// The separator line along the bottom of the "AndSeparator" rows, from the text's edge.
Rectangle {
    anchors.bottom: parent.bottom
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.leftMargin: Theme.edge
    height: 1
    color: Theme.separator
}
