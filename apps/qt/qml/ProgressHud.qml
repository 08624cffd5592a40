pragma ComponentBehavior: Bound
import QtQuick
import Ostrel

// The progress HUD: a dark mask over everything that swallows all input, with a spinner.
Item {
    id: hud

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
        anchors.centerIn: parent
        width: 96
        height: 96
        radius: 12
        color: Qt.rgba(0.1, 0.1, 0.1, 0.85)

        Item {
            id: spinner
            anchors.centerIn: parent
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
    Accessible.role: Accessible.ProgressBar
    Accessible.name: Bridge.state.texts.loading
}
