import QtQuick
import Ostrel

// A one-column wheel: the chosen row sits in the middle band; flicking to a row or tapping it picks
// it.
ElementDelegate {
    id: picker

    readonly property var rows: element.rows ? element.rows : []
    readonly property real rowHeight: 36

    implicitWidth: 280
    implicitHeight: rowHeight * 5

    Rectangle {
        anchors.centerIn: parent
        width: parent.width
        height: picker.rowHeight
        color: "transparent"
        border.color: Theme.separator
        border.width: 1
    }

    ListView {
        id: wheel
        anchors.fill: parent
        clip: true
        model: picker.rows.length
        preferredHighlightBegin: (height - picker.rowHeight) / 2
        preferredHighlightEnd: (height + picker.rowHeight) / 2
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: Bridge.animationsEnabled ? 200 : 0
        snapMode: ListView.SnapToItem
        currentIndex: picker.element.selected !== undefined ? picker.element.selected : 0
        onMovementEnded: {
            if (currentIndex !== picker.element.selected)
                Bridge.pickRow(picker.element.id, currentIndex)
        }
        delegate: Text {
            required property int index
            width: wheel.width
            height: picker.rowHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: picker.rows[index]
            color: index === wheel.currentIndex ? Theme.text : Theme.secondaryText
            font.family: Theme.family
            font.pixelSize: index === wheel.currentIndex ? 20 : 17
            MouseArea {
                anchors.fill: parent
                onClicked: Bridge.pickRow(picker.element.id, parent.index)
            }
            Accessible.role: Accessible.ListItem
            Accessible.name: text
            Accessible.selected: index === picker.element.selected
            Accessible.onPressAction: Bridge.pickRow(picker.element.id, index)
        }
    }
    Accessible.role: Accessible.List
    Accessible.name: element.id !== undefined ? element.id : ""
}
