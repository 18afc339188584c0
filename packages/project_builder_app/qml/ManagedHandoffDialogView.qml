import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.project_builder_app

// The hand-off dialog over its model: the receiving agents, the four fields of the packet with their
// switches, the transcript switch, the promise about secrets, the error and the two buttons.
Kit.Dialog {
    id: dialog
    objectName: "managed.handoff.dialog"

    // The model goes before the view does when the dialog closes.
    required property ManagedHandoffDialog model

    function closeRoute() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(true)
    }

    open: true
    dialogStyle: dialog.model?.dialogStyle
    title: dialog.model?.title ?? ""
    trailing: Kit.Button {
        objectName: "managed.handoff.close"
        variant: Kit.ButtonStyle.Ghost
        size: Kit.ButtonStyle.Xs
        shape: Kit.ButtonStyle.Square
        child: Component { Kit.Icon { name: "lucide:x" } }
        Accessible.name: "닫기"
        onPressed: if (dialog.model) dialog.model.cancel()
    }
    actions: [
        Kit.Button {
            objectName: "managed.handoff.cancel"
            text: "취소"
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Sm
            onPressed: if (dialog.model) dialog.model.cancel()
        },
        Kit.Button {
            objectName: "managed.handoff.submit"
            enabled: dialog.model?.submitEnabled ?? false
            interactive: dialog.model?.submitEnabled ?? false
            text: dialog.model?.submitLabel ?? ""
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            onPressed: if (dialog.model) dialog.model.submit()
        }
    ]

    // Not an item, so kept out of the dialog's content list.
    readonly property ManagedHandoffStyle look: ManagedHandoffStyle {}

    ColumnLayout {
        objectName: "managed.handoff.body"

        // Inside the body: the dialog's own content list takes items only.
        Connections {
            target: dialog.model
            function onCloseRequested() { dialog.closeRoute() }
        }

        Layout.fillWidth: true
        Layout.preferredWidth: 580
        spacing: 16

        ManagedHandoffText {
            Layout.fillWidth: true
            textLook: dialog.look.value.labelStyle
            text: "받을 에이전트"
        }
        // The agents are fixed for the dialog's life; their selection changes, so they sit in a Row.
        Row {
            objectName: "managed.handoff.providers"
            Layout.fillWidth: true
            spacing: 8

            Repeater {
                model: dialog.model?.providerButtons ?? []
                delegate: Kit.Button {
                    required property var modelData
                    required property int index
                    objectName: modelData.key
                    text: modelData.label
                    variant: modelData.selected ? Kit.ButtonStyle.Primary : Kit.ButtonStyle.Outline
                    size: Kit.ButtonStyle.Sm
                    Accessible.checkable: true
                    Accessible.checked: modelData.selected
                    onPressed: dialog.model.choose(index)
                }
            }
        }

        ManagedHandoffText {
            Layout.fillWidth: true
            textLook: dialog.look.value.labelStyle
            text: "넘길 내용"
        }
        Rectangle {
            objectName: "managed.handoff.fields"
            Layout.fillWidth: true
            implicitHeight: fieldRows.implicitHeight + 24
            radius: 8
            color: dialog.look.value.panelFill
            border.color: dialog.look.value.panelBorder
            border.width: 1

            Column {
                id: fieldRows
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 12

                Repeater {
                    model: ["목표", "한 일", "남은 일", "지킬 규칙"]
                    delegate: Row {
                        id: fieldRow
                        required property string modelData
                        required property int index
                        readonly property bool included: (dialog.model?.included ?? [])[index] ?? false
                        width: fieldRows.width
                        spacing: 8

                        Kit.Checkbox {
                            objectName: "managed.handoff.include." + fieldRow.index
                            anchors.verticalCenter: parent.verticalCenter
                            value: fieldRow.included
                            onChanged: (requested) => dialog.model.setIncluded(fieldRow.index, !!requested)
                        }
                        ManagedHandoffText {
                            id: fieldName
                            width: 64
                            anchors.verticalCenter: parent.verticalCenter
                            textLook: dialog.look.value.textStyle
                            text: fieldRow.modelData
                        }
                        Kit.TextField {
                            objectName: "managed.handoff.field." + fieldRow.index
                            width: fieldRow.width - x
                            enabled: fieldRow.included
                            controller: dialog.model ? dialog.model.field(fieldRow.index) : null
                            maxLength: 12000
                            minLines: 1
                            maxLines: 2
                            keyboardType: Kit.TextFieldController.Multiline
                            hintText: "검토할 내용을 적어 주세요"
                        }
                    }
                }
                Row {
                    width: fieldRows.width
                    spacing: 8

                    Kit.Checkbox {
                        objectName: "managed.handoff.transcript"
                        value: dialog.model?.transcriptIncluded ?? false
                        label: "대화 원문"
                        onChanged: (requested) => dialog.model.setTranscriptIncluded(!!requested)
                    }
                    ManagedHandoffText {
                        objectName: "managed.handoff.transcript_caption"
                        anchors.verticalCenter: parent.verticalCenter
                        textLook: dialog.look.value.mutedStyle
                        text: dialog.model?.transcriptCaption ?? ""
                    }
                }
            }
        }

        Row {
            objectName: "managed.handoff.privacy"
            Layout.fillWidth: true
            spacing: 6

            Kit.Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "lucide:lock"
                size: 14
                color: dialog.look.value.iconColor
            }
            ManagedHandoffText {
                anchors.verticalCenter: parent.verticalCenter
                textLook: dialog.look.value.mutedStyle
                text: "키·토큰은 가리고, 환경 변수와 파일 원문은 읽지 않아요"
            }
        }

        ManagedHandoffText {
            objectName: "managed.handoff.error"
            visible: text.length > 0
            Layout.fillWidth: true
            textLook: dialog.look.value.errorStyle
            text: dialog.model?.error ?? ""
        }
    }
}
