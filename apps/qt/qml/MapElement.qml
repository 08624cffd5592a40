pragma ComponentBehavior: Bound
import QtQuick
import Ostrel

// A map drawn without tiles: a plain grid over the region (centre ± half the span), each pin placed
// at its coordinates with its title, and the centre's coordinates in a corner.
ElementDelegate {
    id: map

    readonly property var pins: element.pins ? element.pins : []
    readonly property real latitudeSpan: element.latitudeDelta > 0 ? element.latitudeDelta : 0.01
    readonly property real longitudeSpan: element.longitudeDelta > 0 ? element.longitudeDelta : 0.01

    function xFor(longitude) { return width / 2 + (longitude - element.longitude) / longitudeSpan * width }
    function yFor(latitude) { return height / 2 - (latitude - element.latitude) / latitudeSpan * height }

    implicitWidth: 300
    implicitHeight: 260
    clip: true

    Canvas {
        id: grid
        anchors.fill: parent
        onPaint: {
            var context = getContext("2d")
            context.fillStyle = "#EDEAE2"
            context.fillRect(0, 0, width, height)
            context.strokeStyle = "#D9D4C7"
            context.lineWidth = 1
            var step = 32
            for (var x = (width / 2) % step; x < width; x += step) {
                context.beginPath(); context.moveTo(x, 0); context.lineTo(x, height); context.stroke()
            }
            for (var y = (height / 2) % step; y < height; y += step) {
                context.beginPath(); context.moveTo(0, y); context.lineTo(width, y); context.stroke()
            }
            context.strokeStyle = "#FFFFFF"
            context.lineWidth = 6
            context.beginPath(); context.moveTo(0, height * 0.62); context.lineTo(width, height * 0.48); context.stroke()
            context.beginPath(); context.moveTo(width * 0.3, 0); context.lineTo(width * 0.42, height); context.stroke()
        }
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
    }

    Repeater {
        model: map.pins.length
        delegate: Item {
            id: pin
            required property int index
            readonly property var data_: map.pins[index]
            x: map.xFor(data_.longitude)
            y: map.yFor(data_.latitude)

            Rectangle {
                x: -9; y: -30
                width: 18; height: 18; radius: 9
                color: "#D0393E"
                border.color: "white"; border.width: 2
            }
            Rectangle { x: -1; y: -13; width: 2; height: 13; color: "#8A1F22" }
            Rectangle {
                x: -callout.width / 2; y: -30 - callout.height - 6
                width: callout.width; height: callout.height
                radius: 6; color: "white"; border.color: Theme.border
                visible: pin.data_.title !== "" || pin.data_.subtitle !== ""
                Column {
                    id: callout
                    padding: 6
                    Text { textFormat: Text.PlainText; text: pin.data_.title; font.family: Theme.family; font.pixelSize: Theme.scaled(13); font.weight: Font.Medium; color: Theme.plateText }
                    Text { textFormat: Text.PlainText; text: pin.data_.subtitle; visible: text !== ""; font.family: Theme.family; font.pixelSize: Theme.scaled(11); color: Theme.plateSecondaryText }
                }
            }
            Accessible.role: Accessible.Graphic
            Accessible.name: data_.title
        }
    }

    Rectangle {
        visible: map.element.userLocation === true
        x: map.width / 2 - 7; y: map.height / 2 - 7
        width: 14; height: 14; radius: 7
        color: "#2F80ED"; border.color: "white"; border.width: 2
    }

    Rectangle {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 8
        width: coordinates.implicitWidth + 12
        height: coordinates.implicitHeight + 6
        radius: 4
        color: Qt.rgba(1, 1, 1, 0.85)
        Text {
            textFormat: Text.PlainText
            id: coordinates
            anchors.centerIn: parent
            text: map.element.centreText
            font.family: Theme.family
            font.pixelSize: Theme.scaled(11)
            color: Theme.plateText
        }
    }
    Accessible.role: Accessible.Graphic
    Accessible.name: map.element.accessibilityName
}
