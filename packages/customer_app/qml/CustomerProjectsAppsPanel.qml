import QtQuick
import varnel.customer_app

// Home's apps panel: "내 앱" and, 14 below, the card grid by home's rule.
CustomerPanel {
    id: panel

    required property CustomerProjectsModel model
    property real minHeight: 0

    objectName: "customer.projects-panel"
    implicitHeight: Math.max(content.implicitHeight, panel.model.panelContentHeight(panel.minHeight)) + 44
    padding: 22
    color: CustomerPalette.card
    radius: 16
    outlined: false

    Column {
        id: content
        width: panel.width - 44
        spacing: 14

        CustomerText {
            width: parent.width
            size: 16
            weight: Font.Bold
            text: "내 앱"
        }

        CustomerProjectsGrid {
            width: parent.width
            model: panel.model
        }
    }
}
