import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.flexi_board
import varnel.renewal_app

// The draggable session board: the four status columns of the visible sessions, each card the
// application kit's kanban card inside its session's menu. Cards move only inside their column; the
// model keeps the order the user leaves.
Item {
    id: root

    required property RenewalSessionBoardModel model
    property var openWorktreeAction: null
    property var agentSettingsAction: null

    objectName: "renewal.board.draggable"

    FlexiBoard {
        id: board
        anchors.fill: parent
        workspace: root.model.workspace
        layout: "single"
        physics: root.model.physics
        policies: root.model.policies
        theme: root.model.theme
        onMove: boardMove => root.model.applyMove(boardMove)

        columnHeaderBuilder: Component {
            Item {
                id: header
                property var column
                implicitWidth: headerRow.implicitWidth + 24
                implicitHeight: headerRow.implicitHeight + 24

                Row {
                    id: headerRow
                    x: 12
                    y: 12
                    spacing: 8

                    RenewalTag {
                        objectName: "renewal.board.column." + header.column.id
                        text: root.model.columnTitle(header.column.id)
                        color: root.model.columnColor(header.column.id)
                    }
                    RenewalText {
                        text: header.column.cardCount
                        size: 13
                        color: RenewalLook.muted
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
        emptyColumnBuilder: Component {
            Item {
                property var column
            }
        }
        cardBuilder: Component {
            RenewalSessionMenu {
                id: wrapper
                property var card
                property var item
                property string cardId
                property var details
                session: wrapper.item
                openAction: () => { if (root.model.source) root.model.source.open(wrapper.item) }
                openWorktreeAction: root.openWorktreeAction
                agentSettingsAction: root.agentSettingsAction
                builder: Component {
                    VarnelKanbanCard {
                        id: kanban
                        property var openMenu: null
                        title: wrapper.item.title
                        project: wrapper.item.projectName
                        status: wrapper.item.status
                        agentName: wrapper.item.agent.length > 0 ? wrapper.item.agent : undefined
                        agentLabel: wrapper.item.agentLabel
                        detail: wrapper.item.detail.length > 0 ? wrapper.item.detail : undefined
                        running: wrapper.item.column === 1
                        openKey: "renewal.card." + wrapper.cardId
                        menuKey: "renewal.card.menu." + wrapper.cardId
                        onOpen: { if (root.model.source) root.model.source.open(wrapper.item) }
                        onMenu: { if (kanban.openMenu) kanban.openMenu() }

                        HoverHandler {
                            cursorShape: Qt.OpenHandCursor
                        }
                    }
                }
            }
        }
    }
}
