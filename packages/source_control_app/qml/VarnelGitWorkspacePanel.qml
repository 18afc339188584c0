import QtQuick
import varnel.vexa_kit as Kit
import varnel.source_control_app

// The source-control panel driven by the git controller through its model: the commit box (message
// field and "커밋") and the footer (staged count with "push", the read failure, the unsaved edits and
// the note) while the git part shows; the stage buttons follow the controller.
Item {
    id: root

    required property GitWorkspacePanelModel model
    property Component actions: null

    SourceControlPanelStyle {
        id: panelLook
    }

    VarnelSourceControlPanel {
        anchors.fill: parent
        model: root.model.panel
        actions: root.actions
        composer: root.model.gitPartShown ? composerView : null
        footer: root.model.gitPartShown ? footerView : null
    }

    Component {
        id: composerView

        Column {
            padding: panelLook.value.padding
            spacing: panelLook.value.spacing

            Kit.TextField {
                objectName: "varnel.git.message"
                width: root.width - 2 * panelLook.value.padding
                controller: root.model.messageController
                hintText: root.model.messagePlaceholder
                enabled: root.model.messageEnabled
            }
            VarnelGitButton {
                key: "varnel.git.commit"
                width: root.width - 2 * panelLook.value.padding
                label: root.model.commitLabel
                primary: true
                active: root.model.canCommit
                onPressed: root.model.commit()
            }
        }
    }

    Component {
        id: footerView

        Column {
            padding: panelLook.value.padding
            spacing: panelLook.value.spacing / 2

            Item {
                width: root.width - 2 * panelLook.value.padding
                height: Math.max(stagedCount.implicitHeight, push.visible ? push.height : 0)

                Kit.WrappedText {
                    id: stagedCount
                    objectName: "varnel.git.staged_count"
                    anchors.verticalCenter: parent.verticalCenter
                    steps: ["labelSmall", "onSurfaceVariant"]
                    text: root.model.stagedCountText
                }
                VarnelGitButton {
                    id: push
                    key: "varnel.git.push"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.model.showsPush
                    label: "push"
                    quiet: true
                    active: root.model.canPush
                    onPressed: root.model.push()
                }
            }
            Kit.WrappedText {
                objectName: "varnel.git.read_failure"
                width: root.width - 2 * panelLook.value.padding
                visible: root.model.readFailureText !== ""
                wrapMode: Text.Wrap
                steps: ["labelSmall", "onErrorContainer"]
                text: root.model.readFailureText
            }
            Kit.WrappedText {
                objectName: "varnel.git.unsaved"
                width: root.width - 2 * panelLook.value.padding
                visible: root.model.unsavedText !== ""
                wrapMode: Text.Wrap
                steps: ["labelSmall", "onSurfaceVariant"]
                text: root.model.unsavedText
            }
            Kit.WrappedText {
                objectName: "varnel.git.note"
                width: root.width - 2 * panelLook.value.padding
                wrapMode: Text.Wrap
                steps: ["labelSmall", "onSurfaceVariant"]
                text: root.model.footerNote
            }
        }
    }
}
