import QtQuick
import Ostrel

// Read-only text in its font and colour (the body text colour by default); wraps when it may take
// more than one line. A label that captions a picture-only button beside it (a row's "View My Stay"
// and its arrow) takes taps for that button.
ElementDelegate {
    id: label

    implicitWidth: caption.implicitWidth
    implicitHeight: caption.implicitHeight

    Text {
        id: caption
        anchors.fill: parent
        leftPadding: label.sideInset
        rightPadding: label.sideInset
        topPadding: label.compact ? 1 : 4
        bottomPadding: label.compact ? 1 : 4
        verticalAlignment: Text.AlignVCenter
        text: label.element.text !== undefined ? label.element.text : ""
        readonly property color tint: Theme.textColorOr(label.element.color, label.vibrant ? Theme.lightText : Theme.text)
        color: label.vibrant ? Theme.onLightMaterial(tint) : tint
        font.family: Theme.fontFamily(label.element.font)
        font.weight: Theme.fontWeight(label.element.font)
        font.italic: label.element.font ? label.element.font.italic : false
        font.pixelSize: Theme.fontSize(label.element.font, label.compact ? 14 : 16)
        horizontalAlignment: label.element.alignment === "centre" ? Text.AlignHCenter
                           : label.element.alignment === "trailing" ? Text.AlignRight : Text.AlignLeft
        // A word longer than the line (a long compound) breaks rather than running past the edge.
        wrapMode: label.element.lines === 1 ? Text.NoWrap : Text.Wrap
        maximumLineCount: label.element.lines > 0 ? label.element.lines : 10000
        // A label of any number of lines takes the height its text needs; eliding it would cut it to
        // the height it had before its width settled.
        elide: label.element.lines === 0 ? Text.ElideNone : Text.ElideRight
        // A one-line label at a large text size is set smaller, down to the normal size, before it
        // is elided.
        fontSizeMode: label.element.lines === 1 && Theme.textScale > 1 ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: Math.floor(font.pixelSize / Theme.textScale)
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: caption.text
    }

    MouseArea {
        anchors.fill: parent
        visible: label.element.captionOf !== undefined && label.element.captionOf !== ""
        onClicked: Bridge.tap(label.element.captionOf, label.where)
    }
}
