import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.terminal_app

// The bottom pane's terminal tab: without a session manager the empty state alone; otherwise the
// session tab bar (the session tabs and "+ 새 터미널" on the left, the session and run buttons on
// the right, scrolling sideways when they do not fit) over the active session's body: a spinner
// while it starts, an alert when it failed, the terminal view once attached, the empty state
// without an active session.
Item {
    id: root

    required property VarnelTerminalBodyController controller
    readonly property var look: paneLook.value

    BottomPaneStyle {
        id: paneLook
    }

    Loader {
        anchors.fill: parent
        active: !root.controller.hasManager
        sourceComponent: emptyTerminal
    }

    Rectangle {
        id: bar
        objectName: "varnel.terminal.session_tab_bar"
        visible: root.controller.hasManager
        width: root.width
        height: visible ? barStrip.height + root.look.lineWidth : 0
        color: root.look.sessionBarColor

        Kit.ScrollArea {
            id: barStrip
            width: bar.width
            height: barContent.height

            Item {
                id: barContent
                width: Math.max(barStrip.width, leftGroup.implicitWidth + root.look.sessionBarGap + rightGroup.implicitWidth)
                height: Math.max(root.look.sessionBarMinHeight, leftGroup.implicitHeight, rightGroup.implicitHeight)

                Row {
                    id: leftGroup
                    anchors.verticalCenter: parent.verticalCenter

                    Repeater {
                        model: root.controller.sessions

                        VarnelTabChip {
                            id: chip
                            required property var modelData
                            objectName: "varnel.terminal.session_tab"
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            variant: VarnelTabChipStyle.Panel
                            label: chip.modelData.label
                            active: chip.modelData.active
                            maxLabelWidth: root.look.chipMaxLabelWidth
                            closeKey: "varnel.terminal.session_tab_close_button"
                            closeLabel: "세션 닫기"
                            leading: Component {
                                Rectangle {
                                    objectName: "varnel.terminal.session_tab_status_dot"
                                    readonly property string text: chip.modelData.statusText
                                    width: root.look.dotSize
                                    height: root.look.dotSize
                                    radius: root.look.dotSize / 2
                                    color: root.look.dot(chip.modelData.status)
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: chip.modelData.statusText
                                }
                            }
                            onSelect: root.controller.activate(chip.modelData.id)
                            onClose: root.controller.closeSession(chip.modelData.id)
                        }
                    }

                    Kit.Button {
                        objectName: "varnel.terminal.new_terminal_button"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "+ 새 터미널"
                        variant: Kit.ButtonStyle.Ghost
                        size: Kit.ButtonStyle.Xs
                        interactive: root.controller.canOpenTerminal
                        onPressed: root.controller.newTerminal()
                    }
                }

                Row {
                    id: rightGroup
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: root.look.sessionBarGap

                    Loader {
                        active: root.controller.showsKill
                        visible: active
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: Kit.Button {
                            objectName: "varnel.terminal.kill_button"
                            text: "■ 터미널 종료"
                            variant: Kit.ButtonStyle.Ghost
                            size: Kit.ButtonStyle.Xs
                            onPressed: root.controller.kill()
                        }
                    }

                    Kit.Button {
                        objectName: "varnel.terminal.preview_button"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "프리뷰"
                        variant: Kit.ButtonStyle.Ghost
                        size: Kit.ButtonStyle.Xs
                        onPressed: root.controller.preview()
                    }

                    Loader {
                        active: root.controller.showsRerun
                        visible: active
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: Kit.Button {
                            objectName: "varnel.terminal.rerun_button"
                            text: "↻ 다시 실행"
                            variant: Kit.ButtonStyle.Ghost
                            size: Kit.ButtonStyle.Xs
                            onPressed: root.controller.rerun()
                        }
                    }

                    Loader {
                        active: root.controller.showsStop
                        visible: active
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: Kit.Button {
                            objectName: "varnel.terminal.stop_run_button"
                            text: "■ 중지"
                            variant: Kit.ButtonStyle.Ghost
                            size: Kit.ButtonStyle.Xs
                            onPressed: root.controller.stopRun()
                        }
                    }

                    Repeater {
                        model: root.controller.runButtons

                        Kit.Button {
                            id: runButton
                            required property var modelData
                            required property int index
                            objectName: runButton.modelData.key
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            text: runButton.modelData.label
                            variant: Kit.ButtonStyle.Outline
                            size: Kit.ButtonStyle.Xs
                            onPressed: root.controller.run(runButton.index)
                        }
                    }
                }
            }
        }

        Rectangle {
            y: bar.height - root.look.lineWidth
            width: bar.width
            height: root.look.lineWidth
            color: root.look.sessionBarLineColor
        }
    }

    Loader {
        objectName: "varnel.terminal.session_body"
        active: root.controller.hasManager
        y: bar.height
        width: root.width
        height: Math.max(0, root.height - bar.height)
        sourceComponent: root.controller.activeStatus === "starting" ? starting
                       : root.controller.activeStatus === "failed" ? failure
                       : root.controller.activeStatus === "attached" ? attached : emptyTerminal
    }

    Component {
        id: starting

        Item {
            Kit.Loading {
                objectName: "varnel.terminal.loading"
                anchors.centerIn: parent
                variant: Kit.LoadingStyle.Spinner
                tone: Kit.LoadingStyle.Primary
            }
        }
    }

    Component {
        id: failure

        Flickable {
            id: failureScroll
            clip: true
            contentWidth: failureScroll.width
            contentHeight: alert.implicitHeight + 2 * root.look.failurePadding

            Kit.Alert {
                id: alert
                objectName: "varnel.terminal.failure_alert"
                x: root.look.failurePadding
                y: root.look.failurePadding
                width: Math.max(0, failureScroll.width - 2 * root.look.failurePadding)
                variant: Kit.AlertStyle.Destructive
                title: root.controller.failureTitle
                description: root.controller.failureMessage
            }
        }
    }

    Component {
        id: attached

        Item {
            objectName: "varnel.terminal.view"

            // One view per session: a restarted session gets a new one.
            Repeater {
                model: [root.controller.viewKey]

                VarnelXtermView {
                    id: terminalView
                    objectName: "varnel.terminal.xterm"
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0
                    fontSize: root.look.terminalFontSize
                    autofocus: true
                    Component.onCompleted: root.controller.attach(terminalView)

                    TerminalSchemeStyle {
                        objectName: "varnel.terminal.scheme"
                        view: terminalView
                    }
                }
            }
        }
    }

    // Centred in a vertical scroll view, 8 units from its edges.
    Component {
        id: emptyTerminal

        Flickable {
            id: emptyScroll
            clip: true
            contentWidth: emptyScroll.width
            contentHeight: Math.max(emptyScroll.height, empty.implicitHeight + 2 * root.look.emptyPadding)

            Kit.EmptyState {
                id: empty
                objectName: "varnel.terminal.empty_state"
                x: root.look.emptyPadding
                y: Math.max(root.look.emptyPadding, (emptyScroll.contentHeight - empty.height) / 2)
                width: Math.max(0, emptyScroll.width - 2 * root.look.emptyPadding)
                height: empty.implicitHeight
                variant: Kit.EmptyStateStyle.Compact
                tone: Kit.EmptyStateStyle.Neutral
                title: "터미널 없음"
                description: "세션을 열면 여기에 출력이 표시됩니다"
                action: Component {
                    Kit.Button {
                        objectName: "varnel.terminal.empty_state_new_terminal_button"
                        text: "새 터미널"
                        variant: Kit.ButtonStyle.Secondary
                        size: Kit.ButtonStyle.Sm
                        interactive: root.controller.canOpenTerminal
                        onPressed: root.controller.newTerminal()
                    }
                }
            }
        }
    }
}
