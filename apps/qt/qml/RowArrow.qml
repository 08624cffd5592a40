import QtQuick

// "SmallArrow-Right": the mark of a row that leads on.
Image {
    source: "image://ostrel/SmallArrow-Right"
    sourceSize.width: 8
    fillMode: Image.PreserveAspectFit
}
