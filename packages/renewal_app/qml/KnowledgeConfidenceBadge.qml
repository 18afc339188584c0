import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// A confidence cell: "높음", "확인 필요" or "중간" as a tinted badge with its dot, any other text
// as plain selectable text.
Item {
    id: root

    required property KnowledgeViewsStyle style
    property string text
    // A KnowledgeConfidence; 0 shows the text.
    property int confidence: 0
    property string icon
    // The KnowledgeTableCell face of plain text.
    property int face: 4

    objectName: "knowledge.markdown.confidence"
    implicitWidth: root.confidence > 0 ? badge.implicitWidth : plain.implicitWidth
    implicitHeight: Math.max(24, root.confidence > 0 ? badge.implicitHeight : plain.implicitHeight)

    Kit.Badge {
        id: badge
        objectName: "knowledge.markdown.confidence.badge"
        visible: root.confidence > 0
        anchors.verticalCenter: parent.verticalCenter
        label: root.text
        tone: Kit.BadgeStyle.Neutral
        form: Kit.BadgeStyle.Label
        size: Kit.BadgeStyle.Md
        icon: Component {
            VarnelAsset {
                objectName: "knowledge.markdown.confidence.icon"
                source: root.icon
                size: 6
                excludeFromSemantics: true
            }
        }
        Component.onCompleted: root.style.styleConfidenceBadge(badge.look, root.confidence)
    }

    KnowledgeSpanText {
        id: plain
        objectName: "knowledge.markdown.confidence.text"
        visible: root.confidence === 0
        width: root.width
        anchors.verticalCenter: parent.verticalCenter
        look: root.style.value
        baseFont: root.style.value && root.style.cellFont(root.face)
        baseColor: root.style.value && root.style.cellColor(root.face)
        spans: [{ "text": root.text }]
    }
}
