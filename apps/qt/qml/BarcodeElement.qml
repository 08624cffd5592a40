import QtQuick
import Ostrel

// An encoded barcode: its dark modules drawn crisp on white, the encoded text beneath.
ElementDelegate {
    id: barcode

    readonly property var rows: element.rows ? element.rows : []
    readonly property int columns: element.columns > 0 ? element.columns : 1
    readonly property real module: Math.max(1, Math.floor((width - 2 * sideInset) / columns))

    implicitWidth: columns + 2 * sideInset
    implicitHeight: 90 + caption.implicitHeight + 8

    Rectangle {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        y: 4
        width: barcode.module * barcode.columns + 16
        height: 90
        color: Theme.plate

        Canvas {
            id: bars
            x: 8
            y: 8
            width: barcode.module * barcode.columns
            height: 74
            onPaint: {
                var context = getContext("2d")
                context.clearRect(0, 0, width, height)
                context.fillStyle = Theme.ink
                var rowCount = barcode.rows.length
                if (rowCount === 0)
                    return
                var rowHeight = height / rowCount
                for (var r = 0; r < rowCount; ++r) {
                    var line = barcode.rows[r]
                    for (var c = 0; c < line.length; ++c) {
                        if (line.charAt(c) === "1")
                            context.fillRect(c * barcode.module, r * rowHeight, barcode.module, Math.ceil(rowHeight))
                    }
                }
            }
            onWidthChanged: requestPaint()
            Connections {
                target: barcode
                function onRowsChanged() { bars.requestPaint() }
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        id: caption
        anchors.top: card.bottom
        anchors.topMargin: 4
        anchors.horizontalCenter: parent.horizontalCenter
        text: barcode.element.text !== undefined ? barcode.element.text : ""
        font.family: "Liberation Mono"
        font.pixelSize: Theme.scaled(13)
        color: Theme.text
    }
    Accessible.role: Accessible.Graphic
    Accessible.name: barcode.element.accessibilityName
}
