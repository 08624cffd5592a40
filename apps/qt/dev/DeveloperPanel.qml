pragma ComponentBehavior: Bound
import QtQuick
import Ostrel

// The developer panel (Ctrl+D): the phone's radios, position and reminders as this machine
// simulates them, and the tail of the debug log.
Item {
    id: panel

    component PanelButton: Rectangle {
        id: panelButton
        property string label: ""
        signal activated()
        width: caption.implicitWidth + 16
        height: 28
        radius: 4
        color: tap.pressed ? "#5A5A5A" : "#3C3C3C"
        border.color: "#6A6A6A"
        Text {
            textFormat: Text.PlainText
            id: caption
            anchors.centerIn: parent
            text: panelButton.label
            color: "white"
            font.family: Theme.family
            font.pixelSize: 12
        }
        MouseArea { id: tap; anchors.fill: parent; onClicked: panelButton.activated() }
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.onPressAction: activated()
    }
    component PanelField: Rectangle {
        property alias text: input.text
        property string label: ""
        width: 72
        height: 28
        radius: 4
        color: "#1E1E1E"
        border.color: "#6A6A6A"
        TextInput {
            id: input
            anchors.fill: parent
            anchors.margins: 6
            color: "white"
            font.family: Theme.family
            font.pixelSize: 12
            clip: true
            Accessible.role: Accessible.EditableText
            Accessible.name: parent.label
        }
    }
    component PanelText: Text {
        color: "#DDDDDD"
        font.family: Theme.family
        font.pixelSize: 12
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.3
        MouseArea { anchors.fill: parent; onClicked: panel.visible = false }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.min(parent.height * 0.75, content.implicitHeight + 24)
        color: "#262626"
        MouseArea { anchors.fill: parent }

        Flickable {
            anchors.fill: parent
            anchors.margins: 12
            contentHeight: content.implicitHeight
            clip: true

            Column {
                id: content
                width: parent.width
                spacing: 10

                PanelText { text: "Developer panel"; font.pixelSize: 15; font.weight: Font.DemiBold; color: "white" }

                Row {
                    spacing: 8
                    PanelText { anchors.verticalCenter: parent.verticalCenter; text: "Network (" + Developer.networkSource + "):" }
                    PanelButton {
                        label: Developer.networkOffline ? "Offline - go online" : "Online - go offline"
                        onActivated: Developer.networkOffline = !Developer.networkOffline
                    }
                }
                Row {
                    spacing: 8
                    PanelText { anchors.verticalCenter: parent.verticalCenter; text: "Bluetooth:" }
                    PanelButton {
                        label: Developer.bluetoothOn ? "On - turn off" : "Off - turn on"
                        onActivated: Developer.bluetoothOn = !Developer.bluetoothOn
                    }
                    PanelText { anchors.verticalCenter: parent.verticalCenter; text: Developer.ranging ? "ranging" : "not ranging" }
                }
                Row {
                    spacing: 6
                    PanelText { anchors.verticalCenter: parent.verticalCenter; text: "Beacon:" }
                    PanelField { id: major; text: "1"; label: "Beacon major" }
                    PanelField { id: minor; text: "1"; label: "Beacon minor" }
                    PanelButton { label: "Range"; onActivated: Developer.rangeBeacon(parseInt(major.text), parseInt(minor.text), 1.5) }
                    PanelButton { label: "Enter"; onActivated: Developer.enterBeaconRegion() }
                    PanelButton { label: "Exit"; onActivated: Developer.exitBeaconRegion() }
                }
                Row {
                    spacing: 6
                    PanelText { anchors.verticalCenter: parent.verticalCenter; text: "Location:" }
                    PanelField { id: latitude; text: "40.7580"; label: "Latitude" }
                    PanelField { id: longitude; text: "-73.9855"; label: "Longitude" }
                    PanelButton { label: "Set"; onActivated: Developer.setLocation(parseFloat(latitude.text), parseFloat(longitude.text)) }
                    PanelButton { label: "Allow"; onActivated: Developer.setLocationAuthorized(true) }
                    PanelButton { label: "Deny"; onActivated: Developer.setLocationAuthorized(false) }
                }
                PanelText { text: "Position: " + Developer.location }
                Row {
                    spacing: 8
                    PanelText { anchors.verticalCenter: parent.verticalCenter; text: "Reminders (" + Developer.reminders.length + "):" }
                    PanelButton { label: "Fire next"; onActivated: Developer.fireNextReminder() }
                    PanelButton { label: "Fire due"; onActivated: Developer.fireDueReminders() }
                }
                Row {
                    spacing: 8
                    PanelText { anchors.verticalCenter: parent.verticalCenter; text: "Notification alerts:" }
                    PanelButton { label: "Allow"; onActivated: Developer.setAlertsAllowed(true) }
                    PanelButton { label: "Deny"; onActivated: Developer.setAlertsAllowed(false) }
                }
                Repeater {
                    model: Developer.reminders.length
                    delegate: PanelText {
                        required property int index
                        width: content.width
                        elide: Text.ElideRight
                        text: Developer.reminders[index]
                    }
                }
                PanelText { text: "Debug log"; font.weight: Font.DemiBold }
                Repeater {
                    model: Math.min(10, Developer.logLines.length)
                    delegate: PanelText {
                        required property int index
                        width: content.width
                        elide: Text.ElideRight
                        font.family: "Liberation Mono"
                        font.pixelSize: 10
                        text: Developer.logLines[Developer.logLines.length - Math.min(10, Developer.logLines.length) + index]
                    }
                }
                PanelButton { label: "Close"; onActivated: panel.visible = false }
            }
        }
    }
}
