import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.project_builder_app

// The hand-off notice of one managed conversation, for the top of its message list. It draws what its
// `notice` (a ManagedHandoffNoticeModel the chat view keeps and feeds with `setSource`) says, and sends
// every press back to it. Its height is zero while the conversation has no hand-off; give it the
// list's width.
//
//   ManagedHandoffNotice { notice: view.handoffNotice; width: list.width }
ColumnLayout {
    id: root
    objectName: "managed.handoff.notice"

    required property ManagedHandoffNoticeModel notice

    visible: root.notice?.shown ?? false
    spacing: 12

    readonly property ManagedHandoffStyle look: ManagedHandoffStyle {}

    VarnelAlert {
        objectName: "managed.handoff.alert"
        Layout.fillWidth: true
        tone: root.notice?.failed ? VarnelAlertStyle.Danger : VarnelAlertStyle.Info
        title: root.notice?.alertTitle ?? ""
        message: root.notice?.alertBody ?? ""
        action: root.notice?.navigation ? navigateButton : null
    }

    Component {
        id: navigateButton

        Kit.Button {
            objectName: "managed.handoff.navigate"
            text: root.notice?.navigateLabel ?? ""
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            onPressed: root.notice.navigate()
        }
    }

    Row {
        objectName: "managed.handoff.failure_actions"
        visible: root.notice?.failureActions ?? false
        Layout.fillWidth: true
        spacing: 8

        Kit.Button {
            objectName: "managed.handoff.retry"
            enabled: root.notice?.retryEnabled ?? false
            interactive: root.notice?.retryEnabled ?? false
            text: "다시 시도"
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            onPressed: root.notice.retry(root)
        }
        Kit.Button {
            objectName: "managed.handoff.original"
            enabled: root.notice?.originalEnabled ?? false
            interactive: root.notice?.originalEnabled ?? false
            text: "원래 세션으로"
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Sm
            onPressed: root.notice.original()
        }
    }

    ManagedHandoffText {
        objectName: "managed.handoff.caption"
        visible: root.notice?.summaryShown ?? false
        Layout.fillWidth: true
        textLook: root.look.value.textStyle
        text: "이렇게 이해했어요. 맞으면 이어서 할게요."
    }

    Rectangle {
        objectName: "managed.handoff.summary"
        visible: root.notice?.summaryShown ?? false
        Layout.fillWidth: true
        implicitHeight: summaryRows.implicitHeight + 24
        radius: 8
        color: root.look.value.panelFill
        border.color: root.look.value.panelBorder
        border.width: 1

        // The rows are fixed; the texts change, so they sit in a Column (see the kit's Layout notes).
        Column {
            id: summaryRows
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10

            Repeater {
                model: [
                    { label: "끝난 것", tone: Kit.BadgeStyle.Success },
                    { label: "남은 것", tone: Kit.BadgeStyle.Info },
                    { label: "지킬 것", tone: Kit.BadgeStyle.Warning },
                    { label: "고칠 파일", tone: Kit.BadgeStyle.Neutral }
                ]
                delegate: Row {
                    required property var modelData
                    required property int index
                    width: summaryRows.width
                    spacing: 10

                    Kit.Badge {
                        id: badge
                        objectName: "managed.handoff.summary.badge." + index
                        label: modelData.label
                        tone: modelData.tone
                    }
                    Kit.SelectableText {
                        objectName: "managed.handoff.summary.text." + index
                        width: parent.width - badge.width - parent.spacing
                        wrapMode: TextEdit.Wrap
                        font: root.look.value.textStyle.font
                        color: root.look.value.textStyle.color
                        text: (root.notice?.summaryTexts ?? [])[index] ?? ""
                    }
                }
            }
        }
    }

    Row {
        objectName: "managed.handoff.review"
        visible: root.notice?.reviewButtons ?? false
        Layout.fillWidth: true
        spacing: 8

        Kit.Button {
            objectName: "managed.handoff.continue"
            enabled: root.notice?.reviewEnabled ?? false
            interactive: root.notice?.reviewEnabled ?? false
            text: "맞아요, 계속"
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            onPressed: root.notice.continueHandoff()
        }
        Kit.Button {
            objectName: "managed.handoff.revise"
            enabled: root.notice?.reviewEnabled ?? false
            interactive: root.notice?.reviewEnabled ?? false
            text: "고칠게요"
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Sm
            onPressed: root.notice.revise(root)
        }
    }
}
