import QtQuick
import Ostrel

// One line of editable text with its placeholder; every edit is sent as the field's whole new text.
// Framed fields keep their text 15 points from the sides and 10 from the top and bottom.
ElementDelegate {
    id: field

    readonly property bool framedInset: element.inset === true
    readonly property bool secure: element.secure === true
    readonly property string spokenName: element.accessibilityName
    readonly property real sideMargin: sideInset

    implicitWidth: 200
    // The input's own height holds its 10-point paddings; a fingertip's height at the least.
    implicitHeight: framedInset ? Math.max(input.implicitHeight, Theme.controlHeight) : Theme.controlHeight
    // A field the guest cannot edit but that shows a value (a quantity a stepper sets) reads as that
    // value; only an empty one is dimmed.
    opacity: element.enabled === false && !element.text ? 0.5 : 1

    Item {
        anchors.fill: parent
        anchors.leftMargin: field.sideMargin
        anchors.rightMargin: field.sideMargin

        TextInput {
            id: input
            // Named after its element, so that a check can compare what it shows with the state.
            objectName: field.element.id !== undefined ? "textfield:" + field.element.id : ""
            anchors.fill: parent
            // A framed field keeps its text off the frame: 15 points in a form, 8 in a row.
            leftPadding: field.framedInset ? 15 : (Theme.dresses(field.element) ? 8 : 0)
            rightPadding: field.framedInset ? 15 : (Theme.dresses(field.element) ? 8 : 0)
            topPadding: field.framedInset ? 10 : 0
            bottomPadding: field.framedInset ? 10 : 0
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            // Return in a form's field presses the form's main button; in a field whose Return is
            // "Done" (the valet ticket) it only puts the keyboard away and saves nothing.
            readonly property bool submitsForm: field.element.returnDone !== true
            activeFocusOnTab: enabled
            text: field.element.text !== undefined ? field.element.text : ""
            enabled: field.element.enabled !== false
            echoMode: field.element.secure ? TextInput.Password : TextInput.Normal
            color: Theme.text
            selectionColor: Theme.tintFill
            font.family: Theme.family
            font.pixelSize: Theme.bodySize
            inputMethodHints: field.element.keyboard === "number" ? Qt.ImhDigitsOnly
                            : field.element.keyboard === "email" ? Qt.ImhEmailCharactersOnly
                            : field.element.keyboard === "phone" ? Qt.ImhDialableCharactersOnly : Qt.ImhNone
            onTextEdited: Bridge.typeText(field.element.id, text, field.where)
            // Touching a field is a tap on it: the screen keeps which field has the keyboard.
            onActiveFocusChanged: if (activeFocus && !field.element.focused) Bridge.tap(field.element.id, field.where)
            onAccepted: if (field.element.returnDone) input.focus = false
            Accessible.role: Accessible.EditableText
            Accessible.name: field.spokenName
            // A secure field is spoken through the delegate below, which has no text to give away.
            Accessible.ignored: field.secure
        }

        Text {
            textFormat: Text.PlainText
            anchors.fill: input
            leftPadding: input.leftPadding
            rightPadding: input.rightPadding
            verticalAlignment: Text.AlignVCenter
            visible: input.text.length === 0
            text: field.element.placeholder !== undefined ? field.element.placeholder : ""
            color: Theme.placeholder
            font: input.font
            // At a large text size a long placeholder is set smaller, to the normal size at least.
            fontSizeMode: Theme.textScale > 1 ? Text.HorizontalFit : Text.FixedSize
            minimumPixelSize: Math.floor(input.font.pixelSize / Theme.textScale)
            elide: Text.ElideRight
        }
    }

    // The keyboard's ring round the field while it is typed into, over its frame.
    FocusRing {
        anchors.fill: parent
        anchors.leftMargin: field.sideMargin
        anchors.rightMargin: field.sideMargin
        visible: input.activeFocus
    }

    // Screen readers read a text input's own text as its value, masked or not; a secure field is
    // offered to them as this item, which holds no text. Qt gives assistive tools no name for a
    // password edit, so its label also goes into the description.
    Accessible.role: Accessible.EditableText
    Accessible.name: spokenName
    Accessible.description: spokenName
    Accessible.passwordEdit: true
    Accessible.ignored: !secure

    Connections {
        target: field
        function onElementChanged() {
            if (field.element.focused && !input.activeFocus)
                input.forceActiveFocus()
        }
    }
}
