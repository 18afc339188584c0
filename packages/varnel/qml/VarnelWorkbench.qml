import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.shell_app
import varnel.search_app
import varnel.editor_app
import varnel.source_control_app
import varnel.terminal_app
import varnel.varnel
import varnel.settings_app
import varnel.project_builder_app as Chat
import varnel.run_app
import varnel.agent_team_app

// The development window of one workspace folder: the top bar over the shell (side bar, panes and
// status bar), or the settings page over all of it while it is open; the frame stays alive beneath.
// Everything shown is read from the model; every press goes back to it. A given preview panel,
// builder chat, bottom pane or chat side panel replaces the workbench's own.
Item {
    id: bench
    objectName: "varnel.workbench"

    required property VarnelWorkbenchViewModel model
    property Component bottomPane: null
    property Component builderChat: null
    property Component chatSidePanel: null
    property Component previewPanel: null

    VarnelViewColorsStyle {
        id: colors
    }

    Component.onCompleted: {
        bench.model.attachView(bench)
        bench.model.setPreviewToolViews(previewPanelHost, previewOffer)
        Qt.callLater(bench.model.frameDrawn)
    }

    Connections {
        target: bench.model
        function onChanged() { Qt.callLater(bench.model.frameDrawn) }
        function onShortcutsRequested() { shortcuts.active = true }
    }

    Rectangle {
        anchors.fill: parent
        color: colors.value.surface
    }

    StackLayout {
        objectName: "varnel.workbench.scaffold"
        anchors.fill: parent
        currentIndex: bench.model.settingsOpen ? 1 : 0

        ColumnLayout {
            objectName: "varnel.workbench.frame"
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: topBar.implicitHeight
                color: colors.value.surfaceContainerLowest

                VarnelShellTopBar {
                    id: topBar
                    width: parent.width
                    model: bench.model.topBar
                }
            }

            VarnelShellScaffold {
                objectName: "varnel.shell.workbench"
                Layout.fillWidth: true
                Layout.fillHeight: true
                layout: bench.model.layout
                onResize: (panes, fractions) => bench.model.resize(panes, fractions)
                sidebar: sideBar
                paneBuilder: pane
                statusBar: statusBar
            }
        }

        Loader {
            objectName: "varnel.workbench.settings"
            active: bench.model.settingsPage !== null
            sourceComponent: SettingsPageView {
                page: bench.model.settingsPage
            }
        }
    }

    VarnelGitWriteNotice {
        objectName: "varnel.workbench.git_write_notice"
        visible: bench.model.gitNotice.shown
        model: bench.model.gitNotice
        y: 16
        width: bench.model.gitNoticeWidth(bench.width)
        x: bench.width - 24 - width
    }

    Loader {
        id: shortcuts
        objectName: "varnel.workbench.shortcuts"
        anchors.fill: parent
        active: false
        sourceComponent: VarnelShortcutsDialog {
            groups: bench.model.shortcutGroups
            note: bench.model.shortcutsNote
            onClose: shortcuts.active = false
        }
    }

    Component {
        id: sideBar

        Item {
            objectName: "varnel.workbench.sidebar"
            // Kept alive while collapsed or covered by the preview view.
            visible: !bench.model.sidebarCollapsed && !bench.model.previewView
            implicitWidth: visible ? bench.model.sidebarWidth : 0
            width: implicitWidth
            height: parent ? parent.height : 0
            enabled: visible

            StackLayout {
                anchors.fill: parent
                currentIndex: bench.model.chatMode ? 0 : 1

                VarnelSidebar {
                    objectName: "varnel.workbench.app_sidebar"
                    model: bench.model.sidebar
                    onNewConversation: bench.model.newConversation()
                }

                VarnelCodeSidebar {
                    objectName: "varnel.workbench.code_sidebar"
                    header: Component {
                        VarnelAppSidebarHeader {
                            title: bench.model.displayName
                            onAppList: bench.model.openApps()
                        }
                    }
                    pane: Component {
                        VarnelWorkbenchCodePanel {
                            panel: bench.model.codePanel
                        }
                    }
                }
            }
        }
    }

    Component {
        id: pane

        Item {
            id: paneItem
            required property int paneId

            Loader {
                anchors.fill: parent
                sourceComponent: paneItem.paneId === VarnelShell.EditorStack ? editorWorkspace
                               : paneItem.paneId === VarnelShell.Terminal ? (bench.bottomPane !== null ? bench.bottomPane : terminalPane)
                               : null
            }
        }
    }

    Component {
        id: editorWorkspace

        // The work area with the preview beside it, below it, hidden but running, or alone in the
        // preview view; both are moved between places, never made again.
        PreviewWorkspacePane {
            id: workspace
            objectName: "preview.editor-workspace"
            placement: bench.model.previewPlacement
            previewOnly: bench.model.previewView
            reservedWidth: bench.model.workAreaMinimumWidth()
            workbench: workArea
            preview: previewPanelItem

            RowLayout {
                id: workArea
                objectName: "varnel.workbench.work_area"
                spacing: 0

                StackLayout {
                    objectName: "varnel.chat.left_panel"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    currentIndex: bench.model.chatMode ? 0 : 1

                    Loader {
                        objectName: "varnel.workbench.chat_area"
                        sourceComponent: !bench.model.hasRoot ? noProject
                            : bench.model.managedChatActive ? (bench.model.chatMode && bench.model.managedChat !== null ? managedChatView : emptyBox)
                            : bench.builderChat !== null ? bench.builderChat
                            : bench.model.builderChat !== null ? builderChatView : null
                    }

                    Loader {
                        objectName: "varnel.workbench.editor_stack"
                        sourceComponent: bench.model.hasEditorSession ? groupsView : emptyStack
                    }
                }

                Rectangle {
                    objectName: "varnel.workspace.side_panel"
                    // Always built; with no width, no focus and nothing drawn while closed.
                    visible: bench.model.rightPanelShown
                    enabled: visible
                    Layout.fillHeight: true
                    Layout.preferredWidth: visible ? bench.model.rightPanelWidth(workArea.width) : 0
                    color: colors.value.surface

                    Rectangle {
                        width: 1
                        height: parent.height
                        color: colors.value.outlineVariant
                    }
                    Loader {
                        anchors.fill: parent
                        anchors.leftMargin: 1
                        active: bench.chatSidePanel !== null || bench.model.chatSidePanel !== null
                        sourceComponent: bench.chatSidePanel !== null ? bench.chatSidePanel : codeChatSidePanel
                    }
                }
            }
        }
    }

    Component {
        id: terminalPane

        VarnelBottomPane {
            controller: bench.model.bottomPane
            verificationPane: Component {
                TeamVerificationPane {
                    model: bench.model.verificationPane
                }
            }
        }
    }

    Component {
        id: codeChatSidePanel

        CodeChatSidePanel {
            model: bench.model.chatSidePanel
            chat: bench.model.managedChat
        }
    }

    // The one preview view, kept for the workbench's life so its page, inspect mode and
    // annotations survive moving between the docked pane and the "preview" tool tab. It waits here,
    // unseen, until one of them takes it.
    Item {
        id: previewPark
        visible: false
        enabled: false
    }
    Rectangle {
        id: previewPanelItem
        objectName: "varnel.workbench.preview_panel"
        parent: previewPark
        color: colors.value.surfaceContainerLow
        // Let go by a place that closed, it waits in the park, where the app's theme still reaches it.
        onParentChanged: {
            if (previewPanelItem.parent === null)
                previewPanelItem.parent = previewPark
        }

        // The app's theme, held over the moments the view is between places (or the workbench not yet
        // in the window), when none reaches it.
        property Kit.ThemeObject heldTheme: null
        readonly property Kit.ThemeObject ambientTheme: Kit.Theme.data
        onAmbientThemeChanged: if (ambientTheme) heldTheme = ambientTheme
        // Made the first time it is on screen, and kept from then on.
        property bool made: false
        onVisibleChanged: if (visible) made = true
        Component.onCompleted: {
            if (ambientTheme)
                heldTheme = ambientTheme
            if (visible)
                made = true
        }

        Kit.ThemeScope {
            anchors.fill: parent
            theme: previewPanelItem.heldTheme

            Loader {
                anchors.fill: parent
                active: previewPanelItem.made && previewPanelItem.heldTheme !== null
                sourceComponent: bench.previewPanel !== null ? bench.previewPanel : ownPreviewPanel
            }
        }
    }
    Component {
        id: ownPreviewPanel

        EditorPreviewTab {
            inputs: bench.model.previewPanelInputs
        }
    }

    // The preview tool tab's body in its host group: takes the preview view, which the docked pane
    // let go of for the tab.
    Component {
        id: previewPanelHost

        Item {
            id: toolTabHost
            Component.onCompleted: {
                previewPanelItem.anchors.fill = undefined
                previewPanelItem.parent = toolTabHost
                previewPanelItem.anchors.fill = toolTabHost
            }
            Component.onDestruction: {
                if (previewPanelItem.parent === toolTabHost) {
                    previewPanelItem.anchors.fill = undefined
                    previewPanelItem.parent = previewPark
                }
            }
        }
    }

    // The preview tool tab outside its host group.
    Component {
        id: previewOffer

        CenteredEmptyState {
            Kit.EmptyState {
                objectName: "varnel.workbench.preview_offer"
                title: "프리뷰는 오른쪽 패널에서 볼 수 있습니다"
                action: Component {
                    Row {
                        spacing: 8

                        VarnelButton {
                            objectName: "varnel.workbench.preview_here"
                            label: "이 탭에서 보기"
                            pressable: true
                            onPressed: bench.model.showPreviewTab()
                        }
                        VarnelButton {
                            objectName: "varnel.workbench.preview_right"
                            label: "오른쪽에서 보기"
                            pressable: true
                            onPressed: bench.model.dockPreview()
                        }
                    }
                }
            }
        }
    }

    Component {
        id: noProject

        CenteredEmptyState {
            Kit.EmptyState {
                objectName: "varnel.chat.no_project_empty_state"
                title: "무엇을 고칠까요?"
                description: "프로젝트 폴더를 추가하면 말로 앱을 고칠 수 있습니다"
                action: Component {
                    VarnelButton {
                        objectName: "varnel.chat.add_project"
                        label: "프로젝트 추가"
                        primary: true
                        pressable: true
                        onPressed: bench.model.addProject()
                    }
                }
            }
        }
    }

    // The root's active managed conversation, in chat mode.
    Component {
        id: managedChatView

        Rectangle {
            color: colors.value.surface

            Chat.ManagedAgentChatView {
                anchors.fill: parent
                chat: bench.model.managedChat
            }
        }
    }

    Component {
        id: emptyBox

        Item {
            objectName: "varnel.workbench.chat_area.empty"
        }
    }

    Component {
        id: builderChatView

        // Built again for another session, so no view state crosses between sessions.
        Loader {
            id: chatHost
            property string key: bench.model.builderChat ? bench.model.builderChat.key : ""
            onKeyChanged: { chatHost.active = false; chatHost.active = true }
            sourceComponent: Item {
                VarnelViewColorsStyle {
                    id: chatColours
                }
                Rectangle {
                    anchors.fill: parent
                    color: chatColours.value.surface
                }
                // The session's title over its chat, once the session has one.
                Text {
                    id: chatTitle
                    objectName: "varnel.workspace_chat.title"
                    x: 16
                    y: visible ? 16 : 0
                    width: parent.width - 2 * 16
                    // No height binding: an elided text's implicit height follows its height,
                    // which looped; the chat below leaves room for the title only while it shows.
                    maximumLineCount: 1
                    visible: text.length > 0
                    text: bench.model.builderChat ? bench.model.builderChat.title : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: chatColours.value.onSurface
                    font.bold: true
                }
                Chat.WorkspaceChatView {
                    anchors.fill: parent
                    anchors.topMargin: chatTitle.visible ? chatTitle.height + 16 : 0
                    chat: bench.model.builderChat
                }
            }
        }
    }

    Component {
        id: emptyStack

        VarnelEditorStackPage {
            controller: bench.model.emptyPage
        }
    }

    Component {
        id: groupsView

        VarnelEditorGroupsView {
            controller: bench.model.groups
            page: Component {
                Item {
                    id: groupPage
                    required property VarnelEditorStackPageController controller

                    VarnelEditorStackPage {
                        anchors.fill: parent
                        controller: groupPage.controller
                    }
                    // A press anywhere in the group makes it the active one before the press reaches the editor.
                    MouseArea {
                        anchors.fill: parent
                        onPressed: mouse => {
                            if (!groupPage.controller.isActiveGroup)
                                bench.model.activateGroup(groupPage.controller.groupId)
                            mouse.accepted = false
                        }
                    }
                }
            }
        }
    }

    Component {
        id: statusBar

        VarnelStatusBar {
            id: bar
            objectName: "varnel.workbench.status_bar"
            workspaceLabel: bench.model.statusLabel
            counts: VarnelShell.taskCounts(0, 0, 0)
            trailing: Repeater {
                id: cells
                // By count, so that a cell whose text changes keeps its item (and an open tooltip).
                model: bench.model.statusCells.length

                // The kit tooltip opens after its hover delay, the notice's 150 ms
                // (the model's noticeTooltipDelay).
                Kit.Tooltip {
                    id: cell
                    required property int index
                    readonly property var modelData: bench.model.statusCells[cell.index]
                                                     ?? {"key": "", "text": "", "accessibleLabel": "", "fills": false}
                    readonly property bool fills: cell.modelData.fills
                    // The bar's line: its workspace name and counts, then these cells at its right end.
                    readonly property Item line: cell.parent ? cell.parent.parent : null
                    readonly property real othersWidth: {
                        let width = 0
                        for (let i = 0; i < cells.count; ++i) {
                            const other = cells.itemAt(i)
                            if (i !== cell.index && other)
                                width += other.implicitWidth + bar.look.value.gap
                        }
                        return width
                    }
                    // The run notice takes the width the bar's other cells leave.
                    readonly property real freeWidth: cell.line && cell.line.leadingWidth !== undefined
                        ? Math.max(0, bar.width - 2 * bar.look.value.padding - cell.line.leadingWidth
                                      - bar.look.value.gap - cell.othersWidth)
                        : cell.implicitWidth
                    width: cell.fills ? cell.freeWidth : cell.implicitWidth
                    // Only the run notice is cut; its whole text opens above it.
                    message: cell.fills ? cell.modelData.text : ""
                    position: "top"

                    Text {
                        objectName: cell.modelData.key
                        // The other cells are as wide as their text, which sizes them.
                        width: cell.fills ? cell.width : implicitWidth
                        text: cell.modelData.text
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Kit.DefaultTextStyle.color
                        font: Kit.DefaultTextStyle.font
                        lineHeightMode: Kit.DefaultTextStyle.lineHeightMode
                        lineHeight: Kit.DefaultTextStyle.lineHeight
                        Accessible.name: cell.modelData.accessibleLabel
                    }
                }
            }
        }
    }
}
