import QtQuick
import varnel.customer_app

// The start page's card: the phone beside the text from an inner width of 620, above it below.
CustomerPanel {
    id: card

    required property CustomerBaseStartModel model
    readonly property real inner: card.width - 2 * card.padding
    readonly property bool sideBySide: card.inner >= 620

    objectName: "customer.base.card"
    padding: 32
    radius: 20
    outlined: true
    color: CustomerPalette.card
    implicitHeight: (card.sideBySide ? Math.max(phone.height, about.implicitHeight)
                                     : phone.height + 28 + about.implicitHeight) + 2 * card.padding

    Item {
        width: card.inner
        height: card.height - 2 * card.padding

        CustomerBaseStartPhone {
            id: phone
            objectName: "customer.base.phone"
            x: card.sideBySide ? 0 : (parent.width - phone.width) / 2
            availableWidth: parent.width
            model: card.model
        }

        CustomerBaseStartAbout {
            id: about
            objectName: "customer.base.about"
            x: card.sideBySide ? phone.width + 48 : 0
            y: card.sideBySide ? Math.max(0, (parent.height - about.implicitHeight) / 2) : phone.height + 28
            width: card.sideBySide ? parent.width - phone.width - 48 : parent.width
            model: card.model
        }
    }
}
