import QtQuick
import Ostrel

// One layer in front of the root, as a row of Bridge.layers.front: a modal screen (slides up when
// it comes in animated), an alert, an action sheet or the progress HUD, each drawn by the file Kinds
// names for it, which reads the layer's values here (LayerDelegate).
Item {
    id: presentedLayer
    // "screen", "alert", "sheet" or "hud".
    required property string kind
    // The layer's values: the screen's map, the alert's title, message and actions, the HUD's texts.
    required property var element

    // Named for the checks of what the layer in front shows; the HUD shows the screen under it.
    objectName: kind === "hud" ? "hudLayer" : "presentedLayer"

    // Named by file, so that the window does not wait for them to be compiled before its first frame.
    Loader {
        id: content
        width: parent.width
        height: parent.height
        source: Kinds.layerFile(presentedLayer.kind)
        onLoaded: {
            if (presentedLayer.kind === "screen" && presentedLayer.element.animated && Bridge.animationsEnabled)
                slideUp.start()
        }
        NumberAnimation {
            id: slideUp
            target: content
            property: "y"
            from: presentedLayer.height
            to: 0
            duration: 300
            easing.type: Easing.OutCubic
        }
    }
}
