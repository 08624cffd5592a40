import QtQuick

// The blurred look of a translucent panel over a picture: the part of the backdrop behind it,
// shrunk and smoothly scaled back up, under the panel's own fill.
Item {
    id: frosted
    objectName: "frosted"
    property Item backdrop: null
    property real radius: 0

    // The part of the backdrop behind the panel, looked at again before every frame: the panel
    // moves with whatever holds it (a column settling, a list scrolling, a screen sliding in), and
    // no signal tells it of its place in the window changing.
    property rect area: Qt.rect(0, 0, 0, 0)
    function place() {
        var next = backdrop && width > 0 && height > 0 ? backdrop.mapFromItem(frosted, 0, 0, width, height)
                                                       : Qt.rect(0, 0, 0, 0)
        if (next.x !== area.x || next.y !== area.y || next.width !== area.width || next.height !== area.height)
            area = next
    }
    Connections {
        target: frosted.Window.window
        function onAfterAnimating() { frosted.place() }
    }
    Component.onCompleted: place()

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
