import QtQuick

// OSTSingleButtonTableViewCell: its one button across the row. A row sized to its content keeps
// the row padding above and below the button, so that buttons in rows one under the other do not
// touch.
RowContent {
    id: row

    implicitHeight: button.implicitHeight + 2 * row.cell.padding

    ElementSlot {
        id: button
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        kind: "button"
        element: row.cell.button !== undefined ? row.cell.button : ({})
        items: null
    }
}
