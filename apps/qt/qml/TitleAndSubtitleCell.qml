import QtQuick

// OSTTitleAndSubtitleTableViewCell: a title over a smaller subtitle, and the arrow when asked.
RowContent {
    id: row

    implicitHeight: texts.implicitHeight + 20

    Column {
        id: texts
        anchors.left: parent.left
        anchors.leftMargin: row.cell.edge
        anchors.right: parent.right
        anchors.rightMargin: row.cell.edge + (arrow.visible ? arrow.width + row.cell.edge : 0)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        RowText {
            width: parent.width
            text: row.cell.title !== undefined ? row.cell.title : ""
        }
        RowText {
            width: parent.width
            font.pixelSize: Theme.scaled(13)
            color: Theme.secondaryText
            text: row.cell.subtitle !== undefined ? row.cell.subtitle : ""
        }
    }
    RowArrow {
        id: arrow
        visible: row.cell.arrow === true
        anchors.right: parent.right
        anchors.rightMargin: row.cell.edge
        anchors.verticalCenter: parent.verticalCenter
    }
}
