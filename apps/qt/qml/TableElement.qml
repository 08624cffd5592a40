import QtQuick

// A list in sections: header views, rows and footer views in one column over the table's
// background. A scrolling table fills its area and creates rows as they come into view; a fixed one
// is as tall as its rows.
Item {
    id: table
    property var element: ({})
    property var where: ({})
    property bool inset: true
    property bool compact: false
    property real contentTop: 0
    property Item backdrop: null

    readonly property var items: element.items ? element.items : []
    readonly property bool scrolls: element.scroll !== false

    implicitWidth: 320
    implicitHeight: scrolls ? 300 : fixed.implicitHeight

    Rectangle {
        anchors.fill: parent
        color: Theme.colorOr(table.element.background, Theme.background)
    }

    ListView {
        id: list
        visible: table.scrolls
        anchors.fill: parent
        model: table.scrolls ? table.items.length : 0
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        reuseItems: false
        cacheBuffer: 400
        delegate: TableItemView {
            required property int index
            width: list.width
            item: table.items[index]
            tableId: table.element.id !== undefined ? table.element.id : ""
            selectable: table.element.selection !== false
            separators: table.element.separators === true
        }
    }

    Column {
        id: fixed
        visible: !table.scrolls
        width: parent.width
        Repeater {
            model: table.scrolls ? 0 : table.items.length
            delegate: TableItemView {
                required property int index
                width: fixed.width
                item: table.items[index]
                tableId: table.element.id !== undefined ? table.element.id : ""
                selectable: table.element.selection !== false
                separators: table.element.separators === true
            }
        }
    }
}
