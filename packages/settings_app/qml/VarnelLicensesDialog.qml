import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.settings_app

// "오픈 소스 라이선스": the licences the program contains, read when the dialog opens and again on
// "다시 읽기"; "닫기", the barrier and the dismiss key all close it through `close`.
Item {
    id: root

    // A settings_app LicensesDialogModel.
    required property QtObject model

    signal close()

    Component.onCompleted: root.model.open()
    Component.onDestruction: if (root.model) root.model.close()

    SandboxPolicyStyle {
        id: dialogLook
        objectName: "varnel.settings.about.licenses.style"
    }

    Kit.Dialog {
        objectName: "varnel.settings.about.licenses.dialog"
        open: true
        title: "오픈 소스 라이선스"
        dialogStyle: dialogLook.dialogStyle(760)
        onDismiss: root.close()
        actions: [
            VarnelButton {
                objectName: "varnel.settings.about.licenses.close"
                height: 40
                label: "닫기"
                onPressed: root.close()
            }
        ]

        Item {
            id: body
            objectName: "varnel.settings.about.licenses.body"
            // The panel stops at its own maximum; the body asks for all of it.
            Layout.fillWidth: true
            Layout.preferredWidth: 760
            implicitHeight: Math.round((root.Window.height > 0 ? root.Window.height : 0) * 0.55)
            Layout.preferredHeight: implicitHeight

            Kit.Loading {
                objectName: "varnel.settings.about.licenses.reading"
                visible: root.model.status === "reading"
                anchors.centerIn: parent
                variant: Kit.LoadingStyle.Spinner
                tone: Kit.LoadingStyle.Primary
            }

            Column {
                objectName: "varnel.settings.about.licenses.failed"
                visible: root.model.status === "failed"
                anchors.centerIn: parent
                width: parent.width
                spacing: 12

                Kit.WrappedText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "라이선스를 읽지 못했어요. 다시 시도해 주세요."
                }
                Kit.Button {
                    objectName: "varnel.settings.about.licenses.retry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "다시 읽기"
                    variant: Kit.ButtonStyle.Primary
                    onPressed: root.model.retry()
                }
            }

            Kit.WrappedText {
                objectName: "varnel.settings.about.licenses.empty"
                visible: root.model.status === "empty"
                anchors.centerIn: parent
                text: "등록된 라이선스가 없어요."
            }

            ListView {
                id: entries
                objectName: "varnel.settings.about.licenses.entries"
                visible: root.model.status === "listed"
                anchors.fill: parent
                clip: true
                spacing: 24
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.entries

                delegate: Column {
                    required property var modelData
                    width: entries.width
                    spacing: 8

                    Kit.WrappedText {
                        objectName: "varnel.settings.about.licenses.packages"
                        width: parent.width
                        wrapMode: Text.Wrap
                        steps: ["titleSmall"]
                        text: modelData.packages
                    }
                    TextEdit {
                        objectName: "varnel.settings.about.licenses.text"
                        width: parent.width
                        readOnly: true
                        selectByMouse: true
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        font: licenceText.font
                        color: licenceText.color
                        text: modelData.text
                    }
                }
            }

            // Gives the selectable texts the kit's small secondary text.
            Kit.WrappedText {
                id: licenceText
                visible: false
                steps: ["bodySmall", "onSurfaceVariant"]
            }
        }
    }
}
