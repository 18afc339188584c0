import QtQuick
import varnel.vexa_kit

// The hover wrapper's drop shadow, placed under `source`: for each layer, the source's silhouette
// tinted in the layer's colour, blurred (decal edges) and moved by the layer's offset, faded in while
// `shown` and out otherwise over `duration` with `curve`. It takes no pointer and is no accessibility
// node. The software renderer runs no shaders: there the kit's box-shadow painter draws the same
// layers under the source's box.
Item {
    id: shadow

    property Item source
    // {color, x, y, sigma} per layer.
    property var layers: []
    property var painted
    property bool shown: false
    // Milliseconds, already through the reduced-motion rule.
    property int duration
    property var curve
    readonly property bool shaders: GraphicsInfo.api !== GraphicsInfo.Software
    // Three sigma of the widest layer: the silhouette is captured with that much room around it.
    readonly property real reach: {
        let widest = 0;
        for (let i = 0; i < shadow.layers.length; ++i)
            widest = Math.max(widest, shadow.layers[i].sigma);
        return Math.ceil(3 * widest);
    }

    enabled: false
    Accessible.ignored: true
    visible: shadow.layers.length > 0

    ShaderEffectSource {
        id: silhouette
        objectName: "varnel.vexa_kit.hoverDropShadow.capture"
        sourceItem: shadow.shaders && shadow.visible ? shadow.source : null
        sourceRect: Qt.rect(-shadow.reach, -shadow.reach, shadow.width + 2 * shadow.reach, shadow.height + 2 * shadow.reach)
        width: shadow.width + 2 * shadow.reach
        height: shadow.height + 2 * shadow.reach
        visible: false
    }

    Repeater {
        model: shadow.shaders ? shadow.layers : []

        delegate: Item {
            id: band
            objectName: "varnel.vexa_kit.hoverDropShadow.layer"
            required property var modelData
            x: band.modelData.x - shadow.reach
            y: band.modelData.y - shadow.reach
            width: silhouette.width
            height: silhouette.height
            opacity: shadow.shown ? 1 : 0
            visible: band.opacity > 0
            Behavior on opacity { NumberAnimation { duration: shadow.duration; easing: shadow.curve } }

            // Source-in: the colour everywhere, at the silhouette's coverage.
            layer.enabled: true
            layer.effect: ShaderEffect {
                property matrix4x4 colourMatrix: Qt.matrix4x4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, band.modelData.color.a)
                property vector4d colourOffset: Qt.vector4d(band.modelData.color.r, band.modelData.color.g, band.modelData.color.b, 0)
                fragmentShader: "qrc:/varnel/vexa_kit/shaders/backdrop_color.frag.qsb"
            }

            BlurPasses {
                anchors.fill: parent
                source: silhouette
                sigma: band.modelData.sigma
            }
        }
    }

    Item {
        objectName: "varnel.vexa_kit.hoverDropShadow.painted"
        anchors.fill: parent
        visible: !shadow.shaders && opacity > 0
        opacity: shadow.shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: shadow.duration; easing: shadow.curve } }

        InjectedCast {
            anchors.fill: parent
            shadows: shadow.painted
            outsideOnly: false
        }
    }
}
