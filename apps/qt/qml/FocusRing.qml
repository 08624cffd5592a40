import QtQuick
import Ostrel

// The outline a control wears while the keyboard is on it.
Rectangle {
    property color ringColor: Theme.blue
    color: "transparent"
    radius: 5
    border.width: 2
    border.color: ringColor
}
