import QtQuick
import varnel.customer_app

// "마이": what the sample is, and the shop's about and contact pages.
Column {
    id: page

    required property CustomerBasePreviewModel model

    objectName: "base.preview.my"
    spacing: 16

    CustomerBasePreviewText {
        width: page.width
        text: "샘플 데이터로 채워져 있어요"
        size: 15
        color: CustomerBasePreviewPalette.subtle
    }

    CustomerBasePreviewButton {
        objectName: "base.preview.my.about"
        width: page.width
        kind: "outline"
        label: "가게 소개 · 영업시간"
        onPressed: page.model.openDetail("위치 · 영업시간")
    }

    CustomerBasePreviewButton {
        objectName: "base.preview.my.contact"
        width: page.width
        kind: "outline"
        label: "가게에 문의하기"
        onPressed: page.model.openDetail("가게에 문의하기")
    }
}
