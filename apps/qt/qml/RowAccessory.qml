import QtQuick
import Ostrel

// A shared row's accessory picture (its arrow or check mark) at the row's trailing edge.
Image {
    anchors.right: parent.right
    anchors.rightMargin: Theme.edge
    anchors.verticalCenter: parent.verticalCenter
    fillMode: Image.PreserveAspectFit
}
