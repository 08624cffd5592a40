import QtQuick

// One item of a table: a section's header or footer view, a gap, or a row. A row that takes touches
// in a table that allows selection sends its selection when tapped.
Item {
    id: entry
    property var item: ({})
    property string tableId: ""
    property bool selectable: true
    property bool separators: false

    readonly property bool isRow: item.type === "row"
    readonly property bool isHeader: item.type === "header" || item.type === "footer"
    readonly property bool automaticHeight: isRow && item.height < 0
    readonly property var rowPlace: isRow ? { "table": tableId, "section": item.section, "row": item.row } : ({})
    readonly property bool takesTouches: isRow && selectable && item.touches !== false
    readonly property bool highlightsWhenTouched: isRow && item.cell && item.cell.type === "custom"

    width: 320
    height: automaticHeight ? Math.max(content.item ? content.item.implicitHeight : 0, 44)
                            : (item.height > 0 ? item.height : 0)
    implicitHeight: height

    Rectangle {
        anchors.fill: parent
        color: Theme.highlight
        visible: entry.highlightsWhenTouched && area.pressed && entry.takesTouches
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: entry.takesTouches
        onClicked: bridge.selectRow(entry.tableId, entry.item.section, entry.item.row)
    }

    Loader {
        id: content
        anchors.fill: parent
        sourceComponent: entry.isRow ? rowComponent : (entry.isHeader ? headerComponent : null)
    }
    Component {
        id: rowComponent
        CellView {
            cell: entry.item.cell
            where: entry.rowPlace
            automaticHeight: entry.automaticHeight
        }
    }
    Component {
        id: headerComponent
        HeaderViewItem { view: entry.item.view }
    }

    Rectangle {
        visible: entry.isRow && entry.separators
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.leftMargin: Theme.edge
        anchors.right: parent.right
        height: 1
        color: Theme.separator
    }

    Accessible.role: isRow ? Accessible.ListItem : Accessible.StaticText
    Accessible.name: content.item && isRow ? content.item.accessibleText : ""
    Accessible.onPressAction: if (takesTouches) bridge.selectRow(tableId, item.section, item.row)
}
