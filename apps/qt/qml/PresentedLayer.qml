import QtQuick
import Ostrel

// One presented layer: a modal screen (slides up when it comes in animated) or an alert.
Item {
    id: presentedLayer
    property var entry: null

    readonly property bool isScreen: entry !== null && entry.type === "screen"

    Loader {
        id: modal
        width: parent.width
        height: parent.height
        active: presentedLayer.isScreen
        source: "ScreenView.qml"
        onLoaded: {
            if (presentedLayer.entry.animated && Bridge.animationsEnabled)
                slideUp.start()
        }
        NumberAnimation {
            id: slideUp
            target: modal
            property: "y"
            from: presentedLayer.height
            to: 0
            duration: 300
            easing.type: Easing.OutCubic
        }
    }

    // The alert views are named by file, so that the window does not wait for them to be compiled
    // before its first frame.
    Loader {
        id: alertLayer
        anchors.fill: parent
        active: presentedLayer.entry !== null && presentedLayer.entry.type === "alert"
        source: presentedLayer.entry && presentedLayer.entry.alert && presentedLayer.entry.alert.sheet
                ? "ActionSheetView.qml" : "AlertView.qml"
    }
    Binding {
        target: modal.item
        property: "screen"
        value: presentedLayer.isScreen ? presentedLayer.entry.screen : null
        when: modal.item !== null
    }
    Binding {
        target: alertLayer.item
        property: "alert"
        value: presentedLayer.entry && presentedLayer.entry.alert ? presentedLayer.entry.alert : ({})
        when: alertLayer.item !== null
    }
}
