import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The issue form over its CustomerIssueFormModel: the kind chips, the fields of the kind, the
// screenshot with its preview, the privacy notice and the two buttons.
CustomerDialog {
    id: dialog
    objectName: "customer.issueForm"

    required property var model

    maximumWidth: 780
    fill: true
    shadow: true
    width: Math.min(780, parent ? parent.width - 32 : 780)
    height: dialog.implicitHeight
    Component.onCompleted: dialog.model.view = dialog

    CustomerText { width: parent.width; size: 22; weight: 700; text: "버그 · 개선 제안" }

    Row {
        spacing: 8
        Kit.Chip {
            objectName: "customer.issueForm.kind.bug"
            label: "🐞 버그 보고"
            selected: dialog.model.kind === "bug"
            chipEnabled: !dialog.model.busy
            onPressed: dialog.model.chooseKind("bug")
        }
        Kit.Chip {
            objectName: "customer.issueForm.kind.improvement"
            label: "🌱 개선 제안"
            selected: dialog.model.kind === "improvement"
            chipEnabled: !dialog.model.busy
            onPressed: dialog.model.chooseKind("improvement")
        }
    }

    Repeater {
        model: dialog.model.fields
        delegate: Column {
            id: field
            required property var modelData
            objectName: "customer.issueForm.field." + modelData.key
            width: parent.width
            spacing: 6

            CustomerText { size: 13; weight: 500; color: CustomerPalette.label; text: field.modelData.label }
            Kit.TextField {
                id: input
                objectName: "customer.issueForm.field." + field.modelData.key + ".input"
                width: field.width
                enabled: !dialog.model.busy
                controller: dialog.model[field.modelData.key]
                maxLength: field.modelData.max
                minLines: field.modelData.minLines
                maxLines: field.modelData.maxLines
                hintText: field.modelData.hint
            }
            Item {
                width: field.width
                height: count.implicitHeight
                CustomerText {
                    objectName: "customer.issueForm.field." + field.modelData.key + ".error"
                    visible: field.modelData.error.length > 0
                    size: 12
                    color: CustomerPalette.error
                    text: field.modelData.error
                }
                CustomerText {
                    id: count
                    objectName: "customer.issueForm.field." + field.modelData.key + ".count"
                    anchors.right: parent.right
                    size: 12
                    color: CustomerPalette.dim
                    text: dialog.model.characterCount(input.text) + " / " + field.modelData.max
                }
            }
        }
    }

    Row {
        spacing: 8
        CustomerText { anchors.verticalCenter: parent.verticalCenter; weight: 600; text: "스크린샷" }
        CustomerButton {
            objectName: "customer.issueForm.attach"
            height: 36
            label: "스크린샷 추가"
            active: !dialog.model.busy
            leading: Component { Kit.Icon { name: "lucide:image-plus"; size: 16 } }
            onPressed: dialog.model.startAttach()
        }
        CustomerButton {
            objectName: "customer.issueForm.remove"
            visible: dialog.model.hasScreenshot
            height: 36
            quiet: true
            label: "첨부 삭제"
            active: !dialog.model.busy
            onPressed: dialog.model.removeScreenshot()
        }
    }

    CustomerPictureView {
        objectName: "customer.issueForm.preview"
        visible: dialog.model.hasScreenshot && dialog.model.previewShown
        image: dialog.model.preview
        width: implicitWidth > 0 ? Math.min(parent.width, implicitWidth * Math.min(1, 140 / implicitHeight)) : 0
        height: visible && implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
    }
    CustomerText {
        objectName: "customer.issueForm.preview.unreadable"
        visible: dialog.model.hasScreenshot && !dialog.model.previewShown
        width: parent.width
        color: CustomerPalette.dim
        text: "지원하지 않는 이미지입니다. PNG/JPEG를 선택해 주세요."
    }

    CustomerText {
        objectName: "customer.issueForm.notice"
        width: parent.width
        size: 13
        color: CustomerPalette.label
        text: "이슈와 스크린샷은 다른 사용자에게 공개됩니다. 이름, 이메일, 문서 내용 등 개인정보를 가려 주세요. (PNG/JPEG, 최대 1MB)"
    }

    CustomerText {
        objectName: "customer.issueForm.failure"
        visible: dialog.model.failureText.length > 0
        width: parent.width
        color: dialog.model.failureColor
        text: dialog.model.failureText
    }

    Row {
        anchors.right: parent.right
        spacing: 8
        CustomerButton {
            objectName: "customer.issueForm.cancel"
            height: 40
            width: 88
            label: "취소"
            active: !dialog.model.busy
            onPressed: dialog.model.cancel()
        }
        CustomerButton {
            objectName: "customer.issueForm.submit"
            height: 40
            primary: true
            label: dialog.model.submitLabel
            active: !dialog.model.busy
            onPressed: dialog.model.startSubmit()
        }
    }
}
