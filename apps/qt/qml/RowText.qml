import QtQuick

// A row's text in the body colour.
Text {
    textFormat: Text.PlainText
    color: Theme.text
    font.family: Theme.family
    font.pixelSize: Theme.bodySize
    elide: Text.ElideRight
    // At a large text size a text too long for its line is set smaller, to the normal size at
    // least, before it is elided.
    fontSizeMode: Theme.textScale > 1 ? Text.HorizontalFit : Text.FixedSize
    minimumPixelSize: Math.floor(font.pixelSize / Theme.textScale)
    verticalAlignment: Text.AlignVCenter
}
