import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// Invites people by e-mail with a role. Its text, role and message live as long as the dialog.
Kit.Dialog {
    id: dialog
    objectName: "ide.members.invite.dialog"

    property QtObject model: null
    property string emails: ""
    property string role: "admin"
    property string message: ""
    readonly property bool busyNow: dialog.model !== null && dialog.model.busy
    readonly property int count: dialog.model !== null ? dialog.model.inviteCount(dialog.emails) : 0
    // A list is acceptable exactly when it counts at least one address.
    readonly property bool submitEnabled: dialog.model !== null && dialog.model.writable && dialog.count > 0

    function close() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close()
    }

    open: true
    busy: dialog.busyNow
    title: "멤버 초대"
    onDismiss: dialog.close()

    actions: [
        Kit.Button {
            objectName: "ide.members.invite.cancel"
            text: "취소"
            variant: Kit.ButtonStyle.Ghost
            interactive: !dialog.busyNow
            onPressed: dialog.close()
        },
        Kit.Button {
            objectName: "ide.members.invite.submit"
            text: dialog.count + "명 초대"
            interactive: dialog.submitEnabled
            onPressed: dialog.model.submitInvite(dialog.emails, dialog.role)
        }
    ]

    Column {
        Connections {
            target: dialog.model
            function onInviteEnded(ok) {
                if (ok)
                    dialog.close()
                else
                    dialog.message = "초대 상태를 확인해 주세요. 다시 확인 후 재시도할 수 있어요."
            }
            function onDialogsClosed() { dialog.close() }
        }
        width: Math.min(560 - 52, 508)
        spacing: 12

        CustomerField {
            objectName: "ide.members.invite.emails"
            width: parent.width
            label: "이메일"
            hint: "이메일을 쉼표로 구분해 입력"
            enabled: !dialog.busyNow
            onChanged: text => dialog.emails = text
        }

        CustomerText {
            size: 13
            weight: 500
            color: CustomerPalette.label
            text: "역할"
        }

        Row {
            spacing: 8
            Repeater {
                model: [{ "value": "admin", "title": "Admin", "description": "모든 기능 · 관리" },
                        { "value": "customer", "title": "고객", "description": "말로 만들기 · 다듬기" }]
                delegate: Kit.Button {
                    required property var modelData
                    objectName: "ide.members.invite.role." + modelData.value
                    width: 250
                    height: 56
                    variant: dialog.role === modelData.value ? Kit.ButtonStyle.Primary : Kit.ButtonStyle.Outline
                    interactive: !dialog.busyNow
                    text: modelData.title + "\n" + modelData.description
                    onPressed: dialog.role = modelData.value
                }
            }
        }

        CustomerText {
            objectName: "ide.members.invite.message"
            visible: dialog.message.length > 0
            width: parent.width
            color: CustomerPalette.error
            text: dialog.message
        }

        CustomerText {
            size: 12
            color: CustomerPalette.dim
            text: "초대는 7일간 유효해요."
        }
    }
}
