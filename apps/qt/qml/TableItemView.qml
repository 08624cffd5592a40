import QtQuick
import Ostrel

// One item of a table: a section's header or footer view, a gap, or a row, its content drawn by the
// file of its cell or view (Kinds), which reads what it shows here (RowContent). A row that takes
// touches in a table that allows selection sends its selection when tapped; the screens' own rows
// light up while touched, the shared ones do not.
Rectangle {
    id: entry
    // "header", "footer", "gap" or "row", as the table's items model gives it.
    required property string kind
    // The item's values: its section (and row), height, cell or view, where it sits.
    required property var element
    // The model of a screen's own row's or view's elements; null for the shared kinds.
    required property var items
    property string tableId: ""
    property bool selectable: true
    property bool separators: false

    readonly property var item: element
    readonly property bool isRow: kind === "row"
    readonly property bool isHeader: kind === "header" || kind === "footer"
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

    width: 320
    // A row that takes touches is never lower than a fingertip needs.
    // At a large text size a row of fixed height still grows to what its texts need.
    readonly property real fixedHeight: !(item.height > 0) ? 0
        : (takesTouches ? Math.max(item.height, Theme.minimumTarget) : item.height)
    height: automaticHeight ? Math.max(content.implicitHeight, Theme.minimumTarget)
          : (item.height > 0 ? (Theme.textScale > 1 ? Math.max(fixedHeight, content.implicitHeight) : fixedHeight) : 0)
    implicitHeight: height
    color: isHeader && item.view && item.view.type !== "custom" ? Theme.background
         : (highlightsWhenTouched && takesTouches && area.pressed ? Theme.highlight : "transparent")

    MouseArea {
        id: area
        anchors.fill: parent
        z: -1
        enabled: entry.takesTouches
        onClicked: Bridge.selectRow(entry.tableId, entry.item.section, entry.item.row)
    }

    Loader {
        id: content
        anchors.fill: parent
        source: Kinds.tableItemFile(entry.item)
    }

    // The row's accessory image at its right edge, its separator line and the keyboard's ring are
    // made only for the rows that have them: most rows have none, and a screen may hold many rows.
    readonly property string accessory: isRow && cell && cell.accessory !== undefined ? cell.accessory : ""
    readonly property bool separated: isRow && separators
    Loader {
        id: accessoryImage
        anchors.right: parent.right
        anchors.rightMargin: entry.cell ? entry.cell.edge : 0
        anchors.verticalCenter: parent.verticalCenter
        active: entry.accessory !== ""
        // By file: the picture reads its row, and so names this type.
        source: "RowAccessory.qml"
    }
    Loader {
        anchors.left: parent.left
        anchors.leftMargin: entry.cell ? entry.cell.edge : 0
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        active: entry.separated
        sourceComponent: Rectangle {
            color: Theme.separator
        }
    }
    Loader {
        anchors.fill: parent
        anchors.margins: 2
        z: 1
        active: entry.activeFocus
        sourceComponent: FocusRing {}
    }

    // A row that takes no touches is only a group of what it shows; its own controls are reached
    // inside it.
    Accessible.role: takesTouches ? Accessible.ListItem : (isRow ? Accessible.Grouping : Accessible.StaticText)
    // A row is spoken as the core names it; a section's view by its text.
    Accessible.name: isRow ? item.spokenName
                           : (isHeader && item.view && item.view.text !== undefined ? item.view.text : "")
    Accessible.onPressAction: activate()
}
