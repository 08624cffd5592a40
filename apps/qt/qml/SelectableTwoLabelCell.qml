import QtQuick
import Ostrel

// OSTSelectableTwoLabelTableViewCell: a header and a detail text, and its own selection button.
Item {
    id: row
    property var cell: ({})
    property var where: ({})

    implicitHeight: texts.implicitHeight + 24

    Column {
        id: texts
        anchors.left: parent.left
        anchors.leftMargin: Theme.edge
        anchors.right: selectButton.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        RowText {
            width: parent.width
            font.weight: Font.Medium
            text: row.cell.headerText !== undefined ? row.cell.headerText : ""
        }
        RowText {
            width: parent.width
            font.pixelSize: 14
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: row.cell.detailText !== undefined ? row.cell.detailText : ""
        }
    }
    Item {
        id: selectButton
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 44 + Theme.edge
        height: 44
        Image {
            anchors.centerIn: parent
            sourceSize.width: 22
            source: row.cell.selected ? "image://ostrel/SelectionIndicator-Highlighted" : "image://ostrel/SelectionIndicator"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: Bridge.tap(row.cell.buttonId, row.where)
        }
        Accessible.role: Accessible.CheckBox
        Accessible.name: row.cell.headerText !== undefined ? row.cell.headerText : ""
        Accessible.checkable: true
        Accessible.checked: row.cell.selected === true
        Accessible.onPressAction: Bridge.tap(row.cell.buttonId, row.where)
    }
    RowLine {}
}
