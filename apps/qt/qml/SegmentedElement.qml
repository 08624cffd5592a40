pragma ComponentBehavior: Bound
import QtQuick
import Ostrel

// Side-by-side segments framed in the tint colour; the chosen one filled, captions in
// "HelveticaNeue" 13.
ElementDelegate {
    id: segments

    readonly property var captions: element.segments ? element.segments : []

    implicitWidth: 240 + 2 * sideInset
    implicitHeight: 44

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.leftMargin: segments.sideInset
        anchors.rightMargin: segments.sideInset
        anchors.topMargin: 7
        anchors.bottomMargin: 8
        radius: 4
        color: Theme.surface
        border.color: Theme.blue
        border.width: 1
        clip: true

        Repeater {
            model: segments.captions.length
            delegate: Rectangle {
                id: segment
                required property int index
                readonly property bool chosen: index === segments.element.selected
                x: Theme.along(index * frame.width / segments.captions.length, width, frame.width, LayoutMirroring.enabled)
                width: frame.width / segments.captions.length
                height: frame.height
                color: chosen ? Theme.tintFill : (segments.pressedIndex === index ? Qt.rgba(0.25, 0.48, 0.68, 0.12) : "transparent")
                radius: 3
                Rectangle {
                    visible: segment.index > 0
                    width: 1
                    height: parent.height
                    color: Theme.blue
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    width: parent.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    fontSizeMode: Theme.textScale > 1 ? Text.HorizontalFit : Text.FixedSize
                    minimumPixelSize: Math.floor(font.pixelSize / Theme.textScale)
                    text: segments.captions[segment.index]
                    color: segment.chosen ? Theme.tintTitle : Theme.blue
                    font.family: Theme.family
                    font.pixelSize: Theme.scaled(13)
                }
            }
        }
    }

    // Each segment takes taps over the whole height of the control, though it is drawn lower.
    property int pressedIndex: -1
    Repeater {
        model: segments.captions.length
        delegate: MouseArea {
            id: tap
            required property int index
            readonly property bool chosen: index === segments.element.selected
            x: frame.x + Theme.along(index * frame.width / segments.captions.length, width, frame.width,
                                     LayoutMirroring.enabled)
            width: frame.width / segments.captions.length
            height: segments.height
            onPressedChanged: segments.pressedIndex = pressed ? index : -1
            onClicked: Bridge.pickSegment(segments.element.id, index)
            Accessible.role: Accessible.PageTab
            Accessible.name: segments.captions[index]
            Accessible.selected: chosen
            Accessible.onPressAction: Bridge.pickSegment(segments.element.id, index)
        }
    }
}
