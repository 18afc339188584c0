import QtQuick
import varnel.customer_app

// The example app's summary card of the review and completion steps: the choice, the question or
// the completion line, and the note that nothing is really booked.
Rectangle {
    id: root
    objectName: "browse.preview.summary"

    property string selection
    property string message

    implicitHeight: lines.implicitHeight + 32
    radius: 10
    color: CustomerBrowsePalette.optionIdle

    Column {
        id: lines
        x: 16
        y: 16
        width: root.width - 32
        spacing: 6

        CustomerText {
            objectName: "browse.preview.summary.selection"
            width: parent.width
            text: root.selection
            size: 17
            weight: 700
            lineHeight: 1.3
            color: CustomerBrowsePalette.ink
        }

        CustomerText {
            objectName: "browse.preview.summary.message"
            width: parent.width
            text: root.message
            size: 14
            color: CustomerBrowsePalette.ink
        }

        CustomerText {
            width: parent.width
            text: "체험용 앱으로 실제 예약이나 신청은 접수되지 않아요."
            size: 12
            color: CustomerBrowsePalette.inkMuted
        }
    }
}
