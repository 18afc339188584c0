import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The language server's status line above the problems list: the "Dart LS" status badge, the
// caller's `trailing` view (the filter toolbar) and the restart button on one row when the width
// and text scale allow, else wrapping; then the detail line of a server that is not running and
// why the last restart failed. Without an `onRestart` handler the button is disabled.
Item {
    id: root

    signal restart()

    // A VarnelServerStatusLineStyle.Kind.
    property int kind: VarnelServerStatusLineStyle.Starting
    // Texts, or undefined for none.
    property var detail
    property var restartFailure
    property Component trailing: null
    readonly property alias look: lineLook
    // Decided once the line is complete: whether `restart` has a handler.
    property bool restarts: false

    implicitHeight: column.implicitHeight

    Component.onCompleted: root.restarts = lineLook.handles(root, "restart")

    VarnelServerStatusLineStyle {
        id: lineLook
        objectName: "varnel.ui.problems.status.style"
        kind: root.kind
        detail: root.detail
        restartFailure: root.restartFailure
        textScale: Kit.TextScale.factor
        width: root.width
    }

    component StatusBadge: VarnelProblemBadge {
        objectName: "varnel.problems.server_status"
        label: lineLook.value.badgeLabel
        tone: lineLook.value.tone
        selected: true
        Accessible.role: Accessible.StaticText
        Accessible.name: lineLook.value.spokenLabel
    }

    component RestartButton: Loader {
        id: action
        onLoaded: action.item.pressable = Qt.binding(() => root.restarts)
        sourceComponent: Component {
            VarnelButton {
                objectName: "varnel.problems.restart_server_button"
                label: "언어 서버 다시 시작"
                quiet: true
                height: lineLook.value.buttonHeight
                onPressed: root.restart()
            }
        }
    }

    Column {
        id: column
        width: root.width
        spacing: lineLook.value.runGap

        Loader {
            objectName: "varnel.ui.problems.status.header"
            width: parent.width
            sourceComponent: lineLook.value.oneRow ? oneRow : wrapping
        }

        Text {
            objectName: "varnel.ui.problems.status.detail"
            visible: lineLook.value.hasDetailLine
            width: parent.width
            text: lineLook.value.detailLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: lineLook.value.detailStyle.font
            color: lineLook.value.detailStyle.color
        }

        Text {
            objectName: "varnel.problems.restart_failure_reason"
            visible: lineLook.value.hasFailureLine
            width: parent.width
            text: lineLook.value.failureLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: lineLook.value.failureStyle.font
            color: lineLook.value.failureStyle.color
        }
    }

    Component {
        id: oneRow

        Item {
            id: header
            implicitHeight: Math.max(badge.implicitHeight, trailingView.implicitHeight, button.implicitHeight)

            StatusBadge {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
            }
            Rectangle {
                id: rule
                objectName: "varnel.ui.problems.status.rule"
                x: badge.width + lineLook.value.gap
                width: 1
                height: lineLook.value.ruleHeight
                anchors.verticalCenter: parent.verticalCenter
                color: lineLook.value.ruleColor
            }
            Loader {
                id: trailingView
                x: rule.x + rule.width + lineLook.value.gap
                width: Math.max(0, button.x - trailingView.x - lineLook.value.gap)
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: root.trailing
            }
            RestartButton {
                id: button
                x: header.width - width
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    Component {
        id: wrapping

        Flow {
            spacing: lineLook.value.gap

            StatusBadge {}
            Loader {
                width: item ? Math.min(item.implicitWidth, root.width) : 0
                sourceComponent: root.trailing
            }
            RestartButton {}
        }
    }
}
