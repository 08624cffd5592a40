pragma ComponentBehavior: Bound
import QtQuick
import Ostrel

// One item of a table: a section's header or footer view, a gap, or a row. Only the item's own kind
// is made, and an item that keeps its kind is handed the new values. A row that takes touches in a
// table that allows selection sends its selection when tapped; the screens' own rows light up while
// touched, the shared ones do not.
Rectangle {
    id: entry
    // The item, as the table's rows model gives it (role "item").
    required property var item
    property string tableId: ""
    property bool selectable: true
    property bool separators: false

    property Item content: null
    property string madeFile: ""

    readonly property bool isRow: item.type === "row"
    readonly property bool isHeader: item.type === "header" || item.type === "footer"
    readonly property var cell: isRow ? item.cell : null
    readonly property bool automaticHeight: isRow && item.height < 0
    readonly property bool takesTouches: isRow && selectable && item.touches !== false
    readonly property bool highlightsWhenTouched: isRow && cell && cell.type === "custom"

    // Tab reaches the rows that lead somewhere: the shared selectable kinds, and the screens' own
    // rows that show an accessory arrow. Rows that hold controls of their own are reached through them.
    readonly property bool keyboardStop: takesTouches && cell !== null
        && (accessory !== "" || ["label", "twoLabel", "selectableLabel", "selectableTwoLabel",
                                  "titleAndSubtitle"].indexOf(cell.type) >= 0)
    activeFocusOnTab: keyboardStop
    function activate() {
        if (takesTouches)
            Bridge.selectRow(tableId, item.section, item.row)
    }
    // The ring is made the first time the keyboard reaches the row: most rows never see it.
    property Item focusRing: null
    onActiveFocusChanged: {
        if (activeFocus && !focusRing) {
            focusRing = Kinds.make("FocusRing.qml", entry, { "z": 1 })
            focusRing.anchors.fill = entry
            focusRing.anchors.margins = 2
            focusRing.visible = Qt.binding(function() { return entry.activeFocus })
        }
    }

    width: 320
    // A row that takes touches is never lower than a fingertip needs.
    height: automaticHeight ? Math.max(content ? content.implicitHeight : 0, Theme.minimumTarget)
          : (item.height > 0 ? (takesTouches ? Math.max(item.height, Theme.minimumTarget) : item.height) : 0)
    implicitHeight: height
    color: isHeader && item.view && item.view.type !== "custom" ? Theme.background
         : (highlightsWhenTouched && takesTouches && area.pressed ? Theme.highlight : "transparent")

    function placeOf(next) {
        return { "table": tableId, "section": next.section, "row": next.row }
    }
    function samePlace(a, b) {
        return a.table === b.table && a.section === b.section && a.row === b.row
    }
    function sync() {
        var next = item
        var row = next.type === "row"
        // Read from the item itself: when the item changes, the properties derived from it may not
        // have caught up yet.
        var file = Kinds.tableItemFile(next)
        if (file !== madeFile) {
            madeFile = file
            if (content) {
                content.visible = false
                content.destroy()
                content = null
            }
            if (file !== "") {
                var properties = row ? { "cell": next.cell, "where": placeOf(next) } : { "view": next.view }
                properties.width = entry.width
                properties.height = entry.height
                content = Kinds.make(file, entry, properties)
                content.anchors.fill = entry
            }
        } else if (content) {
            if (row) {
                if (content.cell !== next.cell)
                    content.cell = next.cell
                var place = placeOf(next)
                if (!samePlace(content.where, place))
                    content.where = place
            } else if (content.view !== next.view) {
                content.view = next.view
            }
        }
    }
    onItemChanged: sync()
    onTableIdChanged: if (content && isRow && !samePlace(content.where, placeOf(item))) content.where = placeOf(item)
    Component.onCompleted: {
        sync()
        syncDecorations()
    }

    MouseArea {
        id: area
        anchors.fill: parent
        z: -1
        enabled: entry.takesTouches
        onClicked: Bridge.selectRow(entry.tableId, entry.item.section, entry.item.row)
    }

    // The row's accessory image at its right edge and its separator line, made only for the rows
    // that have them: most rows have neither, and a screen may hold many rows.
    readonly property string accessory: isRow && cell && cell.accessory !== undefined ? cell.accessory : ""
    readonly property bool separated: isRow && separators
    property Item accessoryImage: null
    property Item separatorLine: null
    function syncDecorations() {
        if (accessory !== "" && !accessoryImage) {
            accessoryImage = Kinds.make("RowAccessory.qml", entry, { "edge": entry.cell.edge })
            accessoryImage.source = Qt.binding(function() { return entry.accessory })
        } else if (accessory === "" && accessoryImage) {
            accessoryImage.destroy()
            accessoryImage = null
        }
        if (separated && !separatorLine) {
            separatorLine = Kinds.make("RowLine.qml", entry, { "edge": entry.cell.edge })
        } else if (!separated && separatorLine) {
            separatorLine.destroy()
            separatorLine = null
        }
    }
    onAccessoryChanged: syncDecorations()
    onSeparatedChanged: syncDecorations()

    // A row that takes no touches is only a group of what it shows; its own controls are reached
    // inside it.
    Accessible.role: takesTouches ? Accessible.ListItem : (isRow ? Accessible.Grouping : Accessible.StaticText)
    Accessible.name: {
        var c = cell
        if (!c)
            return isHeader && item.view && item.view.text !== undefined ? item.view.text : ""
        switch (c.type) {
        case "label": case "selectableLabel": return c.text
        // The box is spoken by its caption; the editor inside speaks what was typed.
        case "specialInstructions": return c.spokenName !== undefined ? c.spokenName : ""
        case "twoLabel": return c.leftText + " " + c.rightText
        case "selectableTwoLabel": return c.headerText + " " + c.detailText
        case "titleAndSubtitle": return c.title + " " + c.subtitle
        case "singleButton": return c.button.title
        default: return Theme.spokenText(c.children, c.name)
        }
    }
    Accessible.onPressAction: activate()
}
