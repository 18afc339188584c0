import QtQuick
import varnel.customer_app

// The customer mode's page: the sign-in screen while the controller holds no account and the guest
// tour is off; otherwise the page the customer workspace's top bar and pages go on.
Rectangle {
    id: workspace
    objectName: "customer.workspace"

    // The CustomerController of the gate.
    required property var controller
    readonly property bool signingIn: workspace.controller !== null && !workspace.controller.snapshot
                                      && !workspace.controller.browsing

    color: CustomerPalette.windowBackground

    Item {
        id: signIn
        objectName: "customer.workspace.signIn"
        anchors.fill: parent
        visible: workspace.signingIn
    }

    Item {
        objectName: "customer.workspace.page"
        anchors.fill: parent
        visible: !workspace.signingIn
    }
}
