import QtQuick

// An element's dress: its background, the 1-point border and the rounded corners.
Rectangle {
    property var look: null

    anchors.fill: parent
    color: look && look.background !== "" ? look.background : "transparent"
    border.width: look && look.border ? 1 : 0
    border.color: Theme.border
    radius: look && look.rounded ? 5 : 0
}
