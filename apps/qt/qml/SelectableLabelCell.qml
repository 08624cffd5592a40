import QtQuick

// OSTSelectableLabelAndSeparatorTableViewCell: a text and the selection mark, highlighted on the
// chosen row.
RowContent {
    id: row

    RowText {
        anchors.fill: parent
        anchors.leftMargin: row.cell.edge
        anchors.rightMargin: 2 * row.cell.edge + 22
        text: row.cell.text !== undefined ? row.cell.text : ""
    }
    Image {
        anchors.right: parent.right
        anchors.rightMargin: row.cell.edge
        anchors.verticalCenter: parent.verticalCenter
        sourceSize.width: 22
        source: row.cell.chosen ? "image://ostrel/SelectionIndicator-Highlighted" : "image://ostrel/SelectionIndicator"
    }
    RowLine { edge: row.cell.edge }
}
