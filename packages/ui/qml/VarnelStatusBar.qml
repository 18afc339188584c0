import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The workbench window's bottom status line: the workspace name (at most 180 wide, its tooltip
// giving the workspace details), the task counts, and the caller's `trailing` cells at the right
// end. The row scrolls sideways when the bar is narrower than its cells rather than squeezing them.
Item {
    id: root

    property string workspaceLabel
    // A VarnelTaskCounts (VarnelShell.taskCounts); none counts as zero.
    property var counts
    property int lockCount: 0
    // Cells placed at the right end, 16 apart.
    property alias trailing: trailingRow.data
    readonly property alias look: barLook

    implicitHeight: barLook.value.height

    VarnelStatusBarStyle {
        id: barLook
        objectName: "varnel.ui.status.style"
        workspaceLabel: root.workspaceLabel
        counts: root.counts
        lockCount: root.lockCount
    }

    Rectangle {
        objectName: "varnel.ui.status.background"
        anchors.fill: parent
        color: barLook.value.background
    }

    Rectangle {
        objectName: "varnel.ui.status.topLine"
        width: root.width
        height: barLook.value.borderWidth
        color: barLook.value.borderColor
    }

    Kit.DefaultTextStyle {
        anchors.fill: parent
        font: barLook.value.textStyle.font
        color: barLook.value.textStyle.color
        lineHeight: barLook.value.textStyle.lineHeight

        Flickable {
            id: scroller
            objectName: "varnel.ui.status.scroll"
            x: barLook.value.padding
            width: Math.max(0, parent.width - 2 * barLook.value.padding)
            height: parent.height
            clip: true
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: row.width
            contentHeight: scroller.height

            // At least as wide as the bar, as wide as the cells need.
            Item {
                id: row
                objectName: "varnel.ui.status.row"
                readonly property real leadingWidth: workspace.width + barLook.value.gap + countsText.implicitWidth
                width: Math.max(scroller.width, row.leadingWidth
                                + (trailingRow.implicitWidth > 0 ? barLook.value.gap + trailingRow.implicitWidth : 0))
                height: scroller.height

                Kit.Tooltip {
                    id: workspace
                    objectName: "varnel.status.details"
                    width: Math.min(workspaceText.implicitWidth, barLook.value.workspaceMaxWidth)
                    height: workspaceText.implicitHeight
                    anchors.verticalCenter: parent.verticalCenter
                    message: barLook.value.detailsText
                    position: "top"

                    Text {
                        id: workspaceText
                        objectName: "varnel.ui.status.workspace"
                        width: workspace.width
                        text: root.workspaceLabel
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Kit.DefaultTextStyle.font
                        color: Kit.DefaultTextStyle.color
                        lineHeightMode: Kit.DefaultTextStyle.lineHeightMode
                        lineHeight: Kit.DefaultTextStyle.lineHeight
                    }
                }

                Text {
                    id: countsText
                    objectName: "varnel.status.counts"
                    x: workspace.width + barLook.value.gap
                    anchors.verticalCenter: parent.verticalCenter
                    text: barLook.value.countsText
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font: Kit.DefaultTextStyle.font
                    color: Kit.DefaultTextStyle.color
                    lineHeightMode: Kit.DefaultTextStyle.lineHeightMode
                    lineHeight: Kit.DefaultTextStyle.lineHeight
                }

                Row {
                    id: trailingRow
                    objectName: "varnel.ui.status.trailing"
                    x: row.width - trailingRow.width
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: barLook.value.gap
                }
            }
        }
    }
}
