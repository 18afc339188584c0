import QtQuick
import varnel.customer_app

// The small build status under the preview and in a finished request's card: an icon and the label
// on a green or, with `warning`, amber chip; `applied` is the compact chip. Said aloud when shown
// and whenever the label changes.
Item {
    id: root

    property string label
    property bool warning: false
    property bool applied: false
    // The most the badge may take; the label elides inside it. Negative: as wide as it needs.
    property real maxWidth: -1

    implicitWidth: panel.implicitWidth
    implicitHeight: panel.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: root.label

    CustomerBuildBadgeStyle {
        id: badgeLook
        warning: root.warning
        applied: root.applied
    }

    CustomerLiveRegion {
        objectName: "customer.badge.live"
        text: root.label
    }

    CustomerPanel {
        id: panel
        objectName: "customer.badge.panel"
        color: badgeLook.value.background
        radius: badgeLook.value.radius
        leftPadding: badgeLook.value.paddingX
        rightPadding: badgeLook.value.paddingX
        topPadding: badgeLook.value.paddingY
        bottomPadding: badgeLook.value.paddingY

        Row {
            spacing: badgeLook.value.gap

            CustomerWorkspaceIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: badgeLook.value.icon
                size: badgeLook.value.iconSize
            }

            CustomerText {
                objectName: "customer.badge.label"
                anchors.verticalCenter: parent.verticalCenter
                width: root.maxWidth < 0 ? implicitWidth
                                         : Math.min(implicitWidth, Math.max(0, root.maxWidth - badgeLook.value.paddingX * 2
                                                                            - badgeLook.value.iconSize - badgeLook.value.gap))
                text: root.label
                lineHeight: 1
                size: 12
                weight: 600
                color: badgeLook.value.label
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
            }
        }
    }
}
