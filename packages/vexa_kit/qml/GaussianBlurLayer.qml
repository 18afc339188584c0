import QtQuick

// Draws its content through a Gaussian blur of `sigma` logical pixels in both directions, as a layer
// that exists only while `sigma` is above 0: at 0 the content is drawn as it is, with no offscreen
// pass. The blur runs in two passes of the kit's shader (across, then down). `maxSigma` bounds the
// blur and fixes how far it may spread past the content, so a blur that changes every frame keeps
// one texture size. The software renderer runs no shaders; there the content stays sharp rather
// than vanish.
Item {
    id: blur

    default property alias content: holder.data
    property real sigma: 0
    property real maxSigma: 0
    readonly property real shownSigma: Math.min(Math.max(blur.sigma, 0), blur.maxSigma)
    // Three sigma: past it a pixel no longer changes.
    readonly property real reach: Math.ceil(3 * blur.maxSigma)
    readonly property bool active: blur.shownSigma > 0 && GraphicsInfo.api !== GraphicsInfo.Software

    Item {
        id: holder
        objectName: "varnel.vexa_kit.gaussianBlur.content"
        width: blur.width
        height: blur.height
        layer.enabled: blur.active
        layer.sourceRect: Qt.rect(-blur.reach, -blur.reach, holder.width + 2 * blur.reach, holder.height + 2 * blur.reach)
        // The layer places the effect over the content's own box; the passes spread past it by `reach`.
        layer.effect: Item {
            id: effect

            property var source

            ShaderEffect {
                id: across
                x: -blur.reach
                y: -blur.reach
                width: effect.width + 2 * blur.reach
                height: effect.height + 2 * blur.reach
                visible: false
                property var source: effect.source
                property real deltaX: 1 / Math.max(1, across.width)
                property real deltaY: 0
                property real sigma: blur.shownSigma
                fragmentShader: Screen.devicePixelRatio === 1 ? "qrc:/varnel/vexa_kit/shaders/gaussian_blur_paired.frag.qsb"
                                                              : "qrc:/varnel/vexa_kit/shaders/gaussian_blur.frag.qsb"
            }

            ShaderEffectSource {
                id: acrossPass
                sourceItem: across
                hideSource: true
                visible: false
                width: across.width
                height: across.height
            }

            ShaderEffect {
                objectName: "varnel.vexa_kit.gaussianBlur.effect"
                x: across.x
                y: across.y
                width: across.width
                height: across.height
                property var source: acrossPass
                property real deltaX: 0
                property real deltaY: 1 / Math.max(1, height)
                property real sigma: blur.shownSigma
                fragmentShader: Screen.devicePixelRatio === 1 ? "qrc:/varnel/vexa_kit/shaders/gaussian_blur_paired.frag.qsb"
                                                              : "qrc:/varnel/vexa_kit/shaders/gaussian_blur.frag.qsb"
            }
        }
    }
}
