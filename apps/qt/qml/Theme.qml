pragma Singleton
import QtQuick
import Ostrel

// The app's palette, faces and metrics, and helpers to read the fonts and colours of the state.
QtObject {
    // The tint a shade darker than the brand blue ("#407BAE"), so text drawn in it reads at 4.5 : 1
    // on white, on the background and on the alerts' grey.
    readonly property color blue: "#36689A"
    readonly property color brandBlue: "#407BAE"
    readonly property color background: "#F5F6F5"
    readonly property color text: "#393C3D"
    // Placeholders and secondary lines stay readable (4.5 : 1) on white and on the background.
    readonly property color placeholder: "#4E5152"
    readonly property color border: "#D6D7D6"
    readonly property color separator: "#D6D7D6"
    readonly property color menuBackground: "#292929"
    readonly property color secondaryText: "#686B6C"
    readonly property color destructive: "#D0393E"
    readonly property color highlight: "#E8E9E8"

    readonly property string family: "Liberation Sans"
    readonly property real bodySize: 16
    readonly property real statusBarHeight: 20
    readonly property real barHeight: 44
    readonly property real menuWidth: 270
    readonly property real controlHeight: 44
    // The smallest area a fingertip hits reliably, on either side.
    readonly property real minimumTarget: 44

    // The light blur: a picture behind a translucent white panel shows through blurred under this
    // much white, and what sits on it is drawn darker (as the phone's vibrancy does), so its text
    // stands out however dark the picture is.
    readonly property real lightMaterialVeil: 0.78
    function onLightMaterial(colour) {
        return Qt.darker(colour, 1.5)
    }

    function colorOr(value, fallback) {
        if (value === undefined || value === null || value === "")
            return fallback
        // What the screens ask for in the brand blue is drawn in the readable tint.
        return Qt.colorEqual(value, brandBlue) ? blue : value
    }
    // A text's colour: the light border grey some screens give secondary lines is drawn as the
    // readable secondary grey.
    function textColorOr(value, fallback) {
        var colour = colorOr(value, fallback)
        return Qt.colorEqual(colour, border) ? secondaryText : colour
    }
    function fontFamily(f) {
        return f ? f.family : family
    }
    function fontWeight(f, fallback) {
        if (!f)
            return fallback === undefined ? Font.Normal : fallback
        return f.weight
    }
    function fontSize(f, fallback) {
        return f && f.size > 0 ? f.size : (fallback === undefined ? bodySize : fallback)
    }
    function tinted(source, colour) {
        // Resource images drawn in one colour: "image://ostrel/tint/RRGGBB/<name>".
        if (!source || source.indexOf("image://ostrel/") !== 0)
            return source
        var hex = String(colour).replace("#", "").toUpperCase()
        if (hex.length === 8)
            hex = hex.substring(2)
        return "image://ostrel/tint/" + hex + "/" + source.substring("image://ostrel/".length)
    }
    // Whether an element wears a frame: a border or a background of its own.
    function dresses(element) {
        var look = element && element.look ? element.look : null
        return look !== null && (look.border === true || look.background !== "")
    }
    // A position worked out from the left edge, taken from the right one when the layout is
    // mirrored (a language written right to left); anchors and positioners mirror by themselves.
    function along(x, width, within, mirrored) {
        return mirrored ? within - x - width : x
    }
    // Whether a picture points back or on along the line ("LargeArrow-Left", "SmallArrow-Right"):
    // in a mirrored layout it is drawn mirrored too.
    function pointsAlongLine(source) {
        return /Arrow-(Left|Right)/.test(String(source))
    }
}
