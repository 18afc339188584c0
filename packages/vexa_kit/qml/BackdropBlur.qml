import QtQuick
import varnel.vexa_kit

// A blurred view of what lies behind this item in `source`, a sibling drawn under it (a mockup's
// page under its title bar, the screen under a fold band), clipped to this item's box. Qt Quick
// cannot read back what was drawn below an item in the same frame, so the pass reads `source`'s
// capture, one shared by every pass over it: the box mapped into it plus three sigma, clamped to the
// source's bounds (`Clamp`: the edge pixels repeat) or not (`Decal`: transparent past the edge). A source that is this item's own
// ancestor would blur the pass into itself, so it gives no pass, and the software renderer runs no
// shaders: in both cases nothing is drawn and what lies under shows as it is.
Item {
    id: backdrop

    enum EdgeMode { Clamp, Decal }

    property Item source
    property real sigma: 0
    property int edgeMode: BackdropBlur.Clamp
    readonly property bool drawsPass: backdrop.sigma > 0 && probe.source !== null && GraphicsInfo.api !== GraphicsInfo.Software
    readonly property real reach: Math.ceil(3 * Math.max(0, backdrop.sigma))
    // This item's box in the source's coordinates, followed every frame.
    readonly property rect box: probe.box
    // What the passes draw, in the source's coordinates: the box's columns, and three sigma above and
    // below it for the second pass to read. The first pass reads past the sides in the shared capture
    // itself, so no column outside the box is blurred only to be clipped away.
    readonly property rect region: {
        const r = backdrop.box;
        let top = r.y - backdrop.reach, bottom = r.y + r.height + backdrop.reach;
        if (backdrop.edgeMode === BackdropBlur.Clamp && probe.source) {
            top = Math.max(top, 0);
            bottom = Math.min(bottom, probe.source.height);
        }
        return Qt.rect(r.x, top, Math.max(0, r.width), Math.max(0, bottom - top));
    }

    BackdropProbe {
        id: probe
        pass: backdrop
        given: backdrop.source
        checksAlignment: false
    }

    clip: true

    ShaderEffectSource {
        id: nothing
        visible: false
    }

    BlurPasses {
        objectName: "varnel.vexa_kit.backdropBlur.passes"
        visible: backdrop.drawsPass
        x: backdrop.region.x - backdrop.box.x
        y: backdrop.region.y - backdrop.box.y
        width: backdrop.region.width
        height: backdrop.region.height
        // The source's one capture, shared with every other pass over it; an empty texture while
        // there is none, since a shader effect needs one.
        source: probe.capture || nothing
        atlasOf: probe.source
        region: backdrop.region
        decal: backdrop.edgeMode === BackdropBlur.Decal
        sigma: backdrop.sigma
        alignedToSource: probe.source !== null && Number.isInteger(backdrop.region.x) && Number.isInteger(backdrop.region.y)
                         && Number.isInteger(probe.source.width) && Number.isInteger(probe.source.height)
    }
}
