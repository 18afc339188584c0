import QtQuick
import varnel.vexa_kit

// A region with nothing to show or that failed to load: an optional icon in a tinted tile, the title,
// the description and an optional action, centred in whatever room it is given and padded, at least
// the variant's least height tall. A failure is marked as an alert.
Item {
    id: root

    property string title: ""
    property string description: ""
    property alias variant: stateLook.variant
    property alias tone: stateLook.tone
    property Component icon: null
    property bool showIcon: false
    property Component action: null
    readonly property alias look: stateLook
    readonly property bool hasTile: root.showIcon && root.icon !== null
    readonly property bool isAlert: stateLook.tone === EmptyStateStyle.Failure
    // The texts' width: their own, within the style's limit and the room inside the padding.
    readonly property real textWidth: Math.max(0, Math.min(Math.max(titleText.implicitWidth, descriptionText.implicitWidth),
                                                           stateLook.value.maxWidth,
                                                           root.width - stateLook.value.paddingLeft - stateLook.value.paddingRight))

    implicitWidth: Math.max(Math.min(Math.max(titleText.implicitWidth, descriptionText.implicitWidth), stateLook.value.maxWidth),
                            root.hasTile ? stateLook.value.iconContainerSize : 0,
                            actionLoader.implicitWidth)
                   + stateLook.value.paddingLeft + stateLook.value.paddingRight
    implicitHeight: Math.max(stateLook.value.minHeight,
                             column.height + stateLook.value.paddingTop + stateLook.value.paddingBottom)

    EmptyStateStyle {
        id: stateLook
        objectName: "varnel.vexa_kit.emptyState.style"
    }

    // Only a failure has semantics of its own: the alert role, which Qt announces as no role; its
    // live-region flag stays on the semantics item.
    Loader {
        anchors.fill: parent
        active: root.isAlert
        sourceComponent: VexaSemantics {
            objectName: "varnel.vexa_kit.emptyState.alert"
            role: "alert"
        }
    }

    Column {
        id: column
        objectName: "varnel.vexa_kit.emptyState.content"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: (stateLook.value.paddingTop - stateLook.value.paddingBottom) / 2
        anchors.horizontalCenterOffset: (stateLook.value.paddingLeft - stateLook.value.paddingRight) / 2

        Rectangle {
            objectName: "varnel.vexa_kit.emptyState.tile"
            visible: root.hasTile
            anchors.horizontalCenter: parent.horizontalCenter
            width: stateLook.value.iconContainerSize
            height: stateLook.value.iconContainerSize
            radius: Math.min(stateLook.value.iconRadius, width / 2)
            color: stateLook.value.iconBackgroundColor

            IconThemeScope {
                anchors.centerIn: parent
                width: iconLoader.implicitWidth
                height: iconLoader.implicitHeight
                size: stateLook.value.iconSize
                color: stateLook.value.iconColor

                Loader {
                    id: iconLoader
                    objectName: "varnel.vexa_kit.emptyState.icon"
                    sourceComponent: root.hasTile ? root.icon : null
                }
            }
        }

        Item {
            objectName: "varnel.vexa_kit.emptyState.iconGap"
            visible: root.hasTile
            width: 1
            height: stateLook.value.iconGap
        }

        DefaultTextStyle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.textWidth
            height: titleText.height
            font: stateLook.value.titleStyle.font
            color: stateLook.value.titleStyle.color
            lineHeight: stateLook.value.titleStyle.lineHeight

            WrappedText {
                id: titleText
                objectName: "varnel.vexa_kit.emptyState.title"
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                clip: true
            }
        }

        Item {
            width: 1
            height: stateLook.value.textGap
        }

        DefaultTextStyle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.textWidth
            height: descriptionText.height
            font: stateLook.value.descriptionStyle.font
            color: stateLook.value.descriptionStyle.color
            lineHeight: stateLook.value.descriptionStyle.lineHeight

            WrappedText {
                id: descriptionText
                objectName: "varnel.vexa_kit.emptyState.description"
                width: parent.width
                text: root.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                clip: true
            }
        }

        Item {
            visible: root.action !== null
            width: 1
            height: stateLook.value.actionGap
        }

        Loader {
            id: actionLoader
            objectName: "varnel.vexa_kit.emptyState.action"
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: root.action
        }
    }
}
