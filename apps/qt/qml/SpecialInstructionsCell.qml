import QtQuick
import Ostrel

// OSTSpecialInstructionsTableViewCell: its caption over a framed text view three lines tall, the
// text 10 points inside each edge, the return key closing the keyboard.
RowContent {
    id: row

    readonly property real lineHeight: Math.ceil(instructionsMetrics.height)
    implicitHeight: 8 + caption.implicitHeight + 4 + 3 * lineHeight + 20 + 8

    FontMetrics {
        id: instructionsMetrics
        font: instructions.font
    }

    Text {
        id: caption
        textFormat: Text.PlainText
        x: row.cell.edge
        y: 8
        width: parent.width - 2 * row.cell.edge
        text: row.cell.spokenName !== undefined ? row.cell.spokenName : ""
        color: Theme.secondaryText
        font.family: Theme.family
        font.pixelSize: Theme.scaled(14)
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.leftMargin: row.cell.edge
        anchors.rightMargin: row.cell.edge
        anchors.topMargin: caption.y + caption.implicitHeight + 4
        anchors.bottomMargin: 8
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: 5
    }
    // The editor covers the frame and the caption: a tap on either edits.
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
        font.pixelSize: Theme.scaled(15)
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
