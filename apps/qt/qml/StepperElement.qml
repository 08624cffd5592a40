pragma ComponentBehavior: Bound
import QtQuick
import Ostrel

// A minus/plus pair in the tint colour; the side that would pass a bound is dimmed and refuses taps.
// Once it has the focus (a tap or Tab), the arrow keys and + and - step it as well.
ElementDelegate {
    id: stepper

    readonly property bool canDecrease: element.value > element.minimum
    readonly property bool canIncrease: element.value < element.maximum

    function stepBy(direction) {
        if (direction < 0 ? canDecrease : canIncrease)
            Bridge.step(element.id, direction)
    }

    activeFocusOnTab: true
    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Right || event.key === Qt.Key_Plus) {
            stepBy(1)
            event.accepted = true
        } else if (event.key === Qt.Key_Down || event.key === Qt.Key_Left || event.key === Qt.Key_Minus) {
            stepBy(-1)
            event.accepted = true
        }
    }

    implicitWidth: frame.width + 2 * sideInset
    implicitHeight: Math.max(Theme.minimumTarget, frame.height + 8)

    Rectangle {
        id: frame
        anchors.left: parent.left
        anchors.leftMargin: stepper.sideInset
        anchors.verticalCenter: parent.verticalCenter
        width: Math.round(94 * Math.max(1, Theme.textScale * 0.8))
        height: Math.round(29 * Math.max(1, Theme.textScale * 0.8))
        radius: 4
        color: Theme.surface
        border.color: Theme.blue
        border.width: stepper.activeFocus ? 2 : 1

        Rectangle { x: parent.width / 2; width: 1; height: parent.height; color: Theme.blue }

        Repeater {
            model: 2
            delegate: Item {
                id: half
                required property int index
                readonly property bool enabled_: index === 0 ? stepper.canDecrease : stepper.canIncrease
                x: Theme.along(index * frame.width / 2, width, frame.width, LayoutMirroring.enabled)
                width: frame.width / 2
                height: frame.height
                opacity: enabled_ ? 1 : 0.35
                Rectangle { anchors.fill: parent; anchors.margins: 1; radius: 3; color: Theme.blue; opacity: tap.pressed ? 0.15 : 0 }
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: half.index === 0 ? "\u2212" : "+"
                    color: Theme.blue
                    font.family: Theme.family
                    font.pixelSize: Theme.scaled(22)
                }
                HitArea {
                    id: tap
                    enabled: half.enabled_
                    onClicked: {
                        stepper.forceActiveFocus()
                        stepper.stepBy(half.index === 0 ? -1 : 1)
                    }
                    Accessible.role: Accessible.Button
                    Accessible.name: half.index === 0 ? stepper.element.decreaseName : stepper.element.increaseName
                    Accessible.onPressAction: stepper.stepBy(half.index === 0 ? -1 : 1)
                }
            }
        }
    }
    readonly property string spokenName: element.accessibilityName
    Accessible.role: Accessible.SpinBox
    Accessible.name: spokenName
    Accessible.description: String(element.value)
}
