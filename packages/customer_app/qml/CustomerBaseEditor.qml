import QtQuick
import varnel.customer_app

// The base editor: the top bar over the editor body, whose sidebar, chat, stage, history and source
// view are made here once and moved by the body. `editor` (a CustomerBaseEditorState) decides
// everything shown.
Item {
    id: root
    objectName: "customer.base.editor"

    required property CustomerBaseEditorState editor
    property bool sidebarCollapsed: false

    CustomerEditorToolbar {
        id: toolbar
        width: root.width
        status: root.editor.status
        canEdit: root.editor.statusActive
        previewOnly: root.editor.previewOnly
        codeOpen: root.editor.codeOpen
        revisionCount: root.editor.revisionCount
        previewOnlyAction: (previewOnly) => root.editor.chooseMode(previewOnly)
        openCodeAction: root.editor.codeOffered ? () => root.editor.openCode() : null
        toggleHistoryAction: root.editor.barActionsOffered ? () => root.editor.toggleHistory() : null
        shareAction: root.editor.barActionsOffered ? () => root.editor.share() : null
    }

    CustomerEditorBody {
        y: toolbar.height
        width: root.width
        height: root.height - toolbar.height
        sidebar: sidebar
        sidebarCollapsed: root.sidebarCollapsed
        conversation: chat
        preview: stage
        previewOnly: root.editor.previewOnly
        history: root.editor.hasApp && root.editor.pagePhase !== "opening" ? history : emptyHistory
        historyOpen: root.editor.historyOpen
        closeHistoryAction: () => root.editor.closeHistory()
        sourceView: root.editor.sourceOpened && root.editor.hasApp ? source : null
        codeOpen: root.editor.codeOpen
    }

    // Where the body's views wait until the body places them.
    Item {
        visible: false

        CustomerAppSidebar {
            id: sidebar
            appName: root.editor.appName
            conversations: root.editor.sidebarItems
            selectedId: root.editor.sidebarSelectedId
            now: root.editor.now
            pinnedIds: root.editor.pinnedIds
            activeIds: root.editor.activeIds
            backAction: () => root.editor.back()
            newConversationAction: root.editor.newConversationOffered ? () => root.editor.newConversationNow() : null
            selectAction: (id) => root.editor.selectConversation(id)
            renameAction: root.editor.conversationActionsOffered ? (id) => root.editor.renameConversation(id, root) : null
            togglePinAction: root.editor.conversationActionsOffered ? (id) => root.editor.togglePin(id) : null
            deleteAction: root.editor.conversationActionsOffered ? (id) => root.editor.deleteConversationNow(id, root) : null
        }

        CustomerBaseEditorChat {
            id: chat
            editor: root.editor
        }

        CustomerBaseEditorStage {
            id: stage
            editor: root.editor
        }

        CustomerEditorHistory {
            id: history
            model: root.editor.history
        }

        CustomerBaseEditorEmptyHistory {
            id: emptyHistory
        }

        // Built once opened, and anew for every app and revision; its request line goes to the chat.
        Item {
            id: source
            objectName: "customer.base.source"

            readonly property string key: root.editor.sourceOpened && root.editor.hasApp
                                          ? root.editor.appId + ":" + root.editor.revisionId : ""
            function rebuild() {
                sourceLoader.active = false
                sourceLoader.active = source.key !== ""
            }
            onKeyChanged: source.rebuild()
            Component.onCompleted: source.rebuild()

            Loader {
                id: sourceLoader
                anchors.fill: parent
                active: false
                sourceComponent: Component {
                    CustomerSourceView {
                        service: root.editor.account
                        projectId: root.editor.appId
                        revisionId: root.editor.revisionId
                        ask: (line) => root.editor.requestLine(line)
                    }
                }
            }
        }
    }
}
