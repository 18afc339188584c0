import QtQuick
import varnel.vexa_kit

// A glass surface's backdrop pass: what lies behind the surface in the item it reads (`source`, else
// the nearest BackdropScope's), read from that item's shared capture over the pass's box plus three
// sigma, then blurred, passed
// through the colour matrix when `colours`, refracted when it may (a refraction or a body shade, the
// program loaded, the picture read aligned), and clipped anti-aliased to the outline's corners.
// Without a source it draws nothing: the surface shows its fill. The software renderer runs no
// shaders, so there the pass is never made.
RoundedClip {
    id: pass

    property Item source: null
    property real sigma: 0
    property bool colours: false
    property matrix4x4 colourMatrix
    // {bezel, strength, refractiveIndex, dispersion, lens}; null for none.
    property var refraction: null
    property real bodyShade: 0
    // The loaded refraction program's URL; empty until it is loaded.
    property string program: ""
    property real cornerRadius: 0
    readonly property alias probe: probe
    readonly property bool reads: probe.source !== null
    readonly property bool refracts: pass.reads && pass.program !== "" && probe.aligned
                                     && (pass.refraction !== null || !(pass.bodyShade <= 0))
    readonly property real reach: Math.ceil(3 * Math.max(0, pass.sigma))
    readonly property real ratio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
    readonly property rect region: {
        const r = probe.box;
        const s = probe.source;
        const left = Math.max(r.x - pass.reach, 0), top = Math.max(r.y - pass.reach, 0);
        const right = s ? Math.min(r.x + r.width + pass.reach, s.width) : left;
        const bottom = s ? Math.min(r.y + r.height + pass.reach, s.height) : top;
        return Qt.rect(left, top, Math.max(0, right - left), Math.max(0, bottom - top));
    }

    contentRect: Qt.rect(0, 0, pass.width, pass.height)

    BackdropProbe {
        id: probe
        objectName: "varnel.vexa_kit.backdropPass.probe"
        pass: pass
        given: pass.source
    }

    // An empty texture while there is no source, since a shader effect needs one.
    ShaderEffectSource {
        id: nothing
        visible: false
    }

    Item {
        id: refracted
        objectName: "varnel.vexa_kit.backdropPass.picture"
        visible: pass.reads
        x: pass.region.x - probe.box.x
        y: pass.region.y - probe.box.y
        width: pass.region.width
        height: pass.region.height
        layer.enabled: pass.refracts
        layer.effect: ShaderEffect {
            objectName: "varnel.vexa_kit.backdropPass.refraction"
            readonly property var values: pass.refraction || ({})
            property vector2d size: Qt.vector2d(refracted.width * pass.ratio, refracted.height * pass.ratio)
            property real bezel: values.bezel || 0
            property real radius: pass.cornerRadius * pass.ratio
            property real strength: values.strength || 0
            property real refractiveIndex: pass.refraction ? values.refractiveIndex : 1
            property real dispersion: values.dispersion || 0
            property vector4d rect: Qt.vector4d(-refracted.x * pass.ratio, -refracted.y * pass.ratio,
                                                pass.width * pass.ratio, pass.height * pass.ratio)
            property real lens: values.lens || 0
            property real unused: 0
            property real bodyShade: isNaN(pass.bodyShade) ? 0 : pass.bodyShade
            fragmentShader: pass.program
        }

        Item {
            id: coloured
            anchors.fill: parent
            layer.enabled: pass.colours
            layer.effect: ShaderEffect {
                objectName: "varnel.vexa_kit.backdropPass.colour"
                property matrix4x4 colourMatrix: pass.colourMatrix
                property vector4d colourOffset: Qt.vector4d(0, 0, 0, 0)
                fragmentShader: "qrc:/varnel/vexa_kit/shaders/backdrop_color.frag.qsb"
            }

            // The source's one capture, shared with every other pass over it.
            BlurPasses {
                anchors.fill: parent
                source: probe.capture || nothing
                atlasOf: probe.source
                region: pass.region
                sigma: pass.sigma
                alignedToSource: probe.source !== null && Number.isInteger(pass.region.x) && Number.isInteger(pass.region.y)
                                 && Number.isInteger(probe.source.width) && Number.isInteger(probe.source.height)
            }
        }
    }
}
