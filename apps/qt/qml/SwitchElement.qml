import QtQuick
import Ostrel

// An on/off switch, tinted in the app's blue when on; a tap asks for the other state.
ElementDelegate {
    id: toggle

    readonly property bool on: element.on === true
    readonly property bool enabled_: element.enabled !== false

    implicitWidth: 51 + sideInset
    implicitHeight: 31
    opacity: enabled_ ? 1 : 0.5

    activeFocusOnTab: enabled_
    function activate() {
        if (enabled_)
            Bridge.toggleSwitch(element.id, !on, where)
    }

    FocusRing {
        anchors.fill: track
        anchors.margins: -3
        radius: height / 2
        visible: toggle.activeFocus
    }

    Rectangle {
        id: track
        anchors.right: parent.right
        anchors.rightMargin: toggle.sideInset
        anchors.verticalCenter: parent.verticalCenter
        width: 51
        height: 31
        radius: 15.5
        color: toggle.on ? Theme.tintFill : Theme.switchTrack
        Behavior on color { enabled: Bridge.animationsEnabled; ColorAnimation { duration: 150 } }

        Rectangle {
            width: 27
            height: 27
            radius: 13.5
            y: 2
            x: toggle.on ? parent.width - width - 2 : 2
            color: "white"
            border.color: Theme.switchKnobRim
            border.width: 0.5
            Behavior on x { enabled: Bridge.animationsEnabled; NumberAnimation { duration: 150 } }
        }
    }

    HitArea {
        parent: track
        enabled: toggle.enabled_
        onClicked: Bridge.toggleSwitch(toggle.element.id, !toggle.on, toggle.where)

        Accessible.role: Accessible.CheckBox
        Accessible.name: toggle.element.accessibilityName
        Accessible.checkable: true
        Accessible.checked: toggle.on
        Accessible.onToggleAction: toggle.activate()
        Accessible.onPressAction: toggle.activate()
    }
}
