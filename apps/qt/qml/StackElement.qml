import QtQuick
import QtQuick.Layouts

// Children top to bottom (vertical) or leading to trailing (horizontal). In a column, a child that
// wants the remaining height (a table, a map) gets it; in a row, texts and fields share the width
// left by images, buttons and switches. A column's picture named as a background
// ("backgroundImageView", "hotelBackgroundImageView", ...) lies behind the other children and fills
// the column, as the phone's layouts place it; `contentTop` keeps the others clear of a clear bar.
Item {
    id: stack
    property var element: ({})
    property var where: ({})
    property bool inset: true
    property bool compact: false
    property real contentTop: 0
    property Item backdrop: null

    readonly property bool vertical: element.axis !== "horizontal"
    readonly property var children_: element.children ? element.children : []
    readonly property real gap: element.spacing ? element.spacing : 0
    readonly property int backgroundIndex: {
        if (!vertical)
            return -1
        for (var i = 0; i < children_.length; ++i) {
            var child = children_[i]
            if (child.kind === "image" && /background/i.test(child.id))
                return i
        }
        return -1
    }
    readonly property bool anyExpands: element.expands === true

    implicitWidth: vertical ? column.implicitWidth : row.implicitWidth + (inset ? 2 * Theme.edge : 0)
    implicitHeight: vertical ? column.implicitHeight + contentTop : row.implicitHeight

    function widens(kind, child) {
        return kind === "label" || kind === "textfield" || kind === "searchbar" || kind === "textview"
            || kind === "segments" || kind === "richtext" || kind === "table" || kind === "map"
            || kind === "panel" || kind === "placeholder" || (kind === "stack" && child.axis === "vertical")
            || kind === "grid" || kind === "barcode"
    }

    Loader {
        id: background
        anchors.fill: parent
        active: stack.backgroundIndex >= 0
        sourceComponent: Image {
            source: stack.backgroundIndex >= 0 ? stack.children_[stack.backgroundIndex].source : ""
            fillMode: Image.PreserveAspectCrop
            clip: true
        }
    }

    ColumnLayout {
        id: column
        visible: stack.vertical
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: stack.contentTop
        height: stack.anyExpands ? stack.height - stack.contentTop : implicitHeight
        spacing: stack.gap
        Repeater {
            model: stack.vertical ? stack.children_.length : 0
            delegate: ElementView {
                required property int index
                readonly property bool isBackground: index === stack.backgroundIndex
                visible: !isBackground
                element: isBackground ? null : stack.children_[index]
                where: stack.where
                inset: stack.inset
                compact: stack.compact
                backdrop: background.item ? background.item : stack.backdrop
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
                compact: stack.compact
                backdrop: stack.backdrop
                Layout.fillWidth: element ? stack.widens(element.kind, element) : false
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: Layout.fillWidth ? 10 : implicitWidth
                Layout.minimumHeight: implicitHeight
            }
        }
    }
}
