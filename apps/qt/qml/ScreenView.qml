import QtQuick
import Ostrel

// One screen: its background, its body and, when it sits in a navigation stack, the bar. A clear
// bar lies over the body (the screen's picture shows through it); any other bar sits above it.
Item {
    id: screenView
    // {name, stack, bar, background, body}; null before the window has a screen.
    required property var screen
    property var transition: null
    property color fallbackBackground: Theme.surface

    readonly property var bar: screen && screen.bar ? screen.bar : null
    readonly property bool clearBar: bar !== null && bar.style === "clear"
    readonly property real barBottom: Theme.statusBarHeight + (bar !== null ? Theme.barHeight : 0)

    clip: true

    Rectangle {
        anchors.fill: parent
        color: Theme.colorOr(screenView.screen ? screenView.screen.background : "", screenView.fallbackBackground)
    }

    BodyView {
        id: body
        x: 0
        width: parent.width
        y: screenView.clearBar ? 0 : screenView.barBottom
        height: parent.height - y
        body: screenView.screen ? screenView.screen.body : null
        topInset: screenView.clearBar ? screenView.barBottom : 0
    }

    NavigationBarView {
        width: parent.width
        height: screenView.barBottom
        bar: screenView.bar
        contentUnder: body.scrolled
        visible: screenView.screen !== null
    }

    // Pushes slide in from the right, pops from the left, a new top screen fades in.
    property real lastSerial: -1
    onTransitionChanged: {
        if (!transition || transition.serial === lastSerial)
            return
        var first = lastSerial < 0
        lastSerial = transition.serial
        if (first || !Bridge.animationsEnabled || !transition.animated && transition.duration <= 0)
            return
        if (transition.kind === "push") {
            slide.from = width; slide.restart()
        } else if (transition.kind === "pop") {
            slide.from = -width / 3; slide.restart()
        } else if (transition.kind === "crossDissolve" || transition.kind === "setRoot" || transition.kind === "replaceTop") {
            fade.duration = transition.duration > 0 ? transition.duration * 1000 : 300
            fade.restart()
        }
    }
    NumberAnimation { id: slide; target: body; property: "x"; to: 0; duration: 300; easing.type: Easing.OutCubic }
    NumberAnimation { id: fade; target: body; property: "opacity"; from: 0.2; to: 1; duration: 300 }
}
