pragma ComponentBehavior: Bound
import QtQuick

// A column's background picture, filling the column without being magnified: cropped to cover it
// while that takes the picture at its own size or smaller (a phone), else drawn at its own scale (or
// the column's height, when that is taller) and repeated along the width, so a wide window shows
// more of the scene rather than a blurred enlargement of its middle.
Item {
    id: backdrop
    property url source

    // The picture's own size, read from the picture as drawn when cropped.
    readonly property real naturalWidth: cropped.implicitWidth
    readonly property real naturalHeight: cropped.implicitHeight
    readonly property bool repeats: naturalWidth > 0 && naturalHeight > 0
                                    && Math.max(width / naturalWidth, height / naturalHeight) > 1
    readonly property real rowHeight: Math.max(naturalHeight, height)

    clip: true

    Image {
        id: cropped
        anchors.fill: parent
        source: backdrop.source
        fillMode: Image.PreserveAspectCrop
        visible: !backdrop.repeats
    }
    // Made only when the picture repeats; drawn at the height it is shown, so it stays sharp.
    Repeater {
        model: backdrop.repeats ? 1 : 0
        delegate: Image {
            y: (backdrop.height - height) / 2
            width: backdrop.width
            height: backdrop.rowHeight
            source: backdrop.source
            sourceSize.height: backdrop.rowHeight
            fillMode: Image.TileHorizontally
        }
    }
}
