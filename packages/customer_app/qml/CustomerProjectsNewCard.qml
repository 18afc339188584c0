import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The card that starts a new app: no fill, a dashed outline, the plus icon over "새 앱 만들기" and,
// while no new app can be started, the chip that says why. A button for screen readers.
Item {
    id: card

    signal pressed()

    property bool canCreate: false

    objectName: "customer.projects.new"
    Accessible.role: Accessible.Button
    Accessible.name: "새 앱 만들기"

    CustomerDashedOutline {
        objectName: "customer.projects.new.outline"
        anchors.fill: parent
    }

    Kit.Clickable {
        objectName: "customer.projects.new.button"
        anchors.fill: parent
        enabled: card.canCreate
        isButton: false
        onPressed: card.pressed()
    }

    Column {
        anchors.centerIn: parent
        width: card.width - 32
        spacing: 8

        CustomerWorkspaceIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "project-plus"
            size: 22
        }

        CustomerText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            size: 14
            color: CustomerPalette.dim
            text: "새 앱 만들기"
        }

        CustomerProjectsStatus {
            objectName: "customer.projects.new.waiting"
            visible: !card.canCreate
            anchors.horizontalCenter: parent.horizontalCenter
            label: "지금 만드는 앱이 끝나면 새로 만들 수 있어요"
            textColor: CustomerPalette.label
            fill: CustomerPalette.tint
        }
    }
}
