import QtQuick
import varnel.ui
import varnel.customer_app

// Creates a team workspace; see CustomerIdeCreateWorkspaceModel. Nothing closes it while the request
// runs, and a failure keeps the typed name with the controller's error.
CustomerDialog {
    id: dialog
    objectName: "ide.workspace.create.dialog"

    required property var model

    maximumWidth: 440
    fill: true
    shadow: true
    width: 440
    height: dialog.implicitHeight
    Component.onCompleted: dialog.model.view = dialog

    CustomerText {
        objectName: "ide.workspace.create.title"
        width: parent.width
        size: 22
        weight: Font.Bold
        text: "새 작업 공간 만들기"
    }

    CustomerField {
        objectName: "ide.workspace.create.name"
        width: parent.width
        enabled: !dialog.model.submitting
        autofocus: true
        hint: "회사·팀 이름"
        error: dialog.model.errorText.length > 0
        onChanged: text => dialog.model.name = text
    }

    CustomerText {
        width: parent.width
        color: CustomerPalette.label
        text: "새 작업 공간에는 별도의 앱 목록과 작업 기록을 사용해요. 기존 로컬 목록은 자동으로 가져오지 않아요."
    }

    CustomerText {
        objectName: "ide.workspace.create.error"
        visible: dialog.model.errorText.length > 0
        width: parent.width
        color: CustomerPalette.error
        text: dialog.model.errorText
    }

    Item {
        width: parent.width
        height: 44

        Row {
            spacing: 8
            anchors.right: parent.right
            CustomerButton {
                objectName: "ide.workspace.create.cancel"
                height: 40
                width: 88
                label: "취소"
                active: !dialog.model.submitting
                onPressed: dialog.model.cancel()
            }
            CustomerButton {
                objectName: "ide.workspace.create.submit"
                height: 40
                width: 120
                primary: true
                label: dialog.model.submitText
                active: !dialog.model.submitting
                onPressed: dialog.model.startSubmit()
            }
        }
    }
}
