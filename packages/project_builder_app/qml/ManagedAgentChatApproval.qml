import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.project_builder_app

// The last item of a managed conversation's message list: the changes of the current turn still
// waiting for a decision, or what became of them. `chat` (a ManagedAgentChatViewState) says which
// block to draw and takes every press; `prefix` is "managed.chat" or "managed.code", the form's keys.
Item {
    id: root

    property QtObject chat: null
    property string prefix: "managed.chat"
    // The chat form fills the list; the code form's summary keeps the card's own width.
    property bool fill: true
    // The panel's resolved look (ManagedAgentChatLook).
    property var look
    readonly property var block: root.chat ? root.chat.approval : ({ kind: "" })

    visible: root.block.kind !== ""
    implicitHeight: loader.item ? loader.item.implicitHeight : 0
    height: visible ? implicitHeight : 0

    // Sized by its item: each block sets its own width.
    Loader {
        id: loader
        sourceComponent: {
            switch (root.block.kind) {
            case "waiting": return summary
            case "counts": return counts
            case "applied":
            case "rejected":
            case "changeStatus": return notice
            }
            return null
        }
    }

    Component {
        id: summary

        VarnelChangeApprovalSummary {
            objectName: root.prefix + ".approval"
            width: root.fill ? root.width : implicitWidth
            rows: root.block.rows
            gate: root.block.gate
            note: root.block.note
            approveKey: root.prefix + ".approve"
            openKey: root.prefix + ".review"
            rejectKey: root.prefix + ".reject"
            onApprove: root.chat.approve()
            onOpen: root.chat.openReview()
            onReject: root.chat.reject()
        }
    }

    Component {
        id: counts

        Text {
            objectName: root.prefix + ".approval"
            width: root.width
            text: root.block.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: root.look.noteFont
            color: root.look.muted
        }
    }

    Component {
        id: notice

        VarnelAlert {
            objectName: root.block.kind === "applied" ? "managed.chat.applied"
                      : root.block.kind === "rejected" ? "managed.chat.rejected" : "managed.chat.change-status"
            width: root.width
            tone: root.block.kind === "applied" ? VarnelAlertStyle.Success
                : root.block.kind === "changeStatus" && root.block.warning ? VarnelAlertStyle.Warning : VarnelAlertStyle.Info
            title: root.block.title
            message: root.block.message
            action: root.block.kind === "rejected" ? retryButton : reviewButton
        }
    }

    Component {
        id: reviewButton

        VarnelButton {
            objectName: "managed.chat.review"
            label: "변경 보기"
            onPressed: root.chat.openReview()
        }
    }

    Component {
        id: retryButton

        // The button enables itself once complete; the idle rule takes over after that.
        Loader {
            onLoaded: item.pressable = Qt.binding(() => root.block.retryEnabled)
            sourceComponent: Component {
                VarnelButton {
                    objectName: "managed.chat.retry"
                    label: "다시 지시"
                    onPressed: root.chat.retry()
                }
            }
        }
    }
}
