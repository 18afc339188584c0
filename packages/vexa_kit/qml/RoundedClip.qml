import QtQuick

// Clips its content to a rounded rectangle with a radius per corner, anti-aliased at the corners by
// the kit's signed-distance mask. Qt Quick clips only to rectangles, so the mask runs as a layer,
// and only while it can change a pixel: on a GPU renderer, with a corner rounded, and with content
// reaching into a rounded corner's square; otherwise the clip is the plain rectangle. The software
// renderer runs no shaders, so there the clip stays square.
Item {
    id: clipper

    default property alias content: holder.data
    // Off: no clip at all.
    property bool active: true
    // Where the content draws, in the clip's coordinates: its children's box unless the caller knows
    // better (content nested a level down).
    property rect contentRect: holder.childrenRect
    property real radius: 0
    property real topLeftRadius: clipper.radius
    property real topRightRadius: clipper.radius
    property real bottomRightRadius: clipper.radius
    property real bottomLeftRadius: clipper.radius
    // A radius never exceeds half the shorter side.
    readonly property real largest: Math.max(0, Math.min(clipper.width, clipper.height) / 2)
    readonly property vector4d radii: Qt.vector4d(clipper.bounded(clipper.topLeftRadius), clipper.bounded(clipper.topRightRadius),
                                                  clipper.bounded(clipper.bottomRightRadius), clipper.bounded(clipper.bottomLeftRadius))
    // Not before the window's renderer is known: a clip made before its window would otherwise
    // round for a moment under the software renderer.
    readonly property bool rounds: clipper.active && GraphicsInfo.api !== GraphicsInfo.Software
                                   && GraphicsInfo.api !== GraphicsInfo.Unknown
                                   && clipper.reachesCorner(clipper.contentRect)

    function bounded(r) {
        return Math.min(Math.max(r, 0), clipper.largest);
    }
    function meets(area, x, y, side) {
        return side > 0 && area.x < x + side && area.x + area.width > x && area.y < y + side && area.y + area.height > y;
    }
    function reachesCorner(area) {
        const w = clipper.width;
        const h = clipper.height;
        return clipper.meets(area, 0, 0, clipper.radii.x) || clipper.meets(area, w - clipper.radii.y, 0, clipper.radii.y)
            || clipper.meets(area, w - clipper.radii.z, h - clipper.radii.z, clipper.radii.z)
            || clipper.meets(area, 0, h - clipper.radii.w, clipper.radii.w);
    }

    Item {
        id: holder
        objectName: "varnel.vexa_kit.roundedClip.content"
        anchors.fill: parent
        clip: clipper.active
    }

    // The mask reads the content through its own texture rather than an item layer: a layer keeps a
    // bare pointer to its effect, which Qt 6.4 may resize after the effect is gone while an animated
    // surface resizes the clip during its view's construction or teardown. Made only while it rounds,
    // so the software renderer never meets a shader.
    Loader {
        anchors.fill: parent
        active: clipper.rounds
        sourceComponent: Item {
            ShaderEffectSource {
                id: picture
                objectName: "varnel.vexa_kit.roundedClip.picture"
                anchors.fill: parent
                sourceItem: holder
                // Let go at once when the clip stops rounding: the loader deletes its item later.
                hideSource: clipper.rounds
                visible: false
            }
            ShaderEffect {
                objectName: "varnel.vexa_kit.roundedClip.mask"
                anchors.fill: parent
                property var source: picture
                property vector2d boxSize: Qt.vector2d(clipper.width, clipper.height)
                property real pixel: 1 / Math.max(1, Screen.devicePixelRatio)
                property vector4d radii: clipper.radii
                fragmentShader: "qrc:/varnel/vexa_kit/shaders/rounded_clip.frag.qsb"
            }
        }
    }
}
