import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// Naming a new app and following its creation: the form until the create request is taken, then
// the three steps. The name field starts with the given name once; later builds keep what was typed.
Flickable {
    id: root
    objectName: "customer.remote.create.page"

    required property var model
    required property var workspace
    property string initialName

    readonly property int step: root.model.createStep
    readonly property bool canCreate: root.model.validName(nameField.text) && !root.model.busy

    function submit() {
        if (root.canCreate)
            root.model.create(nameField.text)
    }

    contentWidth: width
    contentHeight: column.implicitHeight + 48
    clip: true

    Column {
        id: column
        width: Math.min(560, root.width - 48)
        x: (root.width - width) / 2
        y: 24
        spacing: 16

        CustomerButton {
            objectName: "customer.remote.create.back"
            label: "내 앱으로"
            quiet: true
            onPressed: root.workspace.back()
        }

        CustomerText {
            objectName: "customer.remote.create.title"
            width: parent.width
            text: root.model.createTitle(nameField.text) + (root.step, "")
            size: 22
            weight: 700
        }

        CustomerText {
            width: parent.width
            text: root.model.createLine() + (root.step, "")
            size: 13
            color: CustomerPalette.label
        }

        CustomerEditorNotice {
            id: notice
            objectName: "customer.remote.create.notice"
            visible: root.model.notice !== undefined
            width: parent.width
            title: root.model.notice ? root.model.notice.title : ""
            message: root.model.notice ? root.model.notice.message : ""
            action: restartButton
        }

        CustomerText {
            objectName: "customer.remote.create.disconnected"
            visible: root.model.disconnected
            width: parent.width
            text: "연결이 끊겼어요. 다시 연결되면 이어서 보여 드려요."
            size: 13
            color: CustomerPalette.warning
        }

        CustomerField {
            id: nameField
            objectName: "customer.remote.create.name"
            visible: root.step < 0
            width: parent.width
            label: "앱 이름"
            hint: "예: 우리 동네 독서 모임"
            autofocus: true
            initialValue: root.initialName
            enabled: !root.model.busy
            onSubmitted: root.submit()
        }

        CustomerButton {
            objectName: "customer.remote.create.submit"
            visible: root.step < 0
            label: "만들기"
            primary: true
            active: root.canCreate
            onPressed: root.submit()
        }

        Rectangle {
            objectName: "customer.remote.create.steps"
            visible: root.step >= 0
            width: parent.width
            height: steps.implicitHeight + 32
            radius: 14
            color: CustomerPalette.tint

            CustomerLiveRegion {
                text: root.step >= 0 ? root.model.stepRows()[root.step].label : ""
            }

            Column {
                id: steps
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12

                Repeater {
                    model: root.step >= 0 ? root.model.stepRows() : []

                    Row {
                        id: stepRow
                        required property var modelData
                        required property int index
                        readonly property bool done: modelData.state === "done"
                        readonly property bool now: modelData.state === "now"
                        readonly property bool later: modelData.state === "later"
                        objectName: "customer.remote.create.step." + index + "." + modelData.state
                        width: steps.width
                        spacing: 12

                        Rectangle {
                            width: 16
                            height: 16
                            radius: 8
                            anchors.verticalCenter: parent.verticalCenter
                            color: stepRow.done ? CustomerPalette.success : CustomerPalette.transparent
                            border.width: stepRow.done ? 0 : 2
                            border.color: stepRow.now ? CustomerPalette.accentText : CustomerPalette.dim
                        }

                        CustomerText {
                            width: stepRow.width - 28 - trailing.implicitWidth - 12
                            text: stepRow.modelData.label
                            size: 14
                            weight: stepRow.now ? 700 : 400
                            color: stepRow.later ? CustomerPalette.label : CustomerPalette.text
                        }

                        CustomerText {
                            id: trailing
                            text: stepRow.modelData.trailing
                            size: 13
                            color: CustomerPalette.label
                        }
                    }
                }
            }
        }
    }

    CustomerButton {
        id: restartButton
        objectName: "customer.remote.create.restart"
        visible: root.model.notice !== undefined && root.model.createRestartOffered()
        height: 32
        label: "다시 켜기"
        active: !root.model.busy
        onPressed: root.model.restart()
    }
}
