pragma ComponentBehavior: Bound
import QtQuick
import Ostrel

// Tiles in rows, as many to a row and as large as the core says: each an image over its caption on a
// translucent rounded panel, the core's spacing apart and from the grid's sides, the rows centred in
// the width the grid is given. A disabled tile shows at half opacity and still takes taps.
ElementDelegate {
    id: grid

    readonly property var tiles: element.tiles ? element.tiles : []
    readonly property int columns: Math.max(1, element.columns)
    readonly property real gap: element.spacing !== undefined ? element.spacing : 0
    readonly property real tileWidth: element.tileWidth
    readonly property real tileHeight: element.tileHeight
    readonly property real rowWidth: columns * tileWidth + (columns - 1) * gap
    readonly property real edge: Math.max(0, (width - rowWidth) / 2)

    implicitWidth: rowWidth + 2 * sideInset
    implicitHeight: tiles.length === 0 ? 0
                    : Math.ceil(tiles.length / columns) * (tileHeight + gap) - gap

    Repeater {
        model: grid.tiles.length
        delegate: Item {
            id: tile
            required property int index
            readonly property var data_: grid.tiles[index]
            x: Theme.along(grid.edge + (index % grid.columns) * (grid.tileWidth + grid.gap), width, grid.width,
                          LayoutMirroring.enabled)
            y: Math.floor(index / grid.columns) * (grid.tileHeight + grid.gap)
            width: grid.tileWidth
            height: grid.tileHeight
            opacity: data_.enabled ? 1.0 : 0.5
            activeFocusOnTab: true
            function activate() { Bridge.selectRow(grid.element.id, 0, index) }

            Frosted {
                anchors.fill: parent
                backdrop: grid.backdrop
                radius: 5
            }
            Rectangle {
                anchors.fill: parent
                radius: 5
                // A dark veil over the blur, so the white captions read at 4.5 : 1 over a bright
                // patch of the picture too.
                color: Qt.rgba(0, 0, 0, area.pressed ? 0.2 : 0.3)
                border.color: Qt.rgba(1, 1, 1, 0.25)
                border.width: 1
            }
            Image {
                id: icon
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.verticalCenter
                anchors.bottomMargin: -6
                sourceSize.height: Math.round(parent.height * 0.36)
                source: tile.data_.image
                fillMode: Image.PreserveAspectFit
            }
            Text {
                textFormat: Text.PlainText
                anchors.top: icon.bottom
                anchors.topMargin: 10
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 6
                horizontalAlignment: Text.AlignHCenter
                // At a large text size a word wider than the tile shrinks towards the normal size
                // before it is broken; it never spills out of its tile.
                wrapMode: Text.Wrap
                maximumLineCount: 2
                fontSizeMode: Theme.textScale > 1 ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: Math.floor(font.pixelSize / Theme.textScale)
                text: tile.data_.text
                color: "white"
                font.family: Theme.family
                font.pixelSize: Theme.scaled(15)
            }
            FocusRing {
                anchors.fill: parent
                visible: tile.activeFocus
            }
            MouseArea {
                id: area
                anchors.fill: parent
                onClicked: Bridge.selectRow(grid.element.id, 0, tile.index)
            }
            Accessible.role: Accessible.Button
            Accessible.name: data_.text
            Accessible.description: data_.enabled ? "" : Bridge.layers.texts.unavailable
            Accessible.onPressAction: activate()
        }
    }
}
