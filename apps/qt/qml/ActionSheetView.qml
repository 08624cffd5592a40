pragma ComponentBehavior: Bound
import QtQuick
import Ostrel

// An action sheet at the bottom of a dimmed window: title and message, then the actions in their
// order; a cancel-style action stands apart below the others, as on the phone.
LayerDelegate {
    id: sheet
    readonly property var alert: content

    readonly property var actions: alert.actions ? alert.actions : []
    readonly property bool hasHeading: (alert.title !== undefined && alert.title !== "")
                                       || (alert.message !== undefined && alert.message !== "")

    function isCancel(index) { return actions[index].style === "cancel" }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.4
        MouseArea { anchors.fill: parent }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        spacing: 8

        Rectangle {
            width: parent.width
            height: group.height
            radius: 13
            color: Theme.sheet
            clip: true
            Column {
                id: group
                width: parent.width
                Column {
                    visible: sheet.hasHeading
                    width: parent.width
                    topPadding: 14
                    bottomPadding: 14
                    spacing: 4
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width - 32; x: 16
                        visible: text !== ""
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: sheet.alert.title !== undefined ? sheet.alert.title : ""
                        color: Theme.secondaryText
                        font.family: Theme.family; font.pixelSize: Theme.scaled(13); font.weight: Font.DemiBold
                    }
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width - 32; x: 16
                        visible: text !== ""
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: sheet.alert.message !== undefined ? sheet.alert.message : ""
                        color: Theme.secondaryText
                        font.family: Theme.family; font.pixelSize: Theme.scaled(13)
                    }
                }
                Repeater {
                    model: sheet.actions
                    delegate: SheetButton {
                        required property int index
                        required property var modelData
                        visible: !sheet.isCancel(index)
                        height: visible ? Math.round(57 * Math.max(1, (1 + Theme.textScale) / 2)) : 0
                        actionIndex: index
                        action: modelData
                        topLine: index > 0 || sheet.hasHeading
                    }
                }
            }
        }

        Repeater {
            model: sheet.actions
            delegate: Rectangle {
                id: cancelPlace
                required property int index
                required property var modelData
                visible: sheet.isCancel(index)
                width: parent.width
                height: visible ? Math.round(57 * Math.max(1, (1 + Theme.textScale) / 2)) : 0
                radius: 13
                color: Theme.sheetButton
                clip: true
                SheetButton {
                    height: parent.height
                    actionIndex: cancelPlace.index
                    action: cancelPlace.modelData
                    topLine: false
                }
            }
        }
    }

    component SheetButton: Item {
        id: sheetButton
        objectName: sheetButton.action.title !== undefined ? "alertAction:" + sheetButton.action.title : ""
        property int actionIndex: 0
        property var action: ({})
        property bool topLine: true
        width: parent ? parent.width : 0
        activeFocusOnTab: visible
        function activate() { Bridge.chooseAlertAction(sheetButton.actionIndex) }
        Rectangle { visible: sheetButton.topLine; width: parent.width; height: 1; color: Theme.sheetLine }
        Rectangle { anchors.fill: parent; color: Theme.sheetPressed; visible: tap.pressed }
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: sheetButton.action.title !== undefined ? sheetButton.action.title : ""
            color: sheetButton.action.style === "destructive" ? Theme.destructive : Theme.blue
            font.family: Theme.family
            font.pixelSize: Theme.scaled(20)
            font.weight: sheetButton.action.style === "cancel" ? Font.DemiBold : Font.Normal
        }
        FocusRing {
            anchors.fill: parent
            anchors.margins: 2
            visible: sheetButton.activeFocus
        }
        MouseArea {
            id: tap
            anchors.fill: parent
            onClicked: Bridge.chooseAlertAction(sheetButton.actionIndex)
        }
        Accessible.role: Accessible.Button
        Accessible.name: action.title !== undefined ? action.title : ""
        Accessible.onPressAction: activate()
    }
}
