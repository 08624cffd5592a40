import QtQuick

// OSTSingleButtonTableViewCell: its one button across the row.
Item {
    id: row
    property var cell: ({})
    property var where: ({})

    ElementView {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        element: row.cell.button !== undefined ? row.cell.button : null
        where: row.where
        inset: true
    }
}
