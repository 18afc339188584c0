import QtQuick
import varnel.ui
import varnel.settings_app

// "샌드박스": the application's section view over the section's groups, and the network policy
// dialog while it is open.
Item {
    id: view

    // A settings_app SandboxSection.
    required property QtObject section
    property bool policyOpen: false

    VarnelSandboxSection {
        objectName: "varnel.settings.sandbox.section"
        anchors.fill: parent
        groups: view.section.groups
        hostCount: view.section.hostCount
        onShowPolicy: view.policyOpen = true
    }

    Loader {
        objectName: "varnel.settings.sandbox.policy.host"
        active: view.policyOpen
        sourceComponent: SandboxPolicyDialog {
            section: view.section
            onClose: view.policyOpen = false
        }
    }
}
