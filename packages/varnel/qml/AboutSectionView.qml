import QtQuick
import varnel.ui

// The settings page's About section over what the program filled it with (fillAboutSection): the
// versions under the product's name, the update alert's view above the card while there is one, and
// the card's update button running the section's manage function.
VarnelAboutSection {
    id: view

    // A settings_app AboutSection.
    required property QtObject section

    versions: view.section.versions
    status: view.section.alert
    onCheckUpdates: view.section.manage()
}
