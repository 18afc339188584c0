import QtQuick

// Draws `source` (a texture provider covering this item's box) through a Gaussian blur of `sigma`
// logical pixels: two passes of the kit's shader, across then down. The shader spans at most 32 taps
// each way, so above sigma 8 the across pass renders at the size divided by a power of two and both
// passes step that many pixels: 32 taps then still cover three sigma. Such a source should have
// mipmaps, so that the smaller pass averages it rather than skip pixels. `sourceRect` is the part of
// the source this item covers (texture coordinates), so that passes can share one capture; past
// the source's edge the first pass repeats the edge, or with `decal` reads nothing.
Item {
    id: passes

    property var source
    property rect sourceRect: Qt.rect(0, 0, 1, 1)
    property bool decal: false
    property real sigma: 0
    // Whether this item's pixels fall on the source's pixels (a whole-pixel offset in it), so that
    // the first pass may read two taps by one fetch.
    property bool alignedToSource: false
    readonly property int step: passes.sigma <= 8 ? 1 : Math.pow(2, Math.ceil(Math.log2(passes.sigma / 8)))
    readonly property real ratio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
    // The passes' texels are their pixels: full size, one device pixel a logical one, whole sizes.
    readonly property bool wholePixels: passes.step === 1 && passes.ratio === 1 && Number.isInteger(passes.width)
                                        && Number.isInteger(passes.height)

    ShaderEffect {
        id: across
        width: passes.width
        height: passes.height
        visible: false
        property var source: passes.source
        property real deltaX: passes.step / Math.max(1, passes.width)
        property real deltaY: 0
        property real sigma: passes.sigma / passes.step
        property real decal: passes.decal ? 1 : 0
        property vector4d sourceRect: Qt.vector4d(passes.sourceRect.x, passes.sourceRect.y,
                                                  passes.sourceRect.width, passes.sourceRect.height)
        fragmentShader: passes.wholePixels && passes.alignedToSource
                        ? "qrc:/varnel/vexa_kit/shaders/backdrop_blur_paired.frag.qsb"
                        : "qrc:/varnel/vexa_kit/shaders/backdrop_blur.frag.qsb"
    }

    ShaderEffectSource {
        id: acrossPass
        sourceItem: across
        hideSource: true
        visible: false
        width: across.width
        height: across.height
        textureSize: Qt.size(Math.max(1, Math.ceil(across.width * passes.ratio / passes.step)),
                             Math.max(1, Math.ceil(across.height * passes.ratio / passes.step)))
    }

    ShaderEffect {
        objectName: "varnel.vexa_kit.blurPasses.effect"
        width: passes.width
        height: passes.height
        property var source: acrossPass
        property real deltaX: 0
        property real deltaY: passes.step / Math.max(1, passes.height)
        property real sigma: passes.sigma / passes.step
        fragmentShader: passes.wholePixels ? "qrc:/varnel/vexa_kit/shaders/gaussian_blur_paired.frag.qsb"
                                           : "qrc:/varnel/vexa_kit/shaders/gaussian_blur.frag.qsb"
    }
}
