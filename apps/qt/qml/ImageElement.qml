import QtQuick
import Ostrel

// A resource image or one loaded from an address, at its natural size, scaled down (keeping its
// shape) to the width it is given.
ElementDelegate {
    id: picture

    readonly property bool remote: element.remote === true
    readonly property bool loaded: image.status === Image.Ready
    // A thumbnail is a square beside text, filled by the picture's middle.
    readonly property bool thumbnail: element.thumbnail === true
    readonly property real thumbnailSide: 64
    // In rows, pictures keep to the row's scale (brand logos are drawn at twice their size).
    readonly property real cap: compact ? 40 : 100000
    readonly property real naturalHeight: Math.min(image.implicitHeight, cap)
    readonly property real naturalWidth: image.implicitHeight > 0 ? image.implicitWidth * naturalHeight / image.implicitHeight : 0

    implicitWidth: thumbnail ? thumbnailSide : remote && !loaded ? 320 : naturalWidth
    implicitHeight: thumbnail ? thumbnailSide
                  : remote && !loaded ? Math.min(220, Math.max(120, width * 9 / 16))
                  : naturalWidth > 0 && width > 0 && naturalWidth > width
                    ? naturalHeight * width / naturalWidth : naturalHeight

    // An address that has not come (yet): the picture's place, as an empty image view keeps it.
    Rectangle {
        anchors.fill: parent
        visible: picture.remote && !picture.loaded
        color: Theme.pictureWell
        Image {
            anchors.centerIn: parent
            source: "image://ostrel/tint/A9ACA9/HotelInformation"
            sourceSize.height: 36
            visible: parent.height > 50
        }
    }

    Image {
        id: image
        anchors.fill: parent
        source: picture.element.source ? picture.element.source : ""
        fillMode: picture.thumbnail ? Image.PreserveAspectCrop : Image.PreserveAspectFit
        clip: picture.thumbnail
        mirror: LayoutMirroring.enabled && Theme.pointsAlongLine(source)
        asynchronous: picture.element.remote === true
        smooth: true
        Accessible.role: Accessible.Graphic
        Accessible.name: picture.element.name ? picture.element.name : ""
    }
}
