import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// One session of the grouped list: title (with the detail in its tooltip), agent, status and the
// menu button, under a hairline. Wider than 620 px it is indented and names the agent. The session
// can be gone a moment before its row when the list changes, so its fields are read with a default.
Item {
    id: row

    required property RenewalSessionItem session
    required property RenewalBoardContentModel model
    // Set by the session's menu around the row.
    property var openMenu: null
    readonly property bool wide: row.width > 620

    objectName: "renewal.board.row." + (row.session?.rowKey ?? "")
    implicitHeight: line.implicitHeight + 20

    Rectangle {
        width: parent.width
        height: 1
        color: RenewalLook.border
    }

    Row {
        id: line
        x: row.wide ? 44 : 0
        y: 10
        width: row.width - line.x
        spacing: 12

        Kit.Tooltip {
            width: line.width - agentBox.width - badge.width - menuButton.width - 3 * line.spacing
            message: (row.session?.detail ?? "").length > 0 ? (row.session?.title ?? "") + "\n" + (row.session?.detail ?? "") : (row.session?.title ?? "")

            RenewalText {
                objectName: "renewal.board.row.title." + (row.session?.rowKey ?? "")
                width: parent.width
                text: (row.session?.title ?? "")
                size: 15
                weight: Font.DemiBold
                maxLines: 2
                lineHeight: 1.45
                font.letterSpacing: -0.15

                TapHandler {
                    onTapped: row.model.open(row.session)
                }
            }
        }
        Row {
            id: agentBox
            visible: (row.session?.agent ?? "").length > 0
            width: visible ? implicitWidth : 0
            spacing: 6
            anchors.verticalCenter: parent.verticalCenter

            VarnelAsset {
                source: "assets/workspace/board-agent.svg"
                size: 16
                excludeFromSemantics: true
            }
            Kit.Tooltip {
                visible: row.wide
                message: (row.session?.agent ?? "")

                RenewalText {
                    text: (row.session?.agent ?? "")
                    size: 13
                    weight: Font.Normal
                    color: RenewalLook.subtle
                }
            }
        }
        RenewalStatusBadge {
            id: badge
            status: (row.session?.status ?? "")
            anchors.verticalCenter: parent.verticalCenter
        }
        Kit.Tooltip {
            id: menuButton
            message: (row.session?.title ?? "") + " 메뉴"
            anchors.verticalCenter: parent.verticalCenter

            Kit.Button {
                objectName: "renewal.board.menu." + (row.session?.rowKey ?? "")
                variant: Kit.ButtonStyle.Ghost
                shape: Kit.ButtonStyle.Square
                size: Kit.ButtonStyle.Xs
                leading: Component { Kit.Icon { name: "lucide:ellipsis"; size: 16 } }
                onPressed: if (row.openMenu) row.openMenu()
            }
        }
    }
}
