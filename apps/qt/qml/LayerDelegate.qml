import QtQuick

// What an alert view, an action sheet and the progress HUD read from the layer that shows them
// (PresentedLayer): the layer's values.
Item {
    // The view's Loader sits in the layer.
    readonly property PresentedLayer shownIn: parent && parent.parent ? parent.parent as PresentedLayer : null
    readonly property var content: shownIn ? shownIn.element : ({})
}
