import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.source_control_app

// The toast that reports the last git write over its model: success tone for a commit or a push,
// danger for a problem, the detail with the action error under it, and the actions, taller with
// large text. Nothing shows while the controller holds no notice; the workbench places it.
Item {
    id: root

    required property GitWriteNoticeModel model
    readonly property real textScale: Kit.TextScale.factor

    implicitWidth: toast.implicitWidth
    implicitHeight: root.model.shown ? toast.implicitHeight : 0
    visible: root.model.shown

    // The model hears the window's text scale, which decides large text.
    onTextScaleChanged: root.model.textScale = root.textScale
    Component.onCompleted: root.model.textScale = root.textScale

    VarnelToast {
        id: toast
        objectName: "varnel.git.notice"
        width: root.width
        tone: root.model.success ? VarnelAlertStyle.Success : VarnelAlertStyle.Danger
        title: root.model.title
        message: root.model.detail
        onClose: root.model.dismiss()
        actions: Repeater {
            model: root.model.actions
            VarnelGitButton {
                required property var modelData
                key: modelData.key
                label: modelData.label
                quiet: modelData.quiet
                active: modelData.enabled
                height: root.model.buttonHeight
                onPressed: root.model.trigger(modelData.key)
            }
        }
    }
}
