import QtQuick
import Ostrel

// A bar button: its image in the bar's item colour, else its title; the stack's own back button
// shows the arrow and the title of the screen below.
Item {
    id: barButton
    objectName: item !== null ? "barButton:" + item.id : ""
    property var item: null
    property color tint: "white"

    readonly property bool isBack: item !== null && item.id === "backButton"
    readonly property string imageSource: item && item.image ? item.image
                                        : (isBack ? "image://ostrel/LargeArrow-Left" : "")
    readonly property bool showsTitle: item !== null && item.title !== "" && (!item.image || item.image === "")

    implicitWidth: Math.max(44, row.implicitWidth + 8)
    implicitHeight: 44
    width: implicitWidth
    height: implicitHeight
    opacity: area.pressed ? 0.4 : 1

    activeFocusOnTab: item !== null
    function activate() { Bridge.tapBarButton(item.id) }

    FocusRing {
        anchors.fill: parent
        anchors.margins: 4
        visible: barButton.activeFocus
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Image {
            anchors.verticalCenter: parent.verticalCenter
            visible: barButton.imageSource !== ""
            source: Theme.tinted(barButton.imageSource, barButton.tint)
            mirror: LayoutMirroring.enabled && Theme.pointsAlongLine(barButton.imageSource)
            sourceSize.height: 22
            fillMode: Image.PreserveAspectFit
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            visible: barButton.showsTitle
            text: barButton.item ? barButton.item.title : ""
            color: barButton.tint
            font.family: Theme.fontFamily(barButton.item ? barButton.item.font : null)
            font.weight: Theme.fontWeight(barButton.item ? barButton.item.font : null, Font.Normal)
            font.pixelSize: Theme.fontSize(barButton.item ? barButton.item.font : null, 17)
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: Bridge.tapBarButton(barButton.item.id)
    }

    Accessible.role: Accessible.Button
    Accessible.name: item ? item.accessibilityName : ""
    Accessible.onPressAction: activate()
}
