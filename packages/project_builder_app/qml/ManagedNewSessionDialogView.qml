import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.project_builder_app

// The "새 세션" dialog over its model: app and agent, the task with the attached selection, the
// informative owner and branch, the approval option, the error and the start buttons. Everything is
// off while a start runs, and the route is busy so nothing else dismisses it.
Kit.Dialog {
    id: dialog
    objectName: "managed.new_session"

    // The model goes before the view does when the dialog closes.
    required property ManagedNewSessionDialog model
    readonly property bool starting: dialog.model?.starting ?? false
    readonly property bool stacked: dialog.model ? dialog.model.stacksSelects(body.width, Kit.TextScale.factor) : false

    function closeRoute() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(true)
    }

    open: true
    dialogStyle: dialog.model?.dialogStyle
    busy: dialog.starting
    title: "새 세션"
    trailing: Kit.Button {
        objectName: "managed.new_session.close"
        enabled: !dialog.starting
        interactive: !dialog.starting
        variant: Kit.ButtonStyle.Ghost
        size: Kit.ButtonStyle.Xs
        shape: Kit.ButtonStyle.Square
        child: Component { Kit.Icon { name: "lucide:x" } }
        Accessible.name: "닫기"
        onPressed: if (dialog.model) dialog.model.cancel()
    }
    actions: [
        Kit.Button {
            objectName: "managed.new_session.cancel"
            enabled: !dialog.starting
            interactive: !dialog.starting
            text: "취소"
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Sm
            onPressed: if (dialog.model) dialog.model.cancel()
        },
        Kit.Button {
            objectName: "managed.new_session.start"
            enabled: !dialog.starting
            interactive: !dialog.starting
            text: dialog.model?.startLabel ?? ""
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            leading: Component { Kit.Icon { name: "lucide:sparkles" } }
            onPressed: if (dialog.model) dialog.model.start()
        }
    ]

    // Not an item, so kept out of the dialog's content list.
    readonly property ManagedHandoffStyle look: ManagedHandoffStyle {}

    ColumnLayout {
        id: body
        objectName: "managed.new_session.body"

        // Inside the body: the dialog's own content list takes items only.
        Connections {
            target: dialog.model
            function onCloseRequested() { dialog.closeRoute() }
        }

        Layout.fillWidth: true
        Layout.preferredWidth: 580
        spacing: 16

        GridLayout {
            objectName: "managed.new_session.choices"
            Layout.fillWidth: true
            columns: dialog.stacked || !(dialog.model?.providerShown ?? false) ? 1 : 2
            columnSpacing: 12
            rowSpacing: 12

            Kit.Select {
                objectName: "managed.new_session.project"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !dialog.starting
                label: "앱"
                options: dialog.model?.projectOptions ?? []
                value: dialog.model?.project ?? ""
                onChanged: (value) => dialog.model.chooseProject(value)
            }
            Kit.Select {
                objectName: "managed.new_session.provider"
                visible: dialog.model?.providerShown ?? false
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !dialog.starting
                label: "에이전트"
                options: dialog.model?.providerOptions ?? []
                value: dialog.model?.provider ?? -1
                onChanged: (value) => dialog.model.chooseProvider(value)
            }
        }

        ColumnLayout {
            objectName: "managed.new_session.task"
            Layout.fillWidth: true
            spacing: 8

            ManagedHandoffText {
                objectName: "managed.new_session.selection"
                visible: text.length > 0
                Layout.fillWidth: true
                textLook: dialog.look.value.mutedStyle
                text: dialog.model?.selectionLine ?? ""
            }
            Kit.TextField {
                objectName: "managed.new_session.prompt"
                Layout.fillWidth: true
                enabled: !dialog.starting
                controller: dialog.model?.prompt ?? null
                minLines: 1
                maxLines: 6
                keyboardType: Kit.TextFieldController.Multiline
                hintText: "할 일을 적어 주세요 — 예: 예약 취소 시 예약금 환불 처리"
            }
            Kit.Button {
                objectName: "managed.new_session.send"
                Layout.alignment: Qt.AlignRight
                enabled: !dialog.starting
                interactive: !dialog.starting
                text: "보내기"
                variant: Kit.ButtonStyle.Primary
                size: Kit.ButtonStyle.Sm
                onPressed: if (dialog.model) dialog.model.start()
            }
        }

        GridLayout {
            objectName: "managed.new_session.details"
            Layout.fillWidth: true
            columns: dialog.stacked ? 1 : 2
            columnSpacing: 12
            rowSpacing: 12

            Kit.Select {
                objectName: "managed.new_session.owner"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !dialog.starting
                label: "담당"
                options: [{ value: 0, label: dialog.model?.ownerName ?? "" }]
                value: 0
                onChanged: (value) => {}
            }
            Kit.Select {
                objectName: "managed.new_session.branch"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !dialog.starting
                label: "브랜치"
                options: [{ value: 0, label: dialog.model?.branchLabel ?? "" }]
                value: 0
                onChanged: (value) => {}
            }
        }

        Kit.Checkbox {
            objectName: "managed.new_session.file_approval"
            Layout.fillWidth: true
            interactive: !dialog.starting
            value: dialog.model?.approvalFirst ?? true
            label: "파일을 바꾸기 전에 승인 받기"
            onChanged: (requested) => dialog.model.setApprovalFirst(!!requested)
        }

        ManagedHandoffText {
            objectName: "managed.new_session.error"
            visible: text.length > 0
            Layout.fillWidth: true
            textLook: dialog.look.value.errorStyle
            text: dialog.model?.error ?? ""
        }
    }
}
