import QtQuick
import varnel.ui
import varnel.editor_app

// What follows the pointer while a tab is dragged: the file's icon, its label and, while the copy
// key is held, a bold "+".
Rectangle {
    id: feedback

    property string label
    required property var look
    readonly property bool copying: copyKey.held

    implicitWidth: row.implicitWidth + 2 * feedback.look.toolbarPadding
    implicitHeight: row.implicitHeight + feedback.look.toolbarPadding
    radius: feedback.look.feedbackRadius
    color: feedback.look.feedbackColor

    EditorCopyKey {
        id: copyKey
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: feedback.look.toolbarPadding / 2

        VarnelFileIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: feedback.label
            size: feedback.look.toolIconSize
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: feedback.label
            textFormat: Text.PlainText
            font.pixelSize: feedback.look.toolbarFontSize
            color: feedback.look.feedbackTextColor
        }

        Text {
            objectName: "varnel.editor.tab_copy_mark"
            anchors.verticalCenter: parent.verticalCenter
            visible: feedback.copying
            text: "+"
            font.pixelSize: feedback.look.toolbarFontSize
            font.bold: true
            color: feedback.look.feedbackTextColor
            Accessible.role: Accessible.StaticText
            Accessible.name: "복사"
        }
    }
}
