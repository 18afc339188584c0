import QtQuick
import QtQuick.Layouts
import varnel.ui
import varnel.varnel

// The notice that the selected team workspace needs checking: the application's danger alert with
// the "다시 확인" button, disabled while the workspace list loads.
Item {
    id: notice

    required property RenewedWorkspaceCheck check

    implicitHeight: alert.implicitHeight

    VarnelAlert {
        id: alert
        objectName: "varnel.renewal.workspace_check"
        width: notice.width
        tone: VarnelAlertStyle.Danger
        title: notice.check.title
        message: notice.check.message
        action: Component {
            VarnelButton {
                objectName: "varnel.renewal.workspace_check.retry"
                label: notice.check.buttonText
                height: notice.check.buttonHeight
                primary: notice.check.buttonPrimary
                opacity: notice.check.buttonEnabled ? 1 : 0.5
                onPressed: notice.check.recheck()
            }
        }
    }
}
