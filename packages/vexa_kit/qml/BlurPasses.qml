import QtQuick
import varnel.vexa_kit

// Draws `source` (a texture provider covering this item's box) through a Gaussian blur of `sigma`
// logical pixels: two passes of the kit's shader, across then down. The shader spans at most 32 taps
// each way, so above sigma 8 both passes render at the size divided by a power of two and step that
// many pixels: 32 taps then still cover three sigma. There each tap of the across pass averages the
// box of source pixels it stands for rather than skip pixels, so the source needs no mipmaps (under
// which that average would read a coarser level), and the down pass's picture is drawn at full size
// by one linear read: interpolating the blurred texels equals blurring the interpolated ones, at a
// sixteenth of the taps. Above sigma 4 and up to 8 both passes run at half the size too, which a
// software GPU pays for by the pixel: the across pass still takes every source column (32 taps reach
// three sigma there) and only computes every other one, within a 255th of the full-size blur.
// `sourceRect` is the part of the source this item covers (texture
// coordinates), so that passes can share one capture; past the source's edge the first pass repeats
// the edge, or with `decal` reads nothing (the shared capture is transparent there; a source of its
// own must be, as it is clamped). Given the item the source captures (`atlasOf`), the first pass is
// drawn into that item's shared atlas with every other pass over it, one render target for them all,
// and a downscaled second pass into the item's atlas of those; else into a texture of its own.
Item {
    id: passes

    property var source
    property rect sourceRect: Qt.rect(0, 0, 1, 1)
    property bool decal: false
    property real sigma: 0
    // Whether this item's pixels fall on the source's pixels (a whole-pixel offset in it), so that
    // the first pass may read two taps by one fetch.
    property bool alignedToSource: false
    // The backdrop item `source` captures, whose atlas the first pass joins; null for none. Then
    // `region` (in that item's coordinates) is what this item covers, in place of `sourceRect`:
    // the capture holds only the part the passes read.
    property Item atlasOf: null
    property rect region
    // What the first pass reads: the region and three sigma to either side, and a step more each
    // way for the footprint of a downscaled read.
    readonly property real reach: Math.ceil(3 * Math.max(0, passes.sigma)) + passes.step
    readonly property rect reads: Qt.rect(passes.region.x - passes.reach, passes.region.y - passes.step,
                                          passes.region.width + 2 * passes.reach, passes.region.height + 2 * passes.step)
    readonly property rect captured: slot.captured
    readonly property vector4d capturedRect: passes.atlasOf === null || passes.captured.width <= 0 || passes.captured.height <= 0
                                             ? Qt.vector4d(passes.sourceRect.x, passes.sourceRect.y,
                                                           passes.sourceRect.width, passes.sourceRect.height)
                                             : Qt.vector4d((passes.region.x - passes.captured.x) / passes.captured.width,
                                                           (passes.region.y - passes.captured.y) / passes.captured.height,
                                                           passes.region.width / passes.captured.width,
                                                           passes.region.height / passes.captured.height)
    // Where the first pass's reads stop in the capture (left, top, right, bottom, texture
    // coordinates): with `decal` at the capture's edge, past the source's edge the capture's margin
    // being transparent; else at the source's outer texel centres, so that the edge pixel repeats.
    readonly property vector4d readLimits: {
        const c = passes.captured;
        const s = passes.atlasOf;
        if (passes.decal || s === null || c.width <= 0 || c.height <= 0)
            return Qt.vector4d(0, 0, 1, 1);
        const half = 0.5 / passes.ratio;
        return Qt.vector4d(Math.max(0, (half - c.x) / c.width), Math.max(0, (half - c.y) / c.height),
                           Math.min(1, (s.width - half - c.x) / c.width), Math.min(1, (s.height - half - c.y) / c.height));
    }
    readonly property int step: passes.sigma <= 4 ? 1 : passes.sigma <= 8 ? 2 : Math.pow(2, Math.ceil(Math.log2(passes.sigma / 8)))
    // Up to sigma 8 three sigma fit in 32 taps of source pixels, so a halved first pass still takes
    // every source column, in pairs, and only computes every other column and row.
    readonly property bool acrossEveryColumn: passes.step === 2 && passes.sigma <= 8
    // There, at one device pixel a logical one and an even width, each of its pixels is two source
    // texels wide, its centre between them.
    readonly property bool acrossBetweenTexels: passes.acrossEveryColumn && passes.ratio === 1 && Number.isInteger(passes.width / 2)
    readonly property real ratio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
    // The passes' texels are their pixels: full size, one device pixel a logical one, whole sizes.
    readonly property bool wholePixels: passes.step === 1 && passes.ratio === 1 && Number.isInteger(passes.width)
                                        && Number.isInteger(passes.height)
    // The first pass's texels: the box at the device pixel ratio, divided by the step.
    readonly property size texels: Qt.size(Math.max(1, Math.ceil(passes.width * passes.ratio / passes.step)),
                                           Math.max(1, Math.ceil(passes.height * passes.ratio / passes.step)))
    readonly property bool inAtlas: slot.holder !== null
    // Downscaled, the second pass joins the source's atlas of downscaled second passes likewise.
    readonly property bool secondInAtlas: passes.step > 1 && secondSlot.holder !== null

    BackdropAtlasSlot {
        id: slot
        source: passes.atlasOf
        active: passes.atlasOf !== null && passes.visible
        texels: passes.texels
        ratio: passes.ratio
        reads: passes.reads
    }

    BackdropAtlasSlot {
        id: secondSlot
        source: passes.atlasOf
        stage: 1
        active: passes.inAtlas && passes.step > 1
        texels: passes.texels
        ratio: passes.ratio
    }

    ShaderEffect {
        id: across
        parent: slot.holder || passes
        x: passes.inAtlas ? slot.rect.x : 0
        y: passes.inAtlas ? slot.rect.y : 0
        width: passes.inAtlas ? slot.rect.width : passes.width
        height: passes.inAtlas ? slot.rect.height : passes.height
        // In the atlas it is drawn (the atlas hides its holder); else only into its own texture.
        visible: passes.inAtlas
        property var source: passes.source
        property real deltaX: (passes.acrossEveryColumn ? 1 : passes.step) / Math.max(1, passes.width)
        property real deltaY: 0
        property real sigma: passes.acrossEveryColumn ? passes.sigma : passes.sigma / passes.step
        property vector4d sourceRect: passes.capturedRect
        property vector4d clampRect: passes.readLimits
        // Downscaled: what one texel of this pass covers of the source, the box each tap averages.
        property vector2d footprint: Qt.vector2d(passes.capturedRect.z / passes.texels.width,
                                                 passes.capturedRect.w / passes.texels.height)
        property real halfTexel: passes.acrossBetweenTexels ? 0.5 : 0
        fragmentShader: passes.step > 1 && !passes.acrossEveryColumn ? "qrc:/varnel/vexa_kit/shaders/backdrop_blur_boxed.frag.qsb"
                        : (passes.wholePixels || passes.acrossBetweenTexels) && passes.alignedToSource && Number.isInteger(passes.captured.x)
                          && Number.isInteger(passes.captured.y)
                        ? "qrc:/varnel/vexa_kit/shaders/backdrop_blur_paired.frag.qsb"
                        : "qrc:/varnel/vexa_kit/shaders/backdrop_blur.frag.qsb"
    }

    ShaderEffectSource {
        id: acrossPass
        sourceItem: passes.inAtlas ? null : across
        hideSource: true
        visible: false
        width: across.width
        height: across.height
        textureSize: passes.texels
    }

    ShaderEffect {
        id: down
        objectName: "varnel.vexa_kit.blurPasses.effect"
        parent: passes.secondInAtlas ? secondSlot.holder : passes
        x: passes.secondInAtlas ? secondSlot.rect.x : 0
        y: passes.secondInAtlas ? secondSlot.rect.y : 0
        width: passes.secondInAtlas ? secondSlot.rect.width : passes.width
        height: passes.secondInAtlas ? secondSlot.rect.height : passes.height
        property var source: passes.inAtlas ? slot.texture : acrossPass
        property real deltaX: 0
        property real deltaY: passes.step / Math.max(1, passes.height)
        property real sigma: passes.sigma / passes.step
        // Read from the atlas: the pass's slot, clamped inside it (the first pass already dropped
        // what lies past a decal edge).
        property vector4d sourceRect: passes.inAtlas ? slot.textureRect : Qt.vector4d(0, 0, 1, 1)
        property vector4d clampRect: passes.inAtlas ? slot.clampRect : Qt.vector4d(0, 0, 1, 1)
        property real halfTexel: 0
        // Downscaled, its texels are the across pass's, and where a step is one of them (one device
        // pixel a logical one, the height whole steps) two taps are read by one fetch there as well.
        readonly property bool paired: passes.step > 1 ? passes.ratio === 1 && Number.isInteger(passes.height / passes.step)
                                                       : passes.wholePixels
        fragmentShader: passes.inAtlas ? (down.paired ? "qrc:/varnel/vexa_kit/shaders/backdrop_blur_paired.frag.qsb"
                                                      : "qrc:/varnel/vexa_kit/shaders/backdrop_blur.frag.qsb")
                                       : down.paired ? "qrc:/varnel/vexa_kit/shaders/gaussian_blur_paired.frag.qsb"
                                                     : "qrc:/varnel/vexa_kit/shaders/gaussian_blur.frag.qsb"
    }

    // Downscaled, the down pass draws into texels of the across pass's size, shown at full size by
    // one linear read: from its slot in the second atlas, clamped there, or from a texture of its own.
    ShaderEffect {
        objectName: "varnel.vexa_kit.blurPasses.upscaled"
        visible: passes.secondInAtlas
        width: passes.width
        height: passes.height
        property var source: passes.secondInAtlas ? secondSlot.texture : acrossPass
        property vector4d sourceRect: secondSlot.textureRect
        property vector4d clampRect: secondSlot.clampRect
        fragmentShader: "qrc:/varnel/vexa_kit/shaders/texture_slot.frag.qsb"
    }

    ShaderEffectSource {
        objectName: "varnel.vexa_kit.blurPasses.upscaledAlone"
        sourceItem: passes.step > 1 && !passes.secondInAtlas ? down : null
        hideSource: true
        visible: passes.step > 1 && !passes.secondInAtlas
        width: passes.width
        height: passes.height
        textureSize: passes.texels
        smooth: true
    }
}
