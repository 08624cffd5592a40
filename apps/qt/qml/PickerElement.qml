pragma ComponentBehavior: Bound
import QtQuick
import Ostrel

// A one-column wheel: the chosen row sits in the middle band. Flicking to a row or tapping it picks
// it; so do the mouse wheel (a row a notch) and, once the wheel has the focus (a tap or Tab), the up
// and down arrow keys.
ElementDelegate {
    id: picker

    readonly property var rows: element.rows ? element.rows : []
    // Every row is a target a fingertip can hit.
    readonly property real rowHeight: Theme.minimumTarget
    readonly property int selected: element.selected !== undefined ? element.selected : 0
    property real wheelTravel: 0

    function pick(row) {
        if (row >= 0 && row < rows.length && row !== selected)
            Bridge.pickRow(element.id, row)
    }

    activeFocusOnTab: true
    Keys.onUpPressed: pick(selected - 1)
    Keys.onDownPressed: pick(selected + 1)

    implicitWidth: 280
    implicitHeight: rowHeight * 5

    Rectangle {
        anchors.centerIn: parent
        width: parent.width
        height: picker.rowHeight
        color: "transparent"
        border.color: picker.activeFocus ? Theme.blue : Theme.separator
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
        currentIndex: picker.selected
        // Without animations the wheel jumps to a row picked elsewhere (a key, the mouse wheel, the
        // screen itself) at once, rather than on the next animation tick.
        Connections {
            target: picker
            function onSelectedChanged() {
                if (!Bridge.animationsEnabled)
                    wheel.positionViewAtIndex(picker.selected, ListView.Center)
            }
        }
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
            font.pixelSize: Theme.scaled(index === wheel.currentIndex ? 20 : 17)
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    picker.forceActiveFocus()
                    picker.pick(parent.index)
                }
            }
            Accessible.role: Accessible.ListItem
            Accessible.name: text
            Accessible.selected: index === picker.element.selected
            Accessible.onPressAction: Bridge.pickRow(picker.element.id, index)
        }
    }
    // Over the wheel, for the wheel alone: presses and flicks go through to the rows beneath.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: function(event) {
            picker.wheelTravel += event.angleDelta.y
            var notches = picker.wheelTravel > 0 ? Math.floor(picker.wheelTravel / 120) : Math.ceil(picker.wheelTravel / 120)
            if (notches !== 0) {
                picker.wheelTravel -= notches * 120
                picker.pick(Math.max(0, Math.min(picker.rows.length - 1, picker.selected - notches)))
            }
            event.accepted = true
        }
    }
    Accessible.role: Accessible.List
    Accessible.name: element.accessibilityName
}
