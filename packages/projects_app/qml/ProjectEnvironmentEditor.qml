import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.projects_app

// Adding, changing or deleting one variable. While it saves nothing can be pressed and neither
// Escape nor the back gesture closes it; a failure stays inside with one fixed text.
Kit.Dialog {
    id: dialog
    objectName: "project.environment.editor"

    required property ProjectEnvironmentEditorModel model

    function close() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(undefined)
    }

    readonly property Connections saving: Connections {
        target: dialog.model
        function onSaved() {
            const route = Kit.DialogOverlayHandler.routeOf(dialog)
            if (route)
                route.close(true)
        }
    }

    open: true
    busy: dialog.model.saving
    title: dialog.model.title
    dialogStyle: dialog.model.dialogStyle

    actions: [
        Kit.Button {
            objectName: "project.environment.delete"
            visible: !dialog.model.adding
            text: "변수 삭제"
            variant: Kit.ButtonStyle.Destructive
            interactive: !dialog.model.saving
            onPressed: dialog.model.confirm(true)
        },
        Kit.Button {
            objectName: "project.environment.cancel"
            text: "취소"
            variant: Kit.ButtonStyle.Secondary
            interactive: !dialog.model.saving
            onPressed: dialog.close()
        },
        Kit.Button {
            objectName: "project.environment.save"
            text: dialog.model.saveLabel
            variant: Kit.ButtonStyle.Primary
            interactive: !dialog.model.saving
            onPressed: dialog.model.confirm(false)
        }
    ]

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8

        Kit.WrappedText {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            steps: ["bodySmall", "onSurfaceVariant"]
            text: dialog.model.target
        }
        Kit.FormLabel {
            text: "이름"
        }
        Kit.TextField {
            objectName: "project.environment.name"
            Layout.fillWidth: true
            controller: dialog.model.nameController
            enabled: dialog.model.adding && !dialog.model.saving
            readOnly: !dialog.model.adding || dialog.model.saving
            autofocus: dialog.model.adding
        }
        Kit.FormLabel {
            text: "값"
        }
        Kit.TextField {
            objectName: "project.environment.value"
            Layout.fillWidth: true
            controller: dialog.model.valueController
            obscureText: true
            enabled: !dialog.model.saving
            readOnly: dialog.model.saving
            autofocus: !dialog.model.adding
            onSubmitted: dialog.model.confirm(false)
        }
        Kit.WrappedText {
            objectName: "project.environment.error"
            visible: dialog.model.error.length > 0
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            steps: ["bodySmall", "onErrorContainer"]
            text: dialog.model.error
        }
    }
}
