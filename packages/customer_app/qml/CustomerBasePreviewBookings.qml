import QtQuick
import varnel.customer_app

// "내 예약": the sample booking, when there is one, and a new booking.
Column {
    id: page

    required property CustomerBasePreviewModel model

    objectName: "base.preview.bookings"
    spacing: 16

    CustomerBasePreviewText {
        objectName: "base.preview.bookings.title"
        width: page.width
        text: page.model.bookingsTitle
        size: 18
        weight: 600
    }

    CustomerBasePreviewText {
        objectName: "base.preview.bookings.booking"
        visible: page.model.sampleBooking.length > 0
        width: page.width
        text: page.model.sampleBooking
        size: 15
    }

    CustomerBasePreviewText {
        width: page.width
        text: "이 미리보기의 예약은 실제 가게에 접수되지 않아요"
        size: 13
        color: CustomerBasePreviewPalette.subtle
    }

    CustomerBasePreviewButton {
        objectName: "base.preview.bookings.new"
        width: page.width
        label: "새 예약"
        onPressed: page.model.openDetail("샘플 예약")
    }
}
