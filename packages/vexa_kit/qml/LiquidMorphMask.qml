import QtQuick
import varnel.vexa_kit

// What a running liquid morph clip draws instead of its content: the content's picture multiplied by
// the outline's anti-aliased coverage (`shaders/path_mask.frag`). It lies over the clip, a sibling
// of it, since a picture of the clip cannot hold an item inside the clip. Made only on a GPU
// renderer and only while the morph runs; the clip hands the outline to `painter`.
Item {
    id: morphMask

    property Item content
    readonly property alias painter: painter

    x: morphMask.content ? morphMask.content.x : 0
    y: morphMask.content ? morphMask.content.y : 0
    width: morphMask.content ? morphMask.content.width : 0
    height: morphMask.content ? morphMask.content.height : 0

    ShaderEffectSource {
        id: picture
        anchors.fill: parent
        sourceItem: morphMask.content
        hideSource: true
        visible: false
    }

    PathMaskPainter {
        id: painter
        objectName: "varnel.vexa_kit.liquidMorphClip.outline"
        anchors.fill: parent
    }

    ShaderEffectSource {
        id: coverage
        anchors.fill: parent
        sourceItem: painter
        hideSource: true
        visible: false
    }

    ShaderEffect {
        objectName: "varnel.vexa_kit.liquidMorphClip.mask"
        anchors.fill: parent
        property var source: picture
        property var mask: coverage
        fragmentShader: "qrc:/varnel/vexa_kit/shaders/path_mask.frag.qsb"
    }
}
