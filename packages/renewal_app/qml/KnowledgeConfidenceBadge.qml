import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// A confidence cell's badge: "높음", "확인 필요" or "중간" tinted with its dot. The table shows any
// other confidence text as an ordinary cell.
Item {
    id: root

    required property KnowledgeViewsStyle style
    property string text
    // A KnowledgeConfidence other than none.
    property int confidence: 1
    property string icon

    objectName: "knowledge.markdown.confidence"
    implicitWidth: badge.implicitWidth
    implicitHeight: Math.max(24, badge.implicitHeight)

    Kit.Badge {
        id: badge
        objectName: "knowledge.markdown.confidence.badge"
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
}
