import QtQuick

// The separator line along the bottom of the "AndSeparator" rows, from the text's edge.
Rectangle {
    property real edge: 0
    anchors.bottom: parent.bottom
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.leftMargin: edge
    height: 1
    color: Theme.separator
}
