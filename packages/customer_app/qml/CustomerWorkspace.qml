import QtQuick
import varnel.customer_app

// The customer mode's page: the sign-in screen while the controller holds no account and the guest
// tour is off; otherwise the dark canvas with the top bar above the body, whose sidebar (or strip
// below 700), error notice, build banner and page follow the shell.
Rectangle {
    id: workspace
    objectName: "customer.workspace"

    // The CustomerController of the gate.
    required property var controller
    // The CustomerWorkspaceShell over it.
    required property var shell
    readonly property bool signingIn: workspace.shell.signingIn

    // The page view for each of the shell's content names, made anew whenever it is shown. A page
    // finds the shell as `workspace.shell` here, or from C++ through CustomerWorkspaceShell::maybeOf.
    readonly property var pages: ({
        "homeApps": homeAppsPage,
        "start": startPage,
        "apps": appsPage,
        "browse": browsePage,
        "baseEditor": baseEditorPage,
        "editor": editorPage,
        "fullstack": fullstackPage,
        "share": sharePage,
        "knowledge": knowledgePage,
        "knowledgeNone": knowledgeNonePage,
        "billing": billingPage,
        "settings": settingsPage,
        "feedback": feedbackPage
    })

    Component { id: homeAppsPage; CustomerProjectsPage { objectName: "customer.page.apps"; home: true; shell: workspace.shell } }
    Component { id: startPage; CustomerBaseStartPage { objectName: "customer.page.start"; shell: workspace.shell } }
    Component { id: appsPage; CustomerProjectsPage { objectName: "customer.page.apps"; home: false; shell: workspace.shell } }
    Component {
        id: browsePage
        CustomerBrowseEditor {
            objectName: "customer.page.browse"
            onSignUp: workspace.shell.startLeavingBrowse()
            onExampleReported: (name) => workspace.shell.setBrowseSample(name)
        }
    }
    Component { id: baseEditorPage; CustomerBaseEditorPage { objectName: "customer.page.baseEditor"; shell: workspace.shell } }
    Component {
        id: editorPage
        CustomerEditor {
            controller: workspace.controller
            shell: workspace.shell
            sidebarCollapsed: workspace.shell.sidebarCollapsed
        }
    }
    Component { id: fullstackPage; CustomerRemotePage { shell: workspace.shell } }
    Component {
        id: sharePage
        CustomerShare {
            controller: workspace.controller
            onPublishingMoved: (projectId, page, label, back) => workspace.shell.publishingMoved(projectId, page, back)
        }
    }
    Component {
        id: knowledgePage
        CustomerKnowledgePage {
            projectId: workspace.shell.currentProjectId
            projectName: workspace.shell.currentProjectName
            controller: workspace.controller
        }
    }
    Component { id: knowledgeNonePage; CustomerNoAppNotice {} }
    Component { id: billingPage; CustomerBilling { controller: workspace.controller } }
    Component { id: settingsPage; CustomerSettings { controller: workspace.controller } }
    Component { id: feedbackPage; CustomerFeedbackPage { objectName: "customer.page.feedback"; shell: workspace.shell } }

    color: CustomerPalette.windowBackground
    focus: true
    Component.onCompleted: {
        workspace.shell.view = workspace
        workspace.forceActiveFocus()
    }

    Shortcut {
        objectName: "customer.search.shortcut.key"
        sequence: "Ctrl+K"
        autoRepeat: true
        onActivated: workspace.shell.search()
    }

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

    // Made once the sign-in is done: behind the sign-in screen it would hold its views for nothing.
    Loader {
        objectName: "customer.workspace.pageLoader"
        anchors.fill: parent
        active: !workspace.signingIn
        sourceComponent: workspacePage
    }

    Component {
        id: workspacePage

        Item {
            objectName: "customer.workspace.page"
            anchors.fill: parent

            CustomerWorkspaceTopBar {
                id: topBar
                width: parent.width
                shell: workspace.shell
            }

            Item {
                id: body
                objectName: "customer.body"
                y: topBar.height
                width: parent.width
                height: parent.height - topBar.height
                readonly property bool wide: body.width >= 700
                readonly property bool navigationShown: !workspace.shell.usesAppSidebar

                CustomerWorkspaceSidebar {
                    id: sidebar
                    visible: body.wide && body.navigationShown
                    height: body.height
                    shell: workspace.shell
                }

                Item {
                    id: main
                    x: sidebar.visible ? sidebar.width : 0
                    width: body.width - main.x
                    height: body.height

                    Column {
                        id: above
                        width: main.width

                        Flickable {
                            id: strip
                            objectName: "customer.strip"
                            visible: !body.wide && body.navigationShown
                            width: above.width
                            height: strip.visible ? stripEntries.implicitHeight + 16 : 0
                            contentWidth: stripEntries.implicitWidth + 24
                            contentHeight: height
                            flickableDirection: Flickable.HorizontalFlick
                            boundsBehavior: Flickable.StopAtBounds
                            clip: true

                            CustomerWorkspaceNavigation {
                                id: stripEntries
                                x: 12
                                y: 8
                                shell: workspace.shell
                            }
                        }

                        Item {
                            objectName: "customer.error"
                            visible: workspace.shell.errorNotice !== ""
                            width: above.width
                            height: visible ? errorNotice.implicitHeight + 32 : 0

                            CustomerNotice {
                                id: errorNotice
                                objectName: "customer.error.notice"
                                x: 16
                                y: 16
                                width: parent.width - 32
                                warning: true
                                title: "요청을 확인해 주세요"
                                message: workspace.shell.errorNotice
                            }
                        }

                        CustomerBuildBanner {
                            visible: workspace.shell.bannerShown
                            width: above.width
                            height: visible ? implicitHeight : 0
                            shell: workspace.shell
                        }
                    }

                    Loader {
                        id: pageView
                        objectName: "customer.page"
                        y: above.height
                        width: main.width
                        height: main.height - above.height
                        readonly property string key: workspace.shell.contentKey
                        sourceComponent: workspace.pages[workspace.shell.content] ?? null
                        // Another app or another start builds the page anew although its kind stays.
                        onKeyChanged: {
                            pageView.active = false
                            pageView.active = true
                        }
                    }
                }
            }
        }
    }
}
