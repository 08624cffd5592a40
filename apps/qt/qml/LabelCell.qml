import QtQuick

// OSTLabelAndSeparatorTableViewCell: one text (centred for "No Results") and the arrow when asked.
RowContent {

    RowText {
        anchors.fill: parent
        anchors.leftMargin: Theme.edge
        anchors.rightMargin: Theme.edge + (arrow.visible ? arrow.width + Theme.edge : 0)
        horizontalAlignment: parent.cell.centred ? Text.AlignHCenter : Text.AlignLeft
        text: parent.cell.text !== undefined ? parent.cell.text : ""
    }
    RowArrow {
        id: arrow
        visible: parent.cell.arrow === true
        anchors.right: parent.right
        anchors.rightMargin: Theme.edge
        anchors.verticalCenter: parent.verticalCenter
    }
    RowLine {}
}
