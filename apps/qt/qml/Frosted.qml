import QtQuick

// The blurred look of a translucent panel over a picture: the part of the backdrop behind it,
// shrunk and smoothly scaled back up, under the panel's own fill.
Item {
    id: frosted
    property Item backdrop: null
    property real radius: 0
    // Bumped by the holder when it may have moved.
    property int moved: 0

    readonly property rect area: {
        moved; x; y; width; height
        if (!backdrop || width <= 0 || height <= 0)
            return Qt.rect(0, 0, 0, 0)
        return backdrop.mapFromItem(frosted, 0, 0, width, height)
    }

    clip: radius > 0
    visible: backdrop !== null

    ShaderEffectSource {
        anchors.fill: parent
        sourceItem: frosted.backdrop
        sourceRect: frosted.area
        textureSize: Qt.size(Math.max(1, Math.round(frosted.width / 12)), Math.max(1, Math.round(frosted.height / 12)))
        smooth: true
        live: true
        recursive: false
    }
}
