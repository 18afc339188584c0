import QtQuick
import varnel.customer_app

// What a customer preview shows in place of an address it may not load.
Rectangle {
    objectName: "customer.preview.placeholder"
    color: CustomerPalette.well

    CustomerText {
        objectName: "customer.preview.placeholder.text"
        anchors.centerIn: parent
        text: "미리보기를 준비하고 있어요"
        color: CustomerPalette.label
        size: 14
    }
}
