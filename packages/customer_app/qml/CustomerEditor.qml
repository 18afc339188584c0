import QtQuick
import varnel.customer_app

// The customer chat editor of the current app: "첫 앱 만들기" without one; otherwise the top bar over
// the body of the conversation sidebar, the conversation panel, the preview stage and, in code mode,
// the source view, all read from one CustomerEditorState. The live preview stays in one holder item
// in every layout and mode.
Item {
    id: root
    objectName: "customer.page.editor"

    required property var controller
    property bool sidebarCollapsed: false
    // The CustomerWorkspaceShell, which hands over the preview builder.
    property var shell: null

    readonly property alias editor: state

    CustomerEditorState {
        id: state
        controller: root.controller
        sidebarCollapsed: root.sidebarCollapsed
        shell: root.shell
        view: root
    }

    CustomerButton {
        objectName: "editor.first-app"
        visible: !state.hasProject
        anchors.centerIn: parent
        height: 40
        primary: true
        label: "첫 앱 만들기"
        onPressed: state.openHome()
    }

    Item {
        visible: state.hasProject
        anchors.fill: parent

        CustomerEditorToolbar {
            id: toolbar
            width: parent.width
            height: 48
            status: state.toolbarStatus
            canEdit: state.canEdit
            previewOnly: state.previewOnly
            codeOpen: state.codeOpen
            revisionCount: state.revisionCount
            appName: state.toolbarAppName
            projectId: state.projectId
            projects: state.projects
            previewOnlyAction: (previewOnly) => state.setMode(previewOnly)
            toggleHistoryAction: () => state.toggleHistory()
            shareAction: () => state.openShare()
            switchProjectAction: (id) => state.askSwitch(id)
            openCodeAction: state.codeOffered ? () => state.openCode() : null
        }

        CustomerEditorBody {
            y: toolbar.height
            width: parent.width
            height: parent.height - toolbar.height
            sidebarCollapsed: root.sidebarCollapsed
            sidebar: sidebar
            conversation: conversation
            preview: stage
            previewOnly: state.previewOnly
            history: history
            historyOpen: state.historyOpen
            closeHistoryAction: () => state.closeHistory()
            sourceView: sourceHolder
            codeOpen: state.codeOpen
        }
    }

    CustomerAppSidebar {
        id: sidebar
        appName: state.projectName
        conversations: state.sidebarItems
        selectedId: state.sidebarSelectedId
        pinnedIds: state.pinnedIds
        activeIds: state.activeIds
        backAction: () => state.openApps()
        selectAction: (id) => state.choose(id)
        newConversationAction: state.conversationActionsOffered ? () => state.startNewConversation() : null
        renameAction: state.conversationActionsOffered ? (id) => state.askRename(id) : null
        togglePinAction: state.conversationActionsOffered ? (id) => state.pinToggle(id) : null
        deleteAction: state.conversationActionsOffered ? (id) => state.askDelete(id) : null
    }

    Item {
        id: sourceHolder
        objectName: "editor.source"
        Component.onCompleted: state.placeSource(sourceHolder)
    }

    CustomerEditorHistory {
        id: history
        model: state.history
        restoreAction: state.restoreOffered ? (id) => state.restoreTo(id) : null
    }

    CustomerEditorConversation {
        id: conversation
        editor: state
    }

    CustomerPreviewStage {
        id: stage
        objectName: "editor.stage"
        deviceIndex: state.deviceIndex
        frameKey: "editor.device"
        statusLabel: state.statusLabel === null ? undefined : state.statusLabel
        statusWarning: state.failed
        onDevicePicked: (index) => state.deviceIndex = index
        preview: previewHolder
    }

    Item {
        id: previewHolder
        objectName: "editor.preview"

        CustomerText {
            objectName: "editor.preview.placeholder"
            visible: state.previewUrl === null || state.previewUrl === undefined
            anchors.centerIn: parent
            color: CustomerPalette.label
            text: "미리보기를 준비하고 있어요"
        }

        Item {
            id: previewSlot
            anchors.fill: parent
            Component.onCompleted: state.placePreview(previewSlot)
        }
    }
}
