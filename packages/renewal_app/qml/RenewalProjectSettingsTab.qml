import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// The settings tab: the name with 이름 바꾸기 and 프로젝트 정보, the location, and the danger
// panel that takes the project off the list (its folder stays).
Column {
    id: root

    required property RenewalProjectDetailModel model
    property bool metadataOpen: false

    spacing: 16

    RenewalPanel {
        width: root.width

        Column {
            width: root.width - 48
            spacing: 16

            RenewalProjectField {
                width: parent.width
                label: "앱 이름"
                value: root.model.name
            }
            Row {
                spacing: 8

                RenewalButton {
                    objectName: "renewal.project.detail.rename"
                    label: "이름 바꾸기"
                    onPressed: root.model.rename()
                }
                RenewalButton {
                    objectName: "renewal.project.detail.metadata"
                    label: "프로젝트 정보"
                    quiet: true
                    onPressed: root.metadataOpen = true
                }
            }
            RenewalProjectField {
                width: parent.width
                label: "위치"
                value: root.model.path
            }
        }
    }

    RenewalPanel {
        objectName: "renewal.project.detail.danger"
        width: root.width

        Column {
            width: root.width - 48
            spacing: 12

            RenewalText {
                text: "위험 구역"
                size: 16
                weight: Font.Bold
            }
            RenewalText {
                text: "목록에서 빼도 폴더와 파일은 그대로입니다."
                maxLines: null
                width: parent.width
                color: RenewalLook.muted
            }
            VarnelButton {
                objectName: "renewal.project.detail.remove"
                label: "목록에서 제거…"
                destructive: true
                height: 40
                onPressed: root.model.remove()
            }
        }
    }

    Kit.Dialog {
        objectName: "renewal.project.metadata.dialog"
        open: root.metadataOpen
        title: "프로젝트 정보"
        dialogStyle: root.model.metadataDialogStyle
        onDismiss: root.metadataOpen = false

        actions: [
            RenewalButton {
                objectName: "renewal.project.metadata.close"
                label: "닫기"
                primary: true
                onPressed: root.metadataOpen = false
            }
        ]

        Column {
            width: 360
            spacing: 12

            RenewalProjectField {
                objectName: "renewal.project.metadata.source"
                width: parent.width
                label: "출처"
                value: root.model.originText
            }
            RenewalProjectField {
                objectName: "renewal.project.metadata.added"
                width: parent.width
                label: "추가한 날짜"
                value: root.model.addedText
            }
            RenewalProjectField {
                objectName: "renewal.project.metadata.opened"
                width: parent.width
                label: "최근 열람"
                value: root.model.lastOpenedText
            }
        }
    }
}
