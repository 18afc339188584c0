import QtQuick
import varnel.flexi_board

// A 52 px strip of one tab per board, scrolling sideways; a tap on a tab asks the board view to show
// that board. Each tab is the caller's tab builder's view, or the default tab.
Item {
    id: strip

    required property var boards
    required property string activeBoardId
    required property string hoverTabBoardId
    required property var scope

    objectName: "varnel.flexi_board.tabs"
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
                model: strip.boards

                Item {
                    id: entry

                    required property var modelData

                    objectName: "varnel.flexi_board.tab." + modelData.id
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
