pragma ComponentBehavior: Bound
import QtQuick

// The navigation bar of a stack with the status strip above it: blue with white items (standard),
// transparent with white items (clear), or the platform's light bar with tinted items. While the
// screen's content has scrolled up under it, it wears the look the state gives for that.
Item {
    id: barView
    objectName: "navigationBar"
    property var bar: null
    property bool contentUnder: false

    readonly property string barStyle: !bar ? "none"
                                       : (contentUnder && bar.scrolledUnderStyle ? bar.scrolledUnderStyle : bar.style)
    // Solid, it hides the content scrolled up under it (the picture checks leave that out).
    readonly property bool coversContent: barStyle === "standard" || barStyle === "default"
    readonly property color itemColor: barStyle === "default" ? Theme.blue : "white"
    readonly property color titleColor: barStyle === "default" ? Theme.plainBarTitle : "white"

    Rectangle {
        anchors.fill: parent
        color: barView.barStyle === "standard" ? Theme.tintFill
             : barView.barStyle === "default" ? Theme.plainBar
             : "transparent"
    }
    Rectangle {
        visible: barView.barStyle === "default"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.plainBarLine
    }

    Item {
        id: content
        visible: barView.bar !== null
        x: 0
        y: Theme.statusBarHeight
        width: parent.width
        height: Theme.barHeight

        Text {
            textFormat: Text.PlainText
            id: titleText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * Math.max(leftItems.width, rightItems.width) - 16)
            horizontalAlignment: Text.AlignHCenter
            // A long title (some languages' words are long) is set smaller before it is elided.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 13
            elide: Text.ElideRight
            text: barView.bar ? barView.bar.title : ""
            color: barView.titleColor
            font.family: Theme.family
            font.pixelSize: Math.min(Theme.scaled(barView.bar && barView.bar.titleStyled ? 20 : 17), Math.round(Theme.barHeight * 0.55))
            font.weight: barView.bar && barView.bar.titleStyled ? Font.Light : Font.DemiBold
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Row {
            id: leftItems
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Repeater {
                model: barView.bar ? barView.bar.left : []
                delegate: BarButtonView {
                    required property var modelData
                    item: modelData
                    tint: barView.itemColor
                }
            }
        }

        Row {
            id: rightItems
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Repeater {
                model: barView.bar ? barView.bar.right : []
                delegate: BarButtonView {
                    required property var modelData
                    item: modelData
                    tint: barView.itemColor
                }
            }
        }
    }
}
