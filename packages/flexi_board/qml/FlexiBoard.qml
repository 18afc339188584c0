import QtQuick
import QtQuick.Templates as T
import varnel.vexa_kit
import varnel.flexi_board

// The kanban board. The caller gives the workspace, the layout ("single", "tabs", "sideBySide" or
// "paged"), the physics, the policies, the theme and the builders (components whose roots may
// declare `card`, `item`, `cardId` and `details`; `column`; `board`, `isActive`, `isDropTarget`),
// and handles `onMove` by applying the move to its workspace and handing the result back: the board
// never changes the workspace itself. The optional hooks are `onDragUpdated` and `onDropped`.
Item {
    id: board

    property alias workspace: view.workspace
    property alias layout: view.layout
    property alias physics: view.physics
    property alias policies: view.policies
    property alias theme: view.theme
    property alias cardBuilder: view.cardBuilder
    property alias columnHeaderBuilder: view.columnHeaderBuilder
    property alias emptyColumnBuilder: view.emptyColumnBuilder
    property alias tabBuilder: view.tabBuilder
    property alias secondColumnBuilder: view.secondColumnBuilder
    property alias columnWrapper: view.columnWrapper
    readonly property alias view: view
    // The window's overlay layer, read where the board sits in the window.
    readonly property Item overlayLayer: T.Overlay.overlay

    signal move(var boardMove)
    signal dragUpdated(var details)
    signal dropped(var details)

    objectName: "varnel.flexi_board"

    FlexiBoardStyle {
        id: style
        theme: view.theme
    }

    FlexiBoardView {
        id: view
        objectName: "varnel.flexi_board.view"
        anchors.fill: parent
        onMove: boardMove => board.move(boardMove)
        onDragUpdated: details => board.dragUpdated(details)
        onDropped: details => board.dropped(details)

        Text {
            objectName: "varnel.flexi_board.empty"
            anchors.centerIn: parent
            visible: view.boards.length === 0
            text: "No boards"
            color: style.value.text
            textFormat: Text.PlainText
        }

        Loader {
            anchors.fill: parent
            active: view.boards.length > 0
            sourceComponent: view.layout === "tabs" ? tabsLayout
                : view.layout === "sideBySide" ? sideBySideLayout
                : view.layout === "paged" ? pagedLayout : singleLayout
        }
    }

    Component {
        id: singleLayout
        BoardCanvas {
            boardId: view.shownBoardId
            scope: view.scope
        }
    }

    Component {
        id: tabsLayout
        Column {
            BoardTabStripHit {
                id: strip
                width: parent.width
                boards: view.boards
                boardView: view
                activeBoardId: view.activeBoardId
                hoverTabBoardId: view.hoverTabBoardId
                scope: view.scope
            }
            BoardCanvas {
                width: parent.width
                height: parent.height - strip.height
                boardId: view.shownBoardId
                scope: view.scope
            }
        }
    }

    Component {
        id: sideBySideLayout
        SideBySideLayout {
            boards: view.boards
            boardView: view
            scope: view.scope
        }
    }

    Component {
        id: pagedLayout
        PagedBoardCanvas {
            boardId: view.shownBoardId
            scope: view.scope
        }
    }

    // The card that follows the pointer, on the window's overlay, blind to the pointer.
    Loader {
        id: feedback
        parent: board.overlayLayer
        active: view.feedbackShown && board.overlayLayer !== null
        x: view.feedbackRect.x
        y: view.feedbackRect.y
        width: view.feedbackRect.width
        z: 1
        opacity: view.feedbackOpacity
        enabled: false
        onLoaded: view.adoptOverlayItem(feedback)

        sourceComponent: Item {
            objectName: "varnel.flexi_board.feedback"
            width: feedback.width
            height: card.height

            InjectedCast {
                objectName: "varnel.flexi_board.feedback.shadow"
                anchors.fill: parent
                shadows: style.value.feedbackShadows
                borderRadius: style.value.feedbackCorners
                active: true
            }

            FlexiBoardBuilt {
                id: card
                width: parent.width
                component: board.cardBuilder
                properties: board.view.feedbackCard
            }
        }
    }
}
