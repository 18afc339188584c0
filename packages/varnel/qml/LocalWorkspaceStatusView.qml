import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.varnel

// The session list with the save-failure strip above it while the store reports one; without a
// failure the child fills the whole height.
Item {
    id: view

    required property LocalWorkspaceStatus status
    default property alias content: holder.data

    readonly property LocalWorkspaceStatusStyle look: LocalWorkspaceStatusStyle {}

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "varnel.local_workspace_status"
            visible: view.status.hasError
            Layout.fillWidth: true
            implicitHeight: strip.implicitHeight + 2 * view.status.verticalPadding
            color: view.look.value.fill

            RowLayout {
                id: strip
                anchors.fill: parent
                anchors.leftMargin: view.status.horizontalPadding
                anchors.rightMargin: view.status.horizontalPadding
                anchors.topMargin: view.status.verticalPadding
                anchors.bottomMargin: view.status.verticalPadding
                spacing: 8

                Text {
                    objectName: "varnel.local_workspace_status.error"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: view.status.errorText
                    font: view.look.value.text.font
                    color: view.look.value.text.color
                }
                Kit.Button {
                    objectName: "varnel.local_workspace_status.retry"
                    size: Kit.ButtonStyle.Sm
                    variant: Kit.ButtonStyle.Secondary
                    text: view.status.retryText
                    onPressed: view.status.retry()
                }
            }
        }
        Item {
            id: holder
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
