import QtQuick
import varnel.customer_app

// The customer's words, in a card at the right.
Item {
    id: root
    objectName: "customer.chat.request"

    property string words

    implicitHeight: card.height

    Rectangle {
        id: card
        anchors.right: parent.right
        width: Math.min(320, Math.min(root.width, said.implicitWidth + 28))
        height: said.implicitHeight + 20
        radius: 14
        color: CustomerPalette.rule

        CustomerText {
            id: said
            x: 14
            y: 10
            width: Math.min(implicitWidth, card.width - 28)
            text: root.words
            size: 15
        }
    }
}
