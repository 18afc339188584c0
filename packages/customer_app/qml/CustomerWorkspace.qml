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

    Loader {
        id: signIn
        objectName: "customer.workspace.signIn"
        anchors.fill: parent
        visible: workspace.signingIn
        // Made anew each time, so the address field starts from the controller's address again.
        active: workspace.signingIn
        sourceComponent: CustomerLogin {
            controller: workspace.controller
        }
    }

    Item {
        objectName: "customer.workspace.page"
        anchors.fill: parent
        visible: !workspace.signingIn
    }
}
