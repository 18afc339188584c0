import QtQuick
import varnel.customer_app

// A card of the publishing views and the share page: its children padded on the card colour, as
// high as they are.
Rectangle {
    id: panel

    default property alias content: inner.data
    property real padding: 24

    implicitHeight: inner.childrenRect.height + 2 * panel.padding
    radius: 16
    color: PublicationPalette.card

    Item {
        id: inner
        x: panel.padding
        y: panel.padding
        width: panel.width - 2 * panel.padding
    }
}
