import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The conversation's turns, oldest first, kept scrolled to the newest: each request as a bubble on
// the right, below it the running turn's live status and progress or the ended turn's result, then
// the owner's trailing views (its notice and the disconnected line).
Flickable {
    id: root
    objectName: "customer.remote.thread"

    // Records of CustomerRemoteAreaModel.turns.
    property var turns: []
    // A function while a turn of this app runs, else null.
    property var cancelAction: null
    property bool stopping: false
    default property alias trailing: trailingColumn.data

    // The turn's progress lines, one small chip each.
    component Chips: Flow {
        id: chips
        property var lines: []
        visible: chips.lines.length > 0
        width: parent ? parent.width : 0
        spacing: 6

        Repeater {
            model: chips.lines

            Rectangle {
                id: chip
                required property string modelData
                width: chipText.implicitWidth + 16
                height: chipText.implicitHeight + 8
                radius: 8
                color: CustomerPalette.tint

                CustomerText { id: chipText; x: 8; y: 4; text: chip.modelData; size: 12; color: CustomerPalette.label }
            }
        }
    }

    contentWidth: width
    contentHeight: column.implicitHeight + 24
    clip: true
    onContentHeightChanged: root.contentY = Math.max(0, root.contentHeight - root.height)
    onHeightChanged: root.contentY = Math.max(0, root.contentHeight - root.height)

    Column {
        id: column
        y: 12
        width: root.width
        spacing: 16

        CustomerText {
            objectName: "customer.remote.thread.hint"
            visible: root.turns.length === 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "고치고 싶은 것을 말로 적어 보내면, 미리보기에 바로 반영돼요."
            size: 13
            color: CustomerPalette.label
        }

        Repeater {
            model: root.turns

            Column {
                id: turn
                required property var modelData
                objectName: "customer.remote.turn." + modelData.id
                width: column.width
                spacing: 8

                Rectangle {
                    objectName: "customer.remote.turn." + turn.modelData.id + ".request"
                    anchors.right: parent.right
                    width: Math.min(turn.width * 0.86, request.implicitWidth + 28)
                    height: request.implicitHeight + 20
                    radius: 14
                    color: CustomerPalette.accentFill

                    CustomerText {
                        id: request
                        x: 14
                        y: 10
                        width: Math.min(turn.width * 0.86 - 28, implicitWidth)
                        text: turn.modelData.request
                        size: 14
                    }
                }

                Column {
                    objectName: "customer.remote.turn." + turn.modelData.id + ".running"
                    visible: turn.modelData.active
                    width: turn.width
                    spacing: 8

                    CustomerLiveRegion { text: turn.modelData.active ? turn.modelData.status : "" }

                    CustomerText {
                        objectName: "customer.remote.turn." + turn.modelData.id + ".status"
                        width: parent.width
                        text: turn.modelData.status
                        size: 13
                        color: CustomerPalette.accentText
                    }

                    Chips {
                        objectName: "customer.remote.progress"
                        lines: turn.modelData.progress
                    }

                    CustomerButton {
                        objectName: "customer.remote.cancel"
                        visible: typeof root.cancelAction === "function" && turn.modelData.cancel
                        height: 32
                        label: "멈추기"
                        quiet: true
                        active: !root.stopping
                        onPressed: root.cancelAction()
                    }
                }

                Column {
                    objectName: "customer.remote.turn." + turn.modelData.id + ".ended"
                    visible: !turn.modelData.active
                    width: turn.width
                    spacing: 8

                    Chips { lines: turn.modelData.progress }

                    CustomerText {
                        objectName: "customer.remote.turn." + turn.modelData.id + ".result"
                        width: parent.width
                        text: turn.modelData.result
                        size: 14
                        readonly property bool warning: turn.modelData.tone === "warning"
                        readonly property bool muted: turn.modelData.tone === "muted"
                        color: warning ? CustomerPalette.warning : muted ? CustomerPalette.label : CustomerPalette.text
                    }
                }
            }
        }

        Column {
            id: trailingColumn
            width: parent.width
            spacing: 12
        }
    }
}
