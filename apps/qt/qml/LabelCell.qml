import QtQuick

// OSTLabelAndSeparatorTableViewCell: one text (centred for "No Results") and the arrow when asked.
RowContent {
    id: row

    RowText {
        anchors.fill: parent
        anchors.leftMargin: row.cell.edge
        anchors.rightMargin: row.cell.edge + (arrow.visible ? arrow.width + row.cell.edge : 0)
        horizontalAlignment: parent.cell.centred ? Text.AlignHCenter : Text.AlignLeft
        text: parent.cell.text !== undefined ? parent.cell.text : ""
    }
    RowArrow {
        id: arrow
        visible: parent.cell.arrow === true
        anchors.right: parent.right
        anchors.rightMargin: row.cell.edge
        anchors.verticalCenter: parent.verticalCenter
    }
    RowLine { edge: row.cell.edge }
}
