import QtQuick
import varnel.vexa_kit

// The motion blur over a foldable's screen while its fold moves: sixteen bands across the half of the
// screen at `edge` (0 left, 1 top, 2 right, 3 bottom), band 0 at the edge and strongest, band 15
// never blurred, all fading as `clock` runs to 1. Each band blurs what the nearest backdrop scope
// publishes (the screen's content); nothing is drawn at rest or under the software renderer.
Item {
    id: root

    property real clock: 1
    property real shownAngle: 180
    property int edge: 0
    readonly property bool across: root.edge === 0 || root.edge === 2
    readonly property bool reversed: root.edge === 2 || root.edge === 3
    readonly property int count: bandSigmas.sigmas.length

    enabled: false

    MockupFoldBlurBands {
        id: bandSigmas
        clock: root.clock
        shownAngle: root.shownAngle
    }

    Item {
        id: line
        objectName: "mockup.fold.blur." + ["left", "top", "right", "bottom"][root.edge]
        visible: bandSigmas.active
        width: !bandSigmas.active ? 0 : root.across ? root.width / 2 : root.width
        height: !bandSigmas.active ? 0 : root.across ? root.height : root.height / 2
        x: root.edge === 2 ? root.width - line.width : 0
        y: root.edge === 3 ? root.height - line.height : 0

        Repeater {
            model: bandSigmas.sigmas
            delegate: Item {
                id: band
                required property real modelData
                required property int index
                readonly property int cell: root.reversed ? root.count - 1 - band.index : band.index
                objectName: "mockup.fold.blur.band." + band.index
                x: root.across ? band.cell * line.width / root.count : 0
                y: root.across ? 0 : band.cell * line.height / root.count
                width: root.across ? line.width / root.count : line.width
                height: root.across ? line.height : line.height / root.count

                BackdropBlur {
                    anchors.fill: parent
                    visible: band.modelData > 0
                    sigma: band.modelData
                    edgeMode: BackdropBlur.Clamp
                }
            }
        }
    }
}
