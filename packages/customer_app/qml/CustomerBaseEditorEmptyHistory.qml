import QtQuick
import varnel.customer_app

// The history panel before the app has opened: nothing to list yet.
Item {
    objectName: "editor.history"
    implicitHeight: column.implicitHeight + 40

    Column {
        id: column
        x: 18
        y: 20
        width: parent.width - 36
        spacing: 12

        CustomerText {
            text: "변경 기록"
            size: 16
            weight: 700
        }

        CustomerText {
            objectName: "customer.base.history.empty"
            width: parent.width
            text: "아직 기록이 없어요"
            size: 13
            color: CustomerPalette.label
        }
    }
}
