pragma ComponentBehavior: Bound
import QtQuick

// A list in sections: header views, rows and footer views in one column over the table's
// background, one delegate per row of the table's items model, which announces only the items that
// changed. A scrolling table fills its area and makes delegates only for the items in view; a fixed
// one is as tall as its items and shows them all.
ElementDelegate {
    id: table

    readonly property bool scrolls: element.scroll !== false
    readonly property string tableId: element.id !== undefined ? element.id : ""
    readonly property bool selectable: element.selection !== false
    readonly property bool separators: element.separators === true

    implicitWidth: 320
    implicitHeight: scrolls ? 300 : fixed.implicitHeight

    Rectangle {
        anchors.fill: parent
        color: Theme.colorOr(table.element.background, Theme.background)
    }

    ListView {
        id: list
        objectName: "tableList"
        visible: table.scrolls
        anchors.fill: parent
        model: table.scrolls ? table.items : null
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        reuseItems: false
        cacheBuffer: 400
        delegate: TableItemView {
            width: list.width
            tableId: table.tableId
            selectable: table.selectable
            separators: table.separators
        }
    }

    Column {
        id: fixed
        visible: !table.scrolls
        width: parent.width
        Repeater {
            model: table.scrolls ? null : table.items
            delegate: TableItemView {
                width: fixed.width
                tableId: table.tableId
                selectable: table.selectable
                separators: table.separators
            }
        }
    }
}
