import QtQuick
import Ostrel

// Where a control takes taps: the drawing it is placed in, grown about its centre to the points a
// fingertip needs where the drawing is smaller. Screen readers find the control here as well, so
// the frame they report is the one a finger can hit.
MouseArea {
    anchors.centerIn: parent
    width: Math.max(parent ? parent.width : 0, Theme.minimumTarget)
    height: Math.max(parent ? parent.height : 0, Theme.minimumTarget)
}
