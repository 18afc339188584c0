import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.varnel

// The workspace chat of one session: for now an empty conversation under the session's title.
Item {
    id: view
    // The chat's key, "workspace-chat-" and the session id.
    objectName: view.chat ? view.chat.key : ""

    required property QtObject chat

    VarnelViewColorsStyle {
        id: colors
    }

    Rectangle {
        anchors.fill: parent
        color: colors.value.surface
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        Text {
            objectName: "varnel.workspace_chat.title"
            Layout.fillWidth: true
            visible: text.length > 0
            text: view.chat ? view.chat.title : ""
            elide: Text.ElideRight
            color: colors.value.onSurface
            font.bold: true
        }
        Item {
            objectName: "varnel.workspace_chat.conversation"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
