import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.settings_app

// The settings page: in the standard look a header with "돌아가기", then the navigation beside the
// section (a strip above it when narrow) and the chosen section. Sections that have no form of their
// own yet show their title in the section frame.
Rectangle {
    id: view
    objectName: "varnel.settings.page"

    // A SettingsPage; it goes before its view does when the settings close.
    required property var page
    readonly property bool live: view.page !== null
    readonly property bool overview: view.live && view.page.overview
    readonly property bool compact: pageLook.compact(view.width)
    readonly property string section: view.live ? view.page.sectionName : ""

    color: pageLook.value.background

    SettingsPageStyle {
        id: pageLook
        objectName: "varnel.settings.page.style"
        overview: view.overview
    }

    Item {
        id: header
        objectName: "varnel.settings.header"
        visible: view.live && view.page.showHeader
        width: parent.width
        height: visible ? Math.max(pageLook.value.headerHeight, back.implicitHeight + 2 * pageLook.value.headerPadding) : 0

        Kit.Button {
            id: back
            objectName: "varnel.settings.back"
            x: pageLook.value.headerPadding
            anchors.verticalCenter: parent.verticalCenter
            text: "돌아가기"
            variant: Kit.ButtonStyle.Ghost
            shape: Kit.ButtonStyle.Rectangle
            leading: Component {
                Kit.Icon {
                    name: "lucide:arrow-left"
                    size: 16
                }
            }
            onPressed: if (view.live) view.page.close()
        }

        Kit.WrappedText {
            objectName: "varnel.settings.header.title"
            anchors.right: parent.right
            anchors.rightMargin: pageLook.value.headerPadding * 2
            anchors.verticalCenter: parent.verticalCenter
            steps: pageLook.value.headerTitleSteps
            text: "설정"
        }

        Rectangle {
            objectName: "varnel.settings.header.border"
            width: parent.width
            height: 1
            y: parent.height - 1
            color: pageLook.value.border
        }
    }

    SettingsNav {
        id: nav
        objectName: "varnel.settings.nav"
        y: header.height
        width: view.compact ? view.width : pageLook.value.navWidth
        height: view.compact ? implicitStripHeight : view.height - header.height
        readonly property real implicitStripHeight: pageLook.value.headerHeight + 2 * pageLook.value.stripGap
        entries: view.live ? view.page.navEntries : []
        compact: view.compact
        overview: view.overview
        onChosen: (name) => { if (view.live) view.page.selectSection(name) }
    }

    Item {
        id: body
        objectName: "varnel.settings.body"
        x: view.compact ? 0 : nav.width
        y: view.compact ? nav.y + nav.height : header.height
        width: view.width - x
        height: view.height - y

        Loader {
            objectName: "varnel.settings.section." + view.section
            anchors.fill: parent
            active: view.live
            sourceComponent: view.section === "account" && view.page.accountSection !== null ? accountView
                           : view.section === "sandbox" ? sandboxView
                           : view.section === "agents" && view.page.agentsAvailable ? agentsView
                           : view.section === "terminal" ? terminalView
                           : view.section === "preview" ? previewView
                           : view.section === "trust" && view.page.trustSection !== null ? trustView
                           : view.section === "notifications" && view.page.notifications !== null ? notificationsView
                           : view.section === "about" && view.page.aboutSection !== null ? aboutView
                           : standIn
        }
    }

    Component {
        id: standIn

        SettingsSectionFrame {
            objectName: "varnel.settings.stand_in"
            overview: view.overview
            title: view.live ? view.page.sectionLabel : ""
        }
    }

    Component {
        id: accountView

        VarnelAdminAccountSection {
            id: account
            objectName: "varnel.settings.account_section"
            // The app state's account values and sign-out; null once the page went.
            readonly property var values: view.live ? view.page.accountSection : null

            displayName: account.values ? account.values.displayName : ""
            email: account.values ? account.values.email : ""
            statusLabel: account.values ? account.values.statusLabel : ""
            roleTitle: account.values ? account.values.roleTitle : ""
            roleBadge: account.values ? account.values.roleBadge : ""
            notes: account.values ? account.values.notes : []
            description: account.values ? account.values.note : ""
            onSignOut: if (account.values) account.values.signOut()
        }
    }

    Component {
        id: sandboxView

        SandboxSectionView {
            section: view.page.sandboxSection
        }
    }

    Component {
        id: agentsView

        Item {
            id: agentsHost
            // Made when the section shows and gone with its view.
            property QtObject agents: null
            Component.onCompleted: agentsHost.agents = view.page.makeAgentsSection(agentsHost)

            Loader {
                anchors.fill: parent
                active: agentsHost.agents !== null
                sourceComponent: AgentSettingsSectionView {
                    section: agentsHost.agents
                }
            }
        }
    }

    Component {
        id: terminalView

        Item {
            id: terminalHost
            // Made when the section shows and gone with its view.
            property QtObject terminal: null
            Component.onCompleted: terminalHost.terminal = view.page.makeTerminalSection(terminalHost)

            Loader {
                anchors.fill: parent
                active: terminalHost.terminal !== null
                sourceComponent: TerminalSectionView {
                    section: terminalHost.terminal
                }
            }
        }
    }

    Component {
        id: previewView

        Item {
            id: previewHost
            property QtObject preview: null
            Component.onCompleted: previewHost.preview = view.page.makePreviewSection(previewHost)

            Loader {
                anchors.fill: parent
                active: previewHost.preview !== null
                sourceComponent: PreviewSectionView {
                    section: previewHost.preview
                }
            }
        }
    }

    Component {
        id: trustView

        // The standard look in both page looks.
        WorkspaceTrustSectionView {
            section: view.page.trustSection
        }
    }

    Component {
        id: notificationsView

        NotificationSectionView {
            service: view.page.notifications
        }
    }

    Component {
        id: aboutView

        AboutSectionView {
            section: view.page.aboutSection
        }
    }
}
