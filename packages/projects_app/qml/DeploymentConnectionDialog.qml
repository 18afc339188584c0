import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// Connects a project to its deployment workflow: repository, workflow file and ref, and the app's
// public address per environment. Choosing another app loads its stored values over anything typed.
Kit.Dialog {
    id: dialog
    objectName: "deployment.connection"

    required property DeploymentConnectionModel model

    function close() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(undefined)
    }

    readonly property Connections closing: Connections {
        target: dialog.model
        function onCloseRequested() { dialog.close() }
    }

    open: true
    busy: dialog.model.saving
    title: "배포 연결 설정"
    dialogStyle: dialog.model.dialogStyle

    actions: [
        VarnelButton {
            id: cancelButton
            objectName: "deployment.connection.cancel"
            label: "취소"
            onPressed: dialog.close()
            Component.onCompleted: cancelButton.pressable = Qt.binding(() => !dialog.model.saving)
        },
        VarnelButton {
            id: saveButton
            objectName: "deployment.connection.save"
            label: "연결 저장"
            primary: true
            onPressed: dialog.model.save()
            Component.onCompleted: saveButton.pressable = Qt.binding(() => !dialog.model.saving)
        }
    ]

    Flickable {
        id: scroll
        Layout.fillWidth: true
        Layout.preferredWidth: 492
        Layout.preferredHeight: Math.min(fields.implicitHeight, Screen.height * 0.65)
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: fields
            width: scroll.width
            spacing: 10

            DeploymentText {
                width: fields.width
                maxLines: null
                text: "연결한 워크플로가 앱 배포 계약을 지원해야 합니다. 키나 서버 비밀번호는 입력하지 않습니다."
                size: 13
                tone: "muted"
            }
            Kit.Select {
                objectName: "deployment.connection.app"
                width: fields.width
                label: "앱"
                options: dialog.model.projects
                value: dialog.model.selected
                enabled: !dialog.model.saving
                onChanged: (value) => dialog.model.select(value)
            }
            Kit.TextField {
                objectName: "deployment.connection.repository"
                width: fields.width
                controller: dialog.model.repository
                hintText: "GitHub owner/repository"
                enabled: !dialog.model.saving
                readOnly: dialog.model.saving
            }
            Kit.TextField {
                objectName: "deployment.connection.workflow"
                width: fields.width
                controller: dialog.model.workflowFile
                hintText: "워크플로 파일"
                enabled: !dialog.model.saving
                readOnly: dialog.model.saving
            }
            Kit.TextField {
                objectName: "deployment.connection.ref"
                width: fields.width
                controller: dialog.model.workflowRef
                hintText: "워크플로 브랜치 또는 태그"
                enabled: !dialog.model.saving
                readOnly: dialog.model.saving
            }
            Repeater {
                model: dialog.model.addresses
                Column {
                    required property var modelData
                    width: fields.width
                    spacing: 4
                    Kit.FormLabel {
                        text: modelData.label
                    }
                    Kit.TextField {
                        objectName: "deployment.connection.url." + modelData.name
                        width: fields.width
                        controller: modelData.controller
                        hintText: "https://..."
                        enabled: !dialog.model.saving
                        readOnly: dialog.model.saving
                    }
                }
            }
            DeploymentText {
                objectName: "deployment.connection.error"
                visible: dialog.model.error.length > 0
                width: fields.width
                maxLines: null
                text: dialog.model.error
                size: 13
                tone: "error"
            }
        }
    }
}
