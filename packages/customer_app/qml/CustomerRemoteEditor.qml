import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// One app's editor: the header with the app's commands, the conversation (thread and composer) and
// the stage (the live preview, or the work session's state). Side by side from 850 wide, else stacked.
Item {
    id: root
    objectName: "customer.remote.editor"

    required property var model
    required property var workspace
    property string appId
    property int deviceIndex: 0
    property Item preview: null
    readonly property bool wide: root.width >= 850

    function placePreview() {
        const old = root.preview
        root.preview = root.model.previewUrl.length > 0
            ? root.workspace.previewItem(root.model.previewUrl, root.model.previewRevision) : null
        if (old)
            old.destroy()
    }

    Component.onCompleted: root.placePreview()
    readonly property string previewAddress: root.model.previewUrl
    readonly property int previewToken: root.model.previewRevision
    onPreviewAddressChanged: root.placePreview()
    onPreviewTokenChanged: root.placePreview()

    // The composer's text lives as long as the editor.
    Kit.TextEditingController {
        id: composerText
        objectName: "customer.remote.composer.text"
    }

    Item {
        objectName: "customer.remote.editor." + root.appId
        anchors.fill: parent
    }

    Row {
        id: header
        x: 16
        width: root.width - 32
        height: 56
        spacing: 12

        CustomerButton {
            objectName: "customer.remote.back"
            anchors.verticalCenter: parent.verticalCenter
            height: 32
            label: "내 앱으로"
            quiet: true
            onPressed: root.workspace.back()
        }

        CustomerText {
            objectName: "customer.remote.name"
            anchors.verticalCenter: parent.verticalCenter
            text: root.model.appName
            size: 16
            weight: 700
        }

        CustomerText {
            objectName: "customer.remote.turns_left"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.model.hasSnapshot
            text: root.model.turnsLeft
            size: 13
            color: root.model.turnsLeftWarning ? CustomerPalette.warning : CustomerPalette.label
        }

        Repeater {
            model: root.model.commands

            CustomerButton {
                required property var modelData
                objectName: "customer.remote.command." + modelData.name
                anchors.verticalCenter: parent.verticalCenter
                height: 32
                label: modelData.label
                quiet: true
                active: !root.model.busy
                onPressed: root.workspace.runCommand(modelData.name)
            }
        }
    }

    Item {
        id: body
        y: header.height
        width: root.width
        height: root.height - header.height

        readonly property real conversationHeight: root.wide ? body.height : Math.round(body.height * 5 / 11)

        Item {
            id: conversation
            objectName: "customer.remote.conversation"
            width: root.wide ? 400 : body.width
            height: body.conversationHeight

            CustomerRemoteThread {
                id: thread
                x: 16
                width: parent.width - 32
                height: parent.height - composer.height - 16
                turns: root.model.turns
                stopping: root.model.stopping
                cancelAction: root.model.cancellable ? () => root.workspace.runCommand("cancelTurn") : null

                CustomerEditorNotice {
                    objectName: "customer.remote.error"
                    visible: root.model.notice !== undefined
                    width: thread.width
                    title: root.model.notice ? root.model.notice.title : ""
                    message: root.model.notice ? root.model.notice.message : ""
                    action: root.model.notice && root.model.notice.canRestart ? noticeRestart : null
                }

                CustomerText {
                    objectName: "customer.remote.disconnected"
                    visible: root.model.disconnected
                    width: thread.width
                    text: "연결이 끊겼어요. 다시 연결되면 이어서 보여 드려요."
                    size: 13
                    color: CustomerPalette.warning
                }
            }

            CustomerEditorComposer {
                id: composer
                objectName: "customer.remote.composer"
                x: 16
                y: parent.height - height - 8
                width: parent.width - 32
                hint: root.model.composerHint
                composerEnabled: root.model.composerEnabled
                controller: composerText
                sendAction: () => root.model.send(composerText.text, (sent) => { if (sent) composerText.clear() })
            }
        }

        Rectangle {
            objectName: "customer.remote.divider"
            x: root.wide ? conversation.width : 0
            y: root.wide ? 0 : conversation.height
            width: root.wide ? 1 : body.width
            height: root.wide ? body.height : 1
            color: CustomerPalette.divider
        }

        Item {
            id: stageArea
            x: root.wide ? conversation.width + 1 : 0
            y: root.wide ? 0 : conversation.height + 1
            width: root.wide ? body.width - conversation.width - 1 : body.width
            height: root.wide ? body.height : body.height - conversation.height - 1

            CustomerRemoteStatus {
                objectName: "customer.remote.session"
                anchors.fill: parent
                visible: root.model.stageNotice !== undefined
                notice: root.model.stageNotice || ({})
                restartAction: () => root.workspace.runCommand("restart")
                busy: root.model.busy
            }

            CustomerPreviewStage {
                objectName: "customer.remote.stage"
                anchors.fill: parent
                visible: root.model.stageNotice === undefined
                deviceIndex: root.deviceIndex
                preview: root.preview
                frameKey: "customer.remote.device"
                statusLabel: root.model.editingHere ? "고치는 중…" : undefined
                onDevicePicked: (index) => root.deviceIndex = index
            }
        }
    }

    CustomerButton {
        id: noticeRestart
        objectName: "customer.remote.error.restart"
        visible: root.model.notice !== undefined && root.model.notice.canRestart === true
        height: 32
        label: "다시 켜기"
        active: !root.model.busy
        onPressed: root.workspace.runCommand("restart")
    }
}
