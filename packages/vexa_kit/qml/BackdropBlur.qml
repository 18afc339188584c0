import QtQuick
import varnel.vexa_kit

// A blurred view of what lies behind this item in `source`, a sibling drawn under it (a mockup's
// page under its title bar, the screen under a fold band), clipped to this item's box. Qt Quick
// cannot read back what was drawn below an item in the same frame, so the pass captures `source`
// itself: the box mapped into it plus three sigma, clamped to the source's bounds (`Clamp`: the edge
// pixels repeat) or not (`Decal`: transparent past the edge). A source that is this item's own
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
    readonly property rect region: {
        const r = backdrop.box;
        let left = r.x - backdrop.reach, top = r.y - backdrop.reach;
        let right = r.x + r.width + backdrop.reach, bottom = r.y + r.height + backdrop.reach;
        if (backdrop.edgeMode === BackdropBlur.Clamp && probe.source) {
            left = Math.max(left, 0);
            top = Math.max(top, 0);
            right = Math.min(right, probe.source.width);
            bottom = Math.min(bottom, probe.source.height);
        }
        return Qt.rect(left, top, Math.max(0, right - left), Math.max(0, bottom - top));
    }

    BackdropProbe {
        id: probe
        pass: backdrop
        given: backdrop.source
    }

    clip: true

    ShaderEffectSource {
        id: capture
        objectName: "varnel.vexa_kit.backdropBlur.capture"
        sourceItem: backdrop.drawsPass ? probe.source : null
        sourceRect: backdrop.region
        width: backdrop.region.width
        height: backdrop.region.height
        mipmap: true
        visible: false
    }

    BlurPasses {
        objectName: "varnel.vexa_kit.backdropBlur.passes"
        visible: backdrop.drawsPass
        x: backdrop.region.x - backdrop.box.x
        y: backdrop.region.y - backdrop.box.y
        width: backdrop.region.width
        height: backdrop.region.height
        source: capture
        sigma: backdrop.sigma
    }
}
