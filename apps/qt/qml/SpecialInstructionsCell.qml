import QtQuick
import Ostrel

// OSTSpecialInstructionsTableViewCell: a framed text view, its text 10 points inside each edge, the
// return key closing the keyboard.
Item {
    id: row
    property var cell: ({})
    property var where: ({})

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.margins: Theme.edge
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        color: "white"
        border.width: 1
        border.color: Theme.border
        radius: 5
    }
    // The editor covers the whole row, its text inside the frame: a tap anywhere on the row edits.
    TextEdit {
        textFormat: TextEdit.PlainText
        id: instructions
        anchors.fill: parent
        leftPadding: frame.anchors.leftMargin + 10
        rightPadding: frame.anchors.rightMargin + 10
        topPadding: frame.anchors.topMargin + 10
        bottomPadding: frame.anchors.bottomMargin + 10
        clip: true
        wrapMode: TextEdit.Wrap
        color: Theme.text
        font.family: Theme.family
        font.pixelSize: 15
        text: row.cell.text !== undefined ? row.cell.text : ""
        onTextChanged: {
            if (activeFocus && text !== row.cell.text)
                Bridge.typeText(row.cell.textViewId, text, row.where)
        }
        onActiveFocusChanged: if (activeFocus) Bridge.tap(row.cell.textViewId, row.where)
        Keys.onReturnPressed: function(event) { instructions.focus = false; event.accepted = true }
        Accessible.role: Accessible.EditableText
        Accessible.name: row.cell.spokenName !== undefined ? row.cell.spokenName : ""
    }
}
