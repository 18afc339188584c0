import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.language_app
import varnel.terminal_app

// The pane below the editors: a header between two lines with the tab strip (terminal, problems,
// verification log; scrolling sideways when it does not fit) and the close button, and the chosen
// tab's body below. It shows what the controller holds and reports every choice to it; the
// workbench rebuilds the controller's fields, so the pane keeps nothing of its own.
Item {
    id: root

    required property VarnelBottomPaneController controller
    // The verification log's body (the agent team's verification pane).
    property Component verificationPane: null
    readonly property var look: paneLook.value

    BottomPaneStyle {
        id: paneLook
    }

    Item {
        id: header
        objectName: "varnel.bottom_pane.header"
        width: root.width
        height: 2 * root.look.lineWidth + Math.max(strip.height, closeTip.implicitHeight)

        Rectangle {
            width: header.width
            height: root.look.lineWidth
            color: root.look.headerLineColor
        }

        // The strip's content is at least as wide as the room it has.
        Kit.ScrollArea {
            id: strip
            objectName: "varnel.bottom_pane.tab_scroll"
            x: root.look.headerInset
            y: root.look.lineWidth + (header.height - 2 * root.look.lineWidth - strip.height) / 2
            width: Math.max(0, closeTip.x - root.look.headerInset - strip.x)
            height: tabs.implicitHeight

            Kit.Tabs {
                id: tabs
                objectName: "varnel.bottom.tabs"
                width: Math.max(strip.width, tabs.implicitWidth)
                height: tabs.implicitHeight
                variant: Kit.TabsStyle.Underline
                size: Kit.TabsStyle.Md
                selectedIndex: root.controller.tabIndex
                items: [
                    Kit.TabEntry { label: root.controller.tabTexts[0] },
                    Kit.TabEntry { label: root.controller.tabTexts[1] },
                    Kit.TabEntry { label: root.controller.tabTexts[2] }
                ]
                onChanged: index => root.controller.chooseTab(index)
            }
        }

        BottomPaneTabsPreset {
            target: tabs.tabsStyle
            textScale: Kit.TextScale.factor
        }

        Kit.Tooltip {
            id: closeTip
            objectName: "varnel.bottom_pane.close_tooltip"
            x: header.width - closeTip.implicitWidth - root.look.headerInset
            y: (header.height - closeTip.implicitHeight) / 2
            message: "패널 닫기"
            position: "top"

            Kit.Button {
                objectName: "varnel.bottom_pane.close"
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Xs
                shape: Kit.ButtonStyle.Square
                child: closeIcon
                Accessible.name: "패널 닫기"
                onPressed: root.controller.close()
            }
        }

        Rectangle {
            y: header.height - root.look.lineWidth
            width: header.width
            height: root.look.lineWidth
            color: root.look.headerLineColor
        }
    }

    Loader {
        id: body
        objectName: root.controller.tabIndex === 0 ? "varnel.bottom.terminal_tab"
                  : root.controller.tabIndex === 1 ? "varnel.bottom.problems_tab" : "varnel.bottom.verification_log_tab"
        y: header.height
        width: root.width
        height: Math.max(0, root.height - header.height)
        sourceComponent: root.controller.tabIndex === 0 ? terminalBody
                       : root.controller.tabIndex === 1 ? problemsBody : root.verificationPane
    }

    Component {
        id: closeIcon

        Kit.Icon {
            objectName: "varnel.bottom_pane.close_icon"
            name: "lucide:x"
            size: root.look.closeIconSize
        }
    }

    Component {
        id: terminalBody

        VarnelTerminalBody {
            controller: root.controller.terminal
        }
    }

    Component {
        id: problemsBody

        VarnelProblemsPanel {
            controller: root.controller.problemsPanel
            statusLine: !root.controller.hasStatusLine ? null
                      : root.controller.canRestart ? restartingStatusLine : statusLineAlone
        }
    }

    Component {
        id: restartingStatusLine

        VarnelServerStatusLine {
            kind: root.controller.statusKind
            detail: root.controller.statusDetail
            restartFailure: root.controller.restartFailure
            onRestart: root.controller.restartServer()
        }
    }

    Component {
        id: statusLineAlone

        VarnelServerStatusLine {
            kind: root.controller.statusKind
            detail: root.controller.statusDetail
            restartFailure: root.controller.restartFailure
        }
    }
}
