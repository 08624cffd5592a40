pragma ComponentBehavior: Bound
import QtQuick
import Ostrel

// An alert over a dimmed window: title, message and its buttons in their order, side by side when
// there are two whose titles fit half the box, one under the other otherwise. Cancel-style titles are
// bold, destructive ones red.
LayerDelegate {
    id: alertView
    readonly property var alert: content

    readonly property var actions: alert.actions ? alert.actions : []
    readonly property int returnAction: alert.returnAction !== undefined ? alert.returnAction : -1
    // Measured bold, the wider of the two weights; 16 points of the half are its margins.
    readonly property bool sideBySide: actions.length === 2
                                       && Math.max(firstTitle.advanceWidth, secondTitle.advanceWidth) <= box.width / 2 - 16
    TextMetrics {
        id: firstTitle
        font.family: Theme.family
        font.pixelSize: Theme.scaled(17)
        font.weight: Font.DemiBold
        text: alertView.actions.length > 0 ? alertView.actions[0].title : ""
    }
    TextMetrics {
        id: secondTitle
        font: firstTitle.font
        text: alertView.actions.length > 1 ? alertView.actions[1].title : ""
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.4
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        id: box
        anchors.centerIn: parent
        // Wider for large text, so that titles and buttons keep their words whole.
        width: Math.min(270 * Math.max(1, Theme.textScale * 0.75), parent.width - 32)
        height: texts.height + buttons.height
        radius: 13
        color: Theme.sheet
        clip: true

        Column {
            id: texts
            width: parent.width
            topPadding: 19
            bottomPadding: 19
            spacing: 4
            Text {
                textFormat: Text.PlainText
                width: parent.width - 32
                x: 16
                visible: text !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: alertView.alert.title !== undefined ? alertView.alert.title : ""
                color: Theme.sheetText
                font.family: Theme.family
                font.pixelSize: Theme.scaled(17)
                font.weight: Font.DemiBold
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width - 32
                x: 16
                visible: text !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: alertView.alert.message !== undefined ? alertView.alert.message : ""
                color: Theme.sheetText
                font.family: Theme.family
                font.pixelSize: Theme.scaled(13)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Item {
            id: buttons
            anchors.top: texts.bottom
            width: parent.width
            height: alertView.sideBySide ? Theme.controlHeight : alertView.actions.length * Theme.controlHeight

            Repeater {
                model: alertView.actions
                delegate: Item {
                    id: action
                    required property int index
                    required property var modelData
                    objectName: "alertAction:" + data_.title
                    readonly property var data_: modelData
                    x: alertView.sideBySide ? Theme.along(index * buttons.width / 2, width, buttons.width, LayoutMirroring.enabled) : 0
                    y: alertView.sideBySide ? 0 : index * Theme.controlHeight
                    width: alertView.sideBySide ? buttons.width / 2 : buttons.width
                    height: Theme.controlHeight
                    activeFocusOnTab: true
                    function activate() { Bridge.chooseAlertAction(index) }
                    // The action the core gives the Return key.
                    readonly property bool returnDefault: action.index === alertView.returnAction
                    Rectangle { width: parent.width; height: 1; color: Theme.sheetLine }
                    Rectangle { visible: alertView.sideBySide && action.index === 1; x: LayoutMirroring.enabled ? parent.width - 1 : 0; width: 1; height: parent.height; color: Theme.sheetLine }
                    Rectangle { anchors.fill: parent; anchors.topMargin: 1; color: Theme.sheetPressed; visible: tap.pressed }
                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        width: parent.width - 16
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: action.data_.title
                        color: action.data_.style === "destructive" ? Theme.destructive : Theme.blue
                        font.family: Theme.family
                        font.pixelSize: Theme.scaled(17)
                        font.weight: action.data_.style === "cancel" ? Font.DemiBold : Font.Normal
                    }
                    FocusRing {
                        anchors.fill: parent
                        anchors.margins: 2
                        visible: action.activeFocus
                    }
                    MouseArea {
                        id: tap
                        anchors.fill: parent
                        onClicked: Bridge.chooseAlertAction(action.index)
                    }
                    Accessible.role: Accessible.Button
                    Accessible.name: data_.title
                    Accessible.onPressAction: activate()
                }
            }
        }
    }
    Accessible.role: Accessible.AlertMessage
    Accessible.name: alert.title !== undefined ? alert.title : ""
}
