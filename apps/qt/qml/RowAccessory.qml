import QtQuick
import Ostrel

// A shared row's accessory picture (its arrow or check mark) at the row's trailing edge.
Image {
    property real edge: 0
    anchors.right: parent.right
    anchors.rightMargin: edge
    anchors.verticalCenter: parent.verticalCenter
    fillMode: Image.PreserveAspectFit
}
