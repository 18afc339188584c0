import QtQuick
import varnel.flexi_board

// A 52 px strip of one tab per board, scrolling sideways; a tap on a tab asks the board view to show
// that board. Each tab is the caller's tab builder's view, or the default tab.
Item {
    id: strip

    required property var boards
    required property var boardView
    required property string activeBoardId
    required property string hoverTabBoardId
    required property var scope

    objectName: "varnel.flexi_board.tabs"

    // One key per board, so a board's tab lives as long as the board.
    FlexiBoardKeyedList {
        id: tabKeys
        ids: strip.boardView.boardIds
    }
    implicitHeight: 52

    Flickable {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.topMargin: 8
        anchors.rightMargin: 12
        anchors.bottomMargin: 4
        clip: true
        contentWidth: tabs.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds

        Row {
            id: tabs
            height: parent.height
            spacing: 8

            Repeater {
                model: tabKeys

                Item {
                    id: entry

                    required property string key
                    readonly property var modelData: strip.boardView.board(key, strip.boardView.boardIds)

                    objectName: "varnel.flexi_board.tab." + key
                    width: shown.width
                    height: tabs.height

                    FlexiBoardBuilt {
                        id: shown
                        anchors.verticalCenter: parent.verticalCenter
                        width: implicitWidth
                        component: strip.scope.tabBuilder ? strip.scope.tabBuilder : defaultTab
                        properties: ({
                            board: entry.modelData,
                            isActive: entry.modelData.id === strip.activeBoardId,
                            isDropTarget: entry.modelData.id === strip.hoverTabBoardId,
                            theme: strip.scope.theme
                        })
                    }

                    TapHandler {
                        onTapped: strip.scope.requestActiveBoard(entry.modelData.id)
                    }
                }
            }
        }
    }

    Component {
        id: defaultTab
        DefaultBoardTab {}
    }
}
