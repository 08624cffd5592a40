import QtQuick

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
        sourceComponent: ScreenView {
            screen: presentedLayer.isScreen ? presentedLayer.entry.screen : null
        }
        onLoaded: {
            if (presentedLayer.entry.animated && bridge.animationsEnabled)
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

    Loader {
        anchors.fill: parent
        active: presentedLayer.entry !== null && presentedLayer.entry.type === "alert"
        sourceComponent: presentedLayer.entry && presentedLayer.entry.alert && presentedLayer.entry.alert.sheet
                         ? sheetComponent : alertComponent
    }

    Component {
        id: alertComponent
        AlertView { alert: presentedLayer.entry.alert }
    }
    Component {
        id: sheetComponent
        ActionSheetView { alert: presentedLayer.entry.alert }
    }
}
