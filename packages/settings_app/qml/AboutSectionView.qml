import QtQuick
import varnel.ui
import varnel.settings_app

// The settings page's About section over what the program filled it with: the versions under the
// product's name, the update alert's view above the card while there is one, the update, document
// and licence buttons, and the licences dialog while it is open.
Item {
    id: view

    // A settings_app AboutSection.
    required property QtObject section
    property bool licensesOpen: false

    VarnelAboutSection {
        objectName: "varnel.settings.about.section"
        anchors.fill: parent
        versions: view.section.versions
        status: view.section.alert
        openingDocs: view.section.openingDocs
        docsAvailable: view.section.docsAvailable
        error: view.section.error
        onCheckUpdates: view.section.manage()
        onOpenDocs: view.section.openDocs()
        onLicenses: view.licensesOpen = true
    }

    Loader {
        objectName: "varnel.settings.about.licenses.host"
        active: view.licensesOpen
        sourceComponent: VarnelLicensesDialog {
            model: view.section.licenses
            onClose: view.licensesOpen = false
        }
    }
}
