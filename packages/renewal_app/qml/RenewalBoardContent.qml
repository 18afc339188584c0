import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// The session board: the search field, three filters and the count on top, and below either the
// list grouped by project or the board that `boardBuilder` makes for the visible sessions (it gets
// `sessions`). Rows sit in `rowBuilder`'s view when given, else in the session's own menu; such a
// view reads `parent.rowSession` and `parent.row` (the row's component) while it is made.
Item {
    id: boardContent

    required property RenewalBoardContentModel model
    property Component boardBuilder: null
    property Component rowBuilder: null
    property var openWorktreeAction: null
    property var agentSettingsAction: null

    // Starts with the window's search text; the filters' reset empties it.
    Kit.TextEditingController {
        id: searchText
        objectName: "renewal.board.search.text"
        Component.onCompleted: searchText.text = boardContent.model.query
    }
    Connections {
        target: boardContent.model
        function onSearchCleared() { searchText.clear() }
    }

    Flow {
        id: toolbar
        objectName: "renewal.board.toolbar"
        width: boardContent.width
        spacing: 8

        Kit.TextField {
            objectName: "renewal.board.search"
            width: Math.min(boardContent.width, 260)
            height: Math.max(40, 24 * Kit.TextScale.factor + 16)
            controller: searchText
            hintText: "세션 이름, 파일 검색"
            prefix: Component {
                VarnelAsset { source: "assets/workspace/board-search.svg"; size: 16; excludeFromSemantics: true }
            }
            onChanged: text => boardContent.model.editQuery(text)
        }
        RenewalFilterChip {
            key: "project"
            prefix: "앱"
            value: boardContent.model.projectValue
            active: boardContent.model.projectActive
            onHostReady: host => boardContent.model.projectMenu = host
        }
        RenewalFilterChip {
            key: "agent"
            prefix: "에이전트"
            value: boardContent.model.agentValue
            active: boardContent.model.agentActive
            onHostReady: host => boardContent.model.agentMenu = host
        }
        RenewalFilterChip {
            key: "status"
            prefix: "상태"
            value: boardContent.model.statusValue
            active: boardContent.model.statusActive
            onHostReady: host => boardContent.model.statusMenu = host
        }
        RenewalText {
            objectName: "renewal.board.count"
            height: 40
            verticalAlignment: Text.AlignVCenter
            text: boardContent.model.countText
            size: 13
            color: RenewalLook.muted
            Accessible.role: Accessible.StaticText
            Accessible.name: boardContent.model.countText
        }
    }

    Item {
        id: body
        y: toolbar.height + 20
        width: boardContent.width
        height: Math.max(0, boardContent.height - body.y)

        Column {
            objectName: "renewal.board.empty"
            visible: boardContent.model.visibleCount === 0
            anchors.centerIn: parent
            spacing: 12

            RenewalText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "조건에 맞는 세션이 없습니다."
            }
            Kit.Button {
                objectName: "renewal.board.reset"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "필터 초기화"
                variant: Kit.ButtonStyle.Primary
                onPressed: boardContent.model.resetFilters()
            }
        }

        Flickable {
            objectName: "renewal.board.grouped-list"
            visible: boardContent.model.visibleCount > 0 && boardContent.model.listBoard
            anchors.fill: parent
            contentHeight: list.height
            clip: true

            Column {
                id: list
                width: parent.width
                spacing: 20

                RenewalPanel {
                    width: list.width
                    leftPadding: 24
                    topPadding: 12
                    rightPadding: 24
                    bottomPadding: 8
                    implicitHeight: groups.height + 20

                    Column {
                        id: groups
                        width: list.width - 48

                        Repeater {
                            model: boardContent.model.groups

                            Column {
                                id: group
                                required property var modelData
                                width: groups.width

                                RenewalBoardGroupHeader {
                                    width: group.width
                                    group: group.modelData
                                    model: boardContent.model
                                }
                                Repeater {
                                    model: group.modelData.rows

                                    // The views made here read the row's session from this slot,
                                    // their parent while they are made.
                                    Loader {
                                        id: rowSlot
                                        required property var modelData
                                        readonly property RenewalSessionItem rowSession: rowSlot.modelData
                                        readonly property Component row: boardRow
                                        width: group.width
                                        sourceComponent: boardContent.rowBuilder !== null ? boardContent.rowBuilder : menuRow
                                    }
                                }
                            }
                        }
                    }
                }
                Flow {
                    objectName: "renewal.board.legend"
                    width: list.width
                    spacing: 8

                    RenewalText {
                        text: "상태"
                        size: 12
                        color: RenewalLook.muted
                    }
                    Repeater {
                        model: RenewalSessionRules.legend

                        RenewalStatusBadge {
                            required property string modelData
                            status: modelData
                        }
                    }
                }
            }
        }

        Loader {
            objectName: "renewal.board.board"
            active: boardContent.model.visibleCount > 0 && !boardContent.model.listBoard && boardContent.boardBuilder !== null
            anchors.fill: parent
            sourceComponent: boardContent.boardBuilder
            onLoaded: {
                if (item.hasOwnProperty("sessions"))
                    item.sessions = Qt.binding(() => boardContent.model.visibleSessions)
            }
        }
    }

    Component {
        id: boardRow

        RenewalBoardRow {
            session: parent.rowSession
            model: boardContent.model
        }
    }

    Component {
        id: menuRow

        RenewalSessionMenu {
            id: wrapper
            readonly property RenewalSessionItem rowSession: wrapper.parent.rowSession
            session: wrapper.rowSession
            openAction: () => boardContent.model.open(wrapper.rowSession)
            openWorktreeAction: boardContent.openWorktreeAction
            agentSettingsAction: boardContent.agentSettingsAction
            builder: boardRow
        }
    }
}
