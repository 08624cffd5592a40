import QtQuick

// An element's dress: its background, the 1-point border and the rounded corners, as its slot's
// look gives them.
Rectangle {
    // The frame's Loader sits in the slot.
    readonly property ElementSlot slot: parent && parent.parent ? parent.parent as ElementSlot : null
    readonly property var look: slot ? slot.look : null

    anchors.fill: parent
    color: look && look.background !== "" ? look.background : "transparent"
    border.width: look && look.border ? 1 : 0
    border.color: Theme.border
    radius: look && look.rounded ? 5 : 0
}
