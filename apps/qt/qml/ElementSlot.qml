import QtQuick
import Ostrel

// The delegate of every container's rows: draws its element with the file of its kind (Kinds) and
// dresses its frame (border, rounded corners, background, alpha). The element's delegate reads its
// values here (ElementDelegate); the container places and sizes the slot, and the delegate fills it.
// A row that stays keeps its slot, and with it the keyboard and whatever the guest is typing.
Loader {
    id: slot
    required property string kind
    required property var element
    // The model of the element's children, for a container; null for anything else.
    required property var items
    // Space a column keeps free at its top (under a clear navigation bar).
    property real contentTop: 0
    // The picture behind the element, which translucent panels show blurred.
    property Item backdrop: null

    readonly property var look: element && element.look ? element.look : null
    // The frame follows the side margins the core gives the element.
    readonly property real frameInset: element.sideMargin ? element.sideMargin : 0

    source: Kinds.elementFile(kind)
    opacity: look ? look.alpha : 1
    clip: look !== null && look.rounded

    // The frame is made only for elements that wear one; it reads the look here, and is named by
    // file because it names this type.
    Loader {
        id: frame
        z: -1
        anchors.fill: parent
        anchors.leftMargin: slot.frameInset
        anchors.rightMargin: slot.frameInset
        active: Theme.dresses(slot.element)
        source: "ElementFrame.qml"
    }
}
