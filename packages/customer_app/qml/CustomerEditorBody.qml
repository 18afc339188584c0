import QtQuick
import varnel.customer_app

// The editors' page below the top bar: the conversation sidebar from 1100 wide, the conversation
// beside the preview (or stacked in a scrolling column when less than 850 remain), the source view
// in the same place, and the history panel over the right edge. The views given are the owner's;
// they are moved between the places, never made again, and a hidden one is kept.
Item {
    id: root

    property Item sidebar: null
    property bool sidebarCollapsed: false
    property Item conversation: null
    property Item preview: null
    property bool previewOnly: false
    property Item history: null
    property bool historyOpen: false
    // A function, or null.
    property var closeHistoryAction: null
    property Item sourceView: null
    property bool codeOpen: false

    readonly property var layout: CustomerEditorRules.bodyLayout(root.width, root.sidebarCollapsed)
    readonly property bool rowShown: root.layout.row || root.previewOnly

    function put(view, slot) {
        if (!view)
            return
        view.parent = slot
        view.anchors.fill = slot
    }
    function arrange() {
        root.put(root.sidebar, sidebarSlot)
        root.put(root.conversation, root.rowShown ? rowConversation : columnConversation)
        root.put(root.preview, root.rowShown ? rowPreview : columnPreview)
        root.put(root.sourceView, sourceSlot)
        root.put(root.history, historySlot)
    }
    onRowShownChanged: root.arrange()
    onSidebarChanged: root.arrange()
    onConversationChanged: root.arrange()
    onPreviewChanged: root.arrange()
    onSourceViewChanged: root.arrange()
    onHistoryChanged: root.arrange()
    Component.onCompleted: root.arrange()

    Item {
        id: sidebarSlot
        objectName: "editor.body.sidebar"
        visible: root.layout.sidebarShown
        width: visible ? root.layout.sidebarWidth : 0
        height: root.height
    }

    Item {
        id: beside
        x: sidebarSlot.width
        width: root.width - sidebarSlot.width
        height: root.height

        Item {
            objectName: "editor.body.main"
            anchors.fill: parent
            visible: !(root.codeOpen && root.sourceView)

            Item {
                objectName: "editor.body.row"
                anchors.fill: parent
                visible: root.rowShown

                Item {
                    id: rowConversation
                    visible: !root.previewOnly
                    width: visible ? root.layout.conversationWidth : 0
                    height: parent.height
                }

                Item {
                    id: rowPreview
                    x: rowConversation.width
                    width: parent.width - rowConversation.width
                    height: parent.height
                }
            }

            Flickable {
                objectName: "editor.body.column"
                anchors.fill: parent
                visible: !root.rowShown
                contentWidth: width
                contentHeight: root.layout.stackedConversationHeight + root.layout.stackedPreviewHeight
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Item {
                    id: columnConversation
                    width: parent.width
                    height: root.layout.stackedConversationHeight
                }

                Item {
                    id: columnPreview
                    y: columnConversation.height
                    width: parent.width
                    height: root.layout.stackedPreviewHeight
                }
            }
        }

        Item {
            id: sourceSlot
            objectName: "editor.body.source"
            anchors.fill: parent
            visible: root.codeOpen && root.sourceView !== null
        }
    }

    Rectangle {
        objectName: "editor.body.history"
        visible: root.historyOpen
        x: root.width - width
        width: root.layout.historyWidth
        height: root.height
        color: CustomerPalette.well

        CustomerButton {
            id: closeButton
            objectName: "editor.body.history.close"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 12
            height: 32
            quiet: true
            label: "닫기"
            active: typeof root.closeHistoryAction === "function"
            onPressed: root.closeHistoryAction()
        }

        Flickable {
            anchors.top: closeButton.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            contentWidth: width
            contentHeight: historySlot.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Item {
                id: historySlot
                width: parent.width
                height: root.history ? root.history.implicitHeight : 0
            }
        }
    }
}
