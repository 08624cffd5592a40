import QtQuick
import Ostrel

// Several lines of text, editable unless said otherwise, its text 10 points inside each edge; every
// edit is sent as the whole new text.
ElementDelegate {
    id: textView

    readonly property real sideMargin: sideInset

    implicitWidth: 200
    implicitHeight: element.scroll === false ? Math.max(edit.implicitHeight, 44) : 110

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.leftMargin: textView.sideMargin
        anchors.rightMargin: textView.sideMargin
        contentWidth: width
        contentHeight: edit.implicitHeight
        interactive: textView.element.scroll !== false && contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        TextEdit {
            textFormat: TextEdit.PlainText
            id: edit
            width: flick.width
            // At least the visible box, so that a tap anywhere in it edits.
            height: Math.max(implicitHeight, flick.height)
            padding: 10
            wrapMode: TextEdit.Wrap
            readOnly: textView.element.editable === false
            activeFocusOnTab: !readOnly
            text: textView.element.text !== undefined ? textView.element.text : ""
            color: Theme.text
            selectionColor: Theme.tintFill
            font.family: Theme.family
            font.pixelSize: Theme.scaled(15)
            onTextChanged: {
                if (!readOnly && activeFocus && text !== textView.element.text)
                    Bridge.typeText(textView.element.id, text, textView.where)
            }
            onActiveFocusChanged: if (activeFocus && !textView.element.focused) Bridge.tap(textView.element.id, textView.where)
            Keys.onReturnPressed: function(event) {
                if (textView.element.returnDone) {
                    edit.focus = false
                    event.accepted = true
                } else {
                    event.accepted = false
                }
            }
            Accessible.role: Accessible.EditableText
            Accessible.name: textView.element.accessibilityName
        }
    }

    // The keyboard's ring round the box while it is typed into.
    FocusRing {
        anchors.fill: flick
        visible: edit.activeFocus
    }

    Connections {
        target: textView
        function onElementChanged() {
            if (textView.element.focused && !edit.activeFocus)
                edit.forceActiveFocus()
        }
    }
}
