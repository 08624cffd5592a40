pragma ComponentBehavior: Bound
import QtQuick

// Children top to bottom (vertical) or leading to trailing (horizontal), as ElementColumn lays them
// out. A column's backdrop picture (an image whose role is backdrop, which the bridge takes out of
// the children) lies behind the others and fills the column; translucent panels over it show it
// blurred.
ElementDelegate {
    id: stack

    readonly property bool vertical: element.axis !== "horizontal"
    readonly property string backdropSource: element.backdrop !== undefined ? element.backdrop : ""

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    // Made only for a column that has one.
    Repeater {
        id: picture
        model: stack.backdropSource !== "" ? 1 : 0
        delegate: BackdropImage {
            anchors.fill: parent
            source: stack.backdropSource
        }
    }

    ElementColumn {
        id: column
        anchors.fill: parent
        model: stack.items
        vertical: stack.vertical
        gap: stack.element.spacing ? stack.element.spacing : 0
        sideMargin: !stack.vertical && stack.sideInset > 0 ? stack.sideInset : 0
        contentTop: stack.contentTop
        backdrop: picture.count > 0 ? picture.itemAt(0) : stack.backdrop
    }
}
