import QtQuick

// A resource image or one loaded from an address, at its natural size, scaled down (keeping its
// shape) to the width it is given.
Item {
    id: picture
    property var element: ({})
    property var where: ({})
    property bool inset: true

    readonly property real naturalWidth: image.implicitWidth
    readonly property real naturalHeight: image.implicitHeight

    implicitWidth: naturalWidth
    implicitHeight: naturalWidth > 0 && width > 0 && naturalWidth > width
                    ? naturalHeight * width / naturalWidth : naturalHeight

    Image {
        id: image
        anchors.fill: parent
        source: picture.element.source ? picture.element.source : ""
        fillMode: Image.PreserveAspectFit
        asynchronous: picture.element.remote === true
        smooth: true
        Accessible.role: Accessible.Graphic
        Accessible.name: picture.element.name ? picture.element.name : ""
    }
}
