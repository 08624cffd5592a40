import QtQuick

// "SmallArrow-Right": the mark of a row that leads on.
Image {
    source: "image://ostrel/SmallArrow-Right"
    sourceSize.width: 8
    fillMode: Image.PreserveAspectFit
    // Leads on towards the end of the line, which is the left in a language written right to left.
    mirror: LayoutMirroring.enabled
}
