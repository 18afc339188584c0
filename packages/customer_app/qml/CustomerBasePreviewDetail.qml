import QtQuick
import varnel.customer_app

// The open detail page: the booking flow, the address with the hours, or the page's one text.
Column {
    id: page

    required property CustomerBasePreviewModel model

    objectName: "base.preview.detail"
    spacing: 16

    CustomerBasePreviewText {
        objectName: "base.preview.detail.text"
        visible: page.model.detailKind !== "booking"
        width: page.width
        text: page.model.detailText
        size: page.model.detailSize
        color: page.model.detailMuted ? CustomerBasePreviewPalette.muted : CustomerBasePreviewPalette.ink
    }

    CustomerBasePreviewText {
        visible: page.model.detailKind === "location"
        width: page.width
        text: "평일 10:00 - 20:00\n토요일 10:00 - 17:00\n일요일 · 공휴일 쉬어요"
        size: 15
        color: CustomerBasePreviewPalette.muted
    }

    CustomerBasePreviewText {
        visible: page.model.detailKind === "booking"
        width: page.width
        text: "샘플 데이터로 예약을 체험해 보세요"
        size: 15
        color: CustomerBasePreviewPalette.muted
    }

    Repeater {
        model: page.model.detailKind === "booking" ? page.model.serviceOptions : []

        CustomerBasePreviewButton {
            required property string modelData
            required property int index
            objectName: "base.preview.booking.service." + index
            width: page.width
            kind: "outline"
            label: modelData
            onPressed: page.model.chooseService(index)
        }
    }

    Flow {
        visible: page.model.detailKind === "booking"
        width: page.width
        spacing: 8

        Repeater {
            model: page.model.detailKind === "booking" ? page.model.timeOptions : []

            CustomerBasePreviewButton {
                required property var modelData
                objectName: "base.preview.booking.time." + modelData.slot
                kind: "outline"
                label: modelData.label
                onPressed: page.model.chooseTime(modelData.slot)
            }
        }
    }

    CustomerBasePreviewButton {
        objectName: "base.preview.booking.confirm"
        visible: page.model.detailKind === "booking"
        width: page.width
        label: "샘플 예약 확정"
        active: page.model.canConfirm
        onPressed: page.model.confirm()
    }
}
