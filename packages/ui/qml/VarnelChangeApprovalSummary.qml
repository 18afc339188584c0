import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The card an agent session shows while file changes wait for approval: the "승인 필요" badge with
// the line-count note, the pending changes one per line, the three actions, and why "허용" is not
// available when it is not. Each action is enabled only when its signal has a handler; "허용" also
// needs an approving gate and at least one row.
Item {
    id: root

    signal open()
    signal approve()
    signal reject()

    // One caller-formatted text per pending change.
    property var rows: []
    // A VarnelApprovalGate, handed over from C++.
    property var gate
    // "+<added> -<removed>", or undefined for none.
    property var note
    property string approveKey
    property string openKey
    property string rejectKey
    readonly property alias look: summaryLook
    // Decided once the card is complete: which signals have handlers.
    property bool approves: false
    property bool opens: false
    property bool rejects: false

    // The code view's width; the chat view's inline card fills its column.
    implicitWidth: 320
    implicitHeight: card.implicitHeight

    Component.onCompleted: {
        root.approves = summaryLook.handles(root, "approve")
        root.opens = summaryLook.handles(root, "open")
        root.rejects = summaryLook.handles(root, "reject")
    }

    VarnelChangeApprovalSummaryStyle {
        id: summaryLook
        objectName: "varnel.ui.approval.style"
        rows: root.rows
        gate: root.gate
        note: root.note
        card: card.look
    }

    // A standard button that the card enables: the button decides on completion from its own
    // handler, so the card's rule takes over once it is loaded.
    component ApprovalAction: Loader {
        id: action
        property string key
        property string label
        property bool primary: false
        property bool quiet: false
        property bool live: false
        signal activated()

        onLoaded: action.item.pressable = Qt.binding(() => action.live)
        sourceComponent: Component {
            VarnelButton {
                objectName: action.key
                label: action.label
                primary: action.primary
                quiet: action.quiet
                height: summaryLook.value.buttonHeight
                onPressed: action.activated()
            }
        }
    }

    Kit.Card {
        id: card
        objectName: "varnel.ui.approval.card"
        width: root.width
        variant: Kit.CardStyle.Filled

        Column {
            width: parent.width
            spacing: summaryLook.value.spacing

            Item {
                objectName: "varnel.ui.approval.header"
                width: parent.width
                height: Math.max(badge.height, noteText.visible ? noteText.height : 0)

                Kit.Badge {
                    id: badge
                    objectName: "varnel.ui.approval.badge"
                    anchors.verticalCenter: parent.verticalCenter
                    label: "승인 필요"
                    tone: Kit.BadgeStyle.Warning
                    form: Kit.BadgeStyle.Label
                    size: Kit.BadgeStyle.Md
                    icon: Component {
                        VarnelAsset {
                            objectName: "varnel.ui.approval.mark"
                            source: "assets/settings/warning-dot.svg"
                            size: summaryLook.value.markSize
                            excludeFromSemantics: true
                        }
                    }
                }

                Text {
                    id: noteText
                    objectName: "varnel.ui.approval.note"
                    visible: summaryLook.value.hasNote
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: summaryLook.value.note
                    textFormat: Text.PlainText
                    font: summaryLook.value.noteStyle.font
                    color: summaryLook.value.noteStyle.color
                    lineHeightMode: Text.ProportionalHeight
                    // The look arrives after the first evaluation; until then the text keeps its own height.
                    lineHeight: summaryLook.value.noteStyle.lineHeight !== undefined ? summaryLook.value.noteStyle.lineHeight : 1
                }
            }

            Flickable {
                objectName: "varnel.ui.approval.rows"
                width: parent.width
                height: rowsText.implicitHeight
                clip: true
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: rowsText.implicitWidth
                contentHeight: rowsText.implicitHeight

                Text {
                    id: rowsText
                    objectName: "varnel.ui.approval.rowsText"
                    text: summaryLook.value.rowsText
                    textFormat: Text.PlainText
                    wrapMode: Text.NoWrap
                    font: summaryLook.value.rowsStyle.font
                    color: summaryLook.value.rowsStyle.color
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: summaryLook.value.rowsStyle.lineHeight !== undefined ? summaryLook.value.rowsStyle.lineHeight : 1
                }
            }

            Flow {
                objectName: "varnel.ui.approval.actions"
                width: parent.width
                topPadding: summaryLook.value.actionsGap
                spacing: summaryLook.value.buttonSpacing

                ApprovalAction {
                    key: root.approveKey
                    label: "허용"
                    primary: true
                    live: root.approves && summaryLook.value.approvable
                    onActivated: root.approve()
                }
                ApprovalAction {
                    key: root.openKey
                    label: "변경 보기"
                    live: root.opens
                    onActivated: root.open()
                }
                ApprovalAction {
                    key: root.rejectKey
                    label: "거절"
                    quiet: true
                    live: root.rejects
                    onActivated: root.reject()
                }
            }

            Text {
                objectName: "varnel.ui.approval.reason"
                visible: summaryLook.value.hasReason
                width: parent.width
                text: summaryLook.value.reason
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: summaryLook.value.reasonStyle.font
                color: summaryLook.value.reasonStyle.color
                lineHeightMode: Text.ProportionalHeight
                lineHeight: summaryLook.value.reasonStyle.lineHeight !== undefined ? summaryLook.value.reasonStyle.lineHeight : 1
            }
        }
    }
}
