pragma Singleton
import QtQuick
import Ostrel

// The app's palette, faces and metrics, and helpers to read the fonts and colours of the state.
QtObject {
    // The look the core resolved for this state (light or dark, the text scale and the palette);
    // the window's own parts (bars, alerts, controls' frames) are drawn in it. Before the first
    // state, and in the light appearance, the colours are the light palette's.
    readonly property var appearance: Bridge.layers && Bridge.layers.appearance ? Bridge.layers.appearance : null
    readonly property var palette: appearance ? appearance.palette : null
    readonly property bool dark: appearance !== null && appearance.dark === true
    readonly property real textScale: appearance && appearance.textScale > 0 ? appearance.textScale : 1
    function paletteColor(name, fallback) {
        return palette && palette[name] ? palette[name] : fallback
    }

    // The tint a shade darker than the brand blue ("#407BAE"), so text drawn in it reads at 4.5 : 1
    // on white, on the background and on the alerts' grey; in the dark a lighter blue over the dark.
    readonly property color blue: paletteColor("tintText", "#36689A")
    // Areas filled with the tint, with white over them (the standard bar, a switch that is on).
    readonly property color tintFill: dark ? paletteColor("tint", "#36689A") : "#36689A"
    readonly property color brandBlue: "#407BAE"
    readonly property color background: paletteColor("background", "#F5F6F5")
    // Rows, fields and the screens' plain ground.
    readonly property color surface: paletteColor("surface", "#FFFFFF")
    readonly property color text: paletteColor("text", "#393C3D")
    // Placeholders and secondary lines stay readable (4.5 : 1) on white and on the background.
    readonly property color placeholder: paletteColor("placeholder", "#4E5152")
    readonly property color border: paletteColor("border", "#D6D7D6")
    readonly property color separator: paletteColor("separator", "#D6D7D6")
    readonly property color menuBackground: paletteColor("menuBackground", "#292929")
    readonly property color secondaryText: paletteColor("secondaryText", "#686B6C")
    readonly property color destructive: paletteColor("destructive", "#D0393E")
    readonly property color highlight: paletteColor("highlight", "#E8E9E8")
    readonly property color tintTitle: paletteColor("onTint", "#FFFFFF")
    // Under pictures with a light ground of their own (the barcode), in either appearance.
    readonly property color plate: paletteColor("plate", "#FFFFFF")
    readonly property color ink: paletteColor("ink", "#000000")
    readonly property color noticeBackground: paletteColor("noticeBackground", "#FFF4D6")
    readonly property color noticeText: paletteColor("noticeText", "#5A4A12")
    readonly property color noticeBorder: dark ? "#8A7326" : "#E0C46C"
    // Alerts and action sheets: the platform's light sheet, the dark surface in the dark.
    readonly property color sheet: dark ? surface : "#F9F9F9"
    readonly property color sheetText: dark ? text : "#000000"
    readonly property color sheetLine: dark ? separator : "#DBDBDF"
    readonly property color sheetPressed: dark ? highlight : "#E6E6E6"
    readonly property color sheetButton: dark ? surface : "#FFFFFF"
    // The platform's light bar (barStyle "default").
    readonly property color plainBar: dark ? surface : "#F7F7F7"
    readonly property color plainBarTitle: dark ? text : "#000000"
    readonly property color plainBarLine: dark ? separator : "#C8C7CC"
    // A switch's track when off, and the knob's rim.
    readonly property color switchTrack: dark ? "#5A5E61" : "#E5E5EA"
    readonly property color switchKnobRim: dark ? "#5A5E61" : "#D0D0D0"
    // What a light band over a picture (the frosted material) holds stays in the light palette.
    readonly property color lightText: "#393C3D"
    readonly property color lightTint: "#36689A"
    // Texts on a plate (a map's pin card), which stays light.
    readonly property color plateText: "#393C3D"
    readonly property color plateSecondaryText: "#686B6C"
    // A picture's place while it loads.
    readonly property color pictureWell: dark ? "#3A3D3F" : "#DADCDA"

    readonly property string family: "Liberation Sans"
    readonly property real bodySize: 16 * textScale
    readonly property real statusBarHeight: 20
    // The bar grows a little with large text; its title is set smaller before it leaves one line.
    readonly property real barHeight: Math.round(44 * Math.min(textScale, 1.25))
    readonly property real menuWidth: 270
    // Controls grow with the text they hold.
    readonly property real controlHeight: Math.round(44 * Math.max(1, (1 + textScale) / 2))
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
    // The state's sizes are already scaled; a front end's own fallback is scaled here.
    function fontSize(f, fallback) {
        return f && f.size > 0 ? f.size : (fallback === undefined ? bodySize : fallback * textScale)
    }
    // One of the window's own text sizes at the text scale.
    function scaled(size) {
        return size * textScale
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
