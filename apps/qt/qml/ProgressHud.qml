pragma ComponentBehavior: Bound
import QtQuick
import Ostrel

// The progress HUD: a dark mask over the screens that swallows their input, with a spinner; while its
// calls wait for the network, the core's text and its Cancel button under the spinner.
LayerDelegate {
    id: hud
    readonly property bool waiting: content.waiting === true

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.5
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: function(wheel) { wheel.accepted = true }
    }

    Rectangle {
        id: box
        anchors.centerIn: parent
        width: hud.waiting ? 220 : 96
        height: hud.waiting ? 96 + waitingText.implicitHeight + cancelButton.height + 24 : 96
        radius: 12
        color: Qt.rgba(0.1, 0.1, 0.1, 0.85)

        Item {
            id: spinner
            anchors.horizontalCenter: parent.horizontalCenter
            y: 28
            width: 40
            height: 40
            Repeater {
                model: 12
                delegate: Rectangle {
                    id: tick
                    required property int index
                    x: spinner.width / 2 - width / 2
                    y: 0
                    width: 4
                    height: 11
                    radius: 2
                    color: "white"
                    opacity: 0.25 + 0.75 * index / 11
                    transform: Rotation {
                        origin.x: 2
                        origin.y: spinner.height / 2
                        angle: tick.index * 30
                    }
                }
            }
            RotationAnimator on rotation {
                running: hud.visible && Bridge.animationsEnabled
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
            }
        }
    }
    Text {
        id: waitingText
        visible: hud.waiting
        anchors.top: box.top
        anchors.topMargin: 84
        anchors.horizontalCenter: box.horizontalCenter
        width: box.width - 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: "white"
        font.pixelSize: Theme.scaled(15)
        text: hud.waiting ? hud.content.waitingText : ""
    }
    Rectangle {
        id: cancelButton
        visible: hud.waiting
        anchors.top: waitingText.bottom
        anchors.topMargin: 12
        anchors.horizontalCenter: box.horizontalCenter
        width: Math.max(96, cancelLabel.implicitWidth + 32)
        height: 36
        radius: 8
        color: cancelArea.pressed ? "#3A3A3C" : "#48484A"
        Text {
            id: cancelLabel
            anchors.centerIn: parent
            color: "white"
            font.pixelSize: Theme.scaled(16)
            text: hud.waiting ? hud.content.cancelTitle : ""
        }
        MouseArea {
            id: cancelArea
            anchors.fill: parent
            onClicked: Bridge.cancelProgressHUD()
        }
        Accessible.role: Accessible.Button
        Accessible.name: cancelLabel.text
        Accessible.onPressAction: Bridge.cancelProgressHUD()
    }
    Accessible.role: Accessible.ProgressBar
    Accessible.name: content.name
}
