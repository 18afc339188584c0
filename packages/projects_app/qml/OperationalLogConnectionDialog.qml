import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// Connecting one app and environment to a log group with a local profile. While the connection is
// being proven neither Escape nor the back gesture closes it; only "취소" does, stopping the check.
Kit.Dialog {
    id: dialog
    objectName: "operational.logs.connection.dialog"

    required property OperationalLogConnectionDialogModel model

    readonly property Connections ending: Connections {
        target: dialog.model
        function onFinished() {
            const route = Kit.DialogOverlayHandler.routeOf(dialog)
            if (route)
                route.close(undefined)
        }
    }

    open: true
    busy: dialog.model.saving
    title: "CloudWatch 로그 연결"
    dialogStyle: dialog.model.dialogStyle

    actions: [
        VarnelButton {
            objectName: "operational.logs.connection.cancel"
            label: "취소"
            height: 36
            onPressed: dialog.model.cancel()
        },
        VarnelButton {
            id: save
            objectName: "operational.logs.connection.save"
            label: dialog.model.saveLabel
            primary: true
            height: 36
            onPressed: dialog.model.save()
            Component.onCompleted: save.pressable = Qt.binding(() => dialog.model.saveEnabled)
        }
    ]

    component Field: Kit.TextField {
        Layout.fillWidth: true
        enabled: !dialog.model.saving && !dialog.model.loading
        readOnly: dialog.model.saving || dialog.model.loading
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 12

        Kit.WrappedText {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            steps: ["bodySmall", "onSurfaceVariant"]
            text: "이 앱·환경의 로그 그룹과 이 컴퓨터에 저장된 AWS 프로필을 선택해 주세요."
        }
        Kit.Select {
            objectName: "operational.logs.connection.project"
            Layout.fillWidth: true
            enabled: !dialog.model.saving
            options: dialog.model.projectOptions
            value: dialog.model.project
            placeholder: "앱 선택"
            onChanged: value => dialog.model.chooseProject(value)
        }
        Kit.Select {
            objectName: "operational.logs.connection.environment"
            Layout.fillWidth: true
            enabled: !dialog.model.saving
            options: dialog.model.environmentOptions
            value: dialog.model.environment
            onChanged: value => dialog.model.chooseEnvironment(value)
        }
        Kit.Loading {
            objectName: "operational.logs.connection.loading"
            visible: dialog.model.loading
            Layout.alignment: Qt.AlignHCenter
            variant: Kit.LoadingStyle.Spinner
            tone: Kit.LoadingStyle.Primary
        }
        Field {
            objectName: "operational.logs.connection.profile"
            label: "AWS 프로필"
            controller: dialog.model.profile
        }
        Field {
            objectName: "operational.logs.connection.region"
            label: "리전"
            controller: dialog.model.region
        }
        Field {
            objectName: "operational.logs.connection.group"
            label: "로그 그룹 ARN"
            controller: dialog.model.group
        }
        Field {
            objectName: "operational.logs.connection.prefix"
            label: "스트림 접두어 (선택)"
            controller: dialog.model.prefix
        }
        Kit.WrappedText {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            steps: ["bodySmall", "onSurfaceVariant"]
            text: "AWS 읽기 권한을 확인한 뒤 이 프로젝트에 연결을 저장해요. 액세스 키와 로그 본문은 설정에 저장하지 않아요."
        }
        Kit.WrappedText {
            objectName: "operational.logs.connection.error"
            visible: dialog.model.error.length > 0
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            steps: ["bodySmall", "onErrorContainer"]
            text: dialog.model.error
        }
    }
}
