import QtQuick

// The outline a control wears while the keyboard is on it: a dark line with a white one inside it,
// each two points wide. Whatever the control and what lies around it (a filled blue button, a plain
// one, the light background, the blue bar, the dark menu, a photograph), one of the two lines stands
// out from it by 3 : 1 or more.
Item {
    id: ring
    property real radius: 5
    readonly property real line: 2

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        radius: ring.radius
        border.width: 2 * ring.line
        border.color: "white"
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        radius: ring.radius
        border.width: ring.line
        border.color: "#1E2224"
    }
}
