import QtQuick

// OSTTwoLabelAndSeparatorTableViewCell: a left and a right text, the right one ending where rows
// with and without the arrow line up.
RowContent {
    id: row

    RowText {
        id: leftText
        anchors.left: parent.left
        anchors.leftMargin: row.cell.edge
        anchors.verticalCenter: parent.verticalCenter
        // As wide as its text, leaving the right text its own width (a figure, a date).
        width: Math.min(implicitWidth, parent.width - row.cell.edge - rightText.anchors.rightMargin - 8
                                       - Math.min(rightText.implicitWidth, parent.width * 0.4))
        text: row.cell.leftText !== undefined ? row.cell.leftText : ""
    }
    RowText {
        id: rightText
        anchors.right: parent.right
        anchors.rightMargin: row.cell.rightInset !== undefined ? row.cell.rightInset : row.cell.edge
        anchors.left: leftText.right
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: row.cell.rightText !== undefined ? row.cell.rightText : ""
    }
    RowArrow {
        visible: row.cell.arrow === true
        anchors.right: parent.right
        anchors.rightMargin: row.cell.edge
        anchors.verticalCenter: parent.verticalCenter
    }
    RowLine { edge: row.cell.edge }
}
