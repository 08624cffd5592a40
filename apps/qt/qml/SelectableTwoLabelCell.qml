import QtQuick
import Ostrel

// OSTSelectableTwoLabelTableViewCell: a header and a detail text, and its own selection button. A
// row that only reports a choice shows the button dimmed and takes no taps.
RowContent {
    id: row
    readonly property bool interactive: cell.interactive !== false

    implicitHeight: texts.implicitHeight + 24

    // The whole row is the choice's target, not only its small button.
    MouseArea {
        anchors.fill: parent
        enabled: row.interactive
        onClicked: Bridge.tap(row.cell.buttonId, row.where)
    }

    Column {
        id: texts
        anchors.left: parent.left
        anchors.leftMargin: row.cell.edge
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
            font.pixelSize: Theme.scaled(14)
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: row.cell.detailText !== undefined ? row.cell.detailText : ""
        }
    }
    Item {
        id: selectButton
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 44 + row.cell.edge
        height: 44
        Image {
            anchors.centerIn: parent
            opacity: row.interactive ? 1 : 0.4
            sourceSize.width: 22
            // The empty circle in the secondary grey, so the choice can be seen at all (3 : 1).
            source: row.cell.selected ? "image://ostrel/SelectionIndicator-Highlighted"
                                      : Theme.tinted("image://ostrel/SelectionIndicator", Theme.secondaryText)
        }
        MouseArea {
            anchors.fill: parent
            enabled: row.interactive
            onClicked: Bridge.tap(row.cell.buttonId, row.where)
        }
        Accessible.role: Accessible.CheckBox
        Accessible.name: row.cell.headerText !== undefined ? row.cell.headerText : ""
        Accessible.checkable: row.interactive
        Accessible.checked: row.cell.selected === true
        Accessible.onPressAction: if (row.interactive) Bridge.tap(row.cell.buttonId, row.where)
    }
    RowLine { edge: row.cell.edge }
}
