import QtQuick

// OSTSingleButtonTableViewCell: its one button across the row. A row sized to its content keeps
// the row padding above and below the button, so that buttons in rows one under the other do not
// touch.
Item {
    id: row
    property var cell: ({})
    property var where: ({})

    implicitHeight: button.implicitHeight + 2 * row.cell.padding

    ElementView {
        id: button
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        element: row.cell.button !== undefined ? row.cell.button : null
        where: row.where
        inset: true
    }
}
