import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// The command search as the window's modal dialog: open while the model says so, over a black
// barrier; the dialog's own close gesture closes it through the model. Its content exists only
// while it is open, so each opening starts with an empty search.
Item {
    id: root

    required property RenewalCommandResultsModel model

    Kit.Dialog {
        objectName: "renewal.command.dialog"
        open: root.model.open
        title: root.model.title
        dialogStyle: root.model.dialogStyle
        onDismiss: root.model.close()

        Item {
            objectName: "renewal.command.content"
            implicitWidth: 520
            implicitHeight: 400

            Loader {
                anchors.fill: parent
                active: root.model.open
                sourceComponent: RenewalCommandResults {
                    model: root.model
                }
            }
        }
    }
}
