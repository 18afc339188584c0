import QtQuick

// The full-stack page: the remote-app area with the shell's inputs, in its compact form.
Item {
    id: page
    objectName: "customer.page.fullstack"

    required property var shell

    Component.onCompleted: page.shell.fillRemoteWorkspace(page, "app")
}
