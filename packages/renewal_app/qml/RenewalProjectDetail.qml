import QtQuick
import varnel.renewal_app

// One project's page: the header, the tab bar and the selected tab's content in a scrolling page.
// The model holds the selection and every rule; the shell hands in the store-screen views.
Flickable {
    id: root

    required property RenewalProjectDetailModel model
    // The project's store-screen gallery and preview, made by the shell.
    property Component screenGallery: null
    property Component screenPreview: null
    // The project's environment page, made by the shell.
    property Component environmentPage: null
    // The project's deploy tab and its overview's compact deployment cards, made by the shell.
    property Component deploymentPanel: null
    property Component deploymentCards: null

    readonly property real sidePadding: root.model.padding(root.width, true)
    readonly property real endPadding: root.model.padding(root.width, false)
    readonly property real innerWidth: Math.max(0, root.width - 2 * root.sidePadding)

    objectName: "renewal.project.detail"
    contentWidth: root.width
    contentHeight: page.height + 2 * root.endPadding
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: page
        x: root.sidePadding
        y: root.endPadding
        width: root.innerWidth
        spacing: 20

        RenewalProjectDetailHeader {
            width: page.width
            model: root.model
        }

        RenewalProjectTabBar {
            width: page.width
            model: root.model
        }

        Loader {
            objectName: "renewal.project.content"
            width: page.width
            sourceComponent: {
                switch (root.model.selectedTab) {
                case 1: return sessionsTab
                case 2: return settingsTab
                case 3: return galleryTab
                case 4: return root.deploymentPanel
                case 5: return root.environmentPage
                default: return overviewTab
                }
            }
        }
    }

    Component {
        id: overviewTab
        RenewalProjectOverview {
            model: root.model
            screenPreview: root.screenPreview
            deploymentCards: root.deploymentCards
            height: Math.max(root.height - 208, 440)
        }
    }
    Component {
        id: sessionsTab
        RenewalProjectSessionsTab {
            model: root.model
        }
    }
    Component {
        id: settingsTab
        RenewalProjectSettingsTab {
            model: root.model
        }
    }
    Component {
        id: galleryTab
        // A new key gives the gallery a new identity, which loads the captures again.
        Column {
            Repeater {
                model: [root.model.screensReloadKey]
                delegate: Loader {
                    objectName: "renewal.project.screens"
                    width: root.innerWidth
                    sourceComponent: root.screenGallery
                }
            }
        }
    }
}
