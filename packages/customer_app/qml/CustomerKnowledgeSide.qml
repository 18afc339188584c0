import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The knowledge page's side column: the outdated notice and the published address.
Column {
    id: side

    required property var model

    spacing: 16

    VarnelAlert {
        objectName: "knowledge.outdated"
        visible: side.model.outdatedTitle.length > 0
        width: side.width
        tone: VarnelAlertStyle.Warning
        title: side.model.outdatedTitle + "이 앱과 달라졌어요"
        message: "앱이 변경됐어요. 문서의 내용을 확인하고 수정해 주세요."
        action: Component {
            CustomerButton { label: "다시 정리"; onPressed: side.model.startReorganise() }
        }
    }

    VarnelPanel {
        width: side.width
        height: address.implicitHeight + 40
        padding: 20
        color: CustomerPalette.card
        radius: 16
        outlined: true

        Column {
            id: address
            width: side.width - 40
            spacing: 8

            CustomerText { size: 16; weight: 600; text: "게시한 주소" }

            CustomerText {
                objectName: "knowledge.unpublished"
                visible: side.model.publicUrl.length === 0
                color: CustomerPalette.label
                text: "아직 게시하지 않았어요"
            }

            Kit.Tooltip {
                visible: side.model.publicUrl.length > 0
                width: link.implicitWidth
                height: link.implicitHeight
                message: "주소 복사"

                Kit.Clickable {
                    objectName: "knowledge.copy"
                    width: link.implicitWidth
                    height: link.implicitHeight
                    onPressed: side.model.startCopy()
                    CustomerText { id: link; width: address.width; text: side.model.publicUrlLabel }
                }
            }

            CustomerText {
                objectName: "knowledge.published"
                visible: side.model.publicUrl.length > 0
                width: address.width
                size: 13
                color: CustomerPalette.label
                text: side.model.publishedLine
            }
        }
    }
}
