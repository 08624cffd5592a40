import QtQuick
import QtQuick.Layouts

// Children top to bottom (vertical) or leading to trailing (horizontal). In a column, a child that
// wants the remaining height (a table, a map) gets it; in a row, texts and fields share the width
// left by images, buttons and switches.
Item {
    id: stack
    property var element: ({})
    property var where: ({})
    property bool inset: true

    readonly property bool vertical: element.axis !== "horizontal"
    readonly property var children_: element.children ? element.children : []
    readonly property real gap: element.spacing ? element.spacing : 0

    implicitWidth: vertical ? column.implicitWidth : row.implicitWidth + (inset ? 2 * Theme.edge : 0)
    implicitHeight: vertical ? column.implicitHeight : row.implicitHeight

    function widens(kind, child) {
        return kind === "label" || kind === "textfield" || kind === "searchbar" || kind === "textview"
            || kind === "segments" || kind === "richtext" || kind === "table" || kind === "map"
            || kind === "panel" || kind === "placeholder" || (kind === "stack" && child.axis === "vertical")
            || kind === "grid" || kind === "barcode"
    }

    ColumnLayout {
        id: column
        visible: stack.vertical
        anchors.fill: parent
        spacing: stack.gap
        Repeater {
            model: stack.vertical ? stack.children_.length : 0
            delegate: ElementView {
                required property int index
                element: stack.children_[index]
                where: stack.where
                inset: stack.inset
                Layout.fillWidth: true
                Layout.fillHeight: element ? element.expands === true : false
                Layout.preferredHeight: element && element.expands ? -1 : implicitHeight
            }
        }
    }

    RowLayout {
        id: row
        visible: !stack.vertical
        anchors.fill: parent
        anchors.leftMargin: stack.inset ? Theme.edge : 0
        anchors.rightMargin: stack.inset ? Theme.edge : 0
        spacing: Math.max(stack.gap, 8)
        Repeater {
            model: stack.vertical ? 0 : stack.children_.length
            delegate: ElementView {
                required property int index
                element: stack.children_[index]
                where: stack.where
                inset: false
                Layout.fillWidth: element ? stack.widens(element.kind, element) : false
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: Layout.fillWidth ? 10 : implicitWidth
                Layout.minimumHeight: implicitHeight
            }
        }
    }
}
