import QtQuick
import Ostrel

// A search field with the "SearchIcon" and, while searching, a "Cancel" button. Starting to edit
// taps the bar; every edit sends the whole text.
ElementDelegate {
    id: search

    readonly property bool active: element.active === true

    implicitWidth: 300
    implicitHeight: Math.max(44, field.height + 16)

    Rectangle {
        anchors.fill: parent
        color: Theme.highlight
    }

    Rectangle {
        id: field
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: search.active ? cancel.left : parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        height: Math.round(28 * Math.max(1, Theme.textScale * 0.85))
        radius: 5
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        // A tap anywhere on the field, its icon included, puts the keyboard in it at once.
        TapHandler {
            onTapped: input.forceActiveFocus(Qt.MouseFocusReason)
        }

        Image {
            id: icon
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            source: "image://ostrel/SearchIcon"
            sourceSize.height: 14
        }
        TextInput {
            id: input
            anchors.left: icon.right
            anchors.leftMargin: 6
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            // The whole height of the bar takes the tap, though the field is drawn smaller.
            height: Theme.minimumTarget
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            activeFocusOnTab: true
            text: search.element.text !== undefined ? search.element.text : ""
            color: Theme.text
            font.family: Theme.family
            font.weight: Font.Medium
            font.pixelSize: Theme.scaled(13)
            onActiveFocusChanged: if (activeFocus && !search.active) Bridge.tap(search.element.id)
            onTextEdited: Bridge.typeText(search.element.id, text)
            Accessible.role: Accessible.EditableText
            Accessible.name: search.element.accessibilityName
        }
        // The keyboard's ring round the field while it is typed into.
        FocusRing {
            anchors.fill: parent
            visible: input.activeFocus
        }
        Text {
            textFormat: Text.PlainText
            anchors.left: input.left
            anchors.right: input.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            visible: input.text.length === 0
            verticalAlignment: Text.AlignVCenter
            text: search.element.placeholder !== undefined ? search.element.placeholder : ""
            color: Theme.placeholder
            font: input.font
            fontSizeMode: Theme.textScale > 1 ? Text.HorizontalFit : Text.FixedSize
            minimumPixelSize: Math.floor(input.font.pixelSize / Theme.textScale)
            elide: Text.ElideRight
        }
    }

    Text {
        textFormat: Text.PlainText
        id: cancel
        visible: search.active
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: Bridge.layers.texts.cancelSearch
        color: Theme.blue
        font.family: Theme.family
        font.weight: Font.Medium
        font.pixelSize: Theme.scaled(14)
        HitArea {
            width: Math.max(cancel.width + 16, Theme.minimumTarget)
            onClicked: {
                input.focus = false
                Bridge.cancelSearch(search.element.id)
            }
            Accessible.role: Accessible.Button
            Accessible.name: cancel.text
            Accessible.onPressAction: Bridge.cancelSearch(search.element.id)
        }
    }
}
