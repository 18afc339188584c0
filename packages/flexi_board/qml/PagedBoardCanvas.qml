import QtQuick
import varnel.flexi_board

// One board's columns one per page, each page a column inset by 12 above and below; a drag resting
// near a side pages there, one animated page at a time.
Item {
    id: canvas

    required property string boardId
    required property var scope
    readonly property alias model: canvasModel
    readonly property real pageWidth: width * canvasModel.viewportFraction(width)

    objectName: "varnel.flexi_board.paged." + boardId

    FlexiBoardStyle {
        id: style
        theme: canvas.scope.theme
    }

    PagedBoardCanvasModel {
        id: canvasModel
        boardId: canvas.boardId
        view: canvas
        pager: pager
        onAnimateToPage: (page, milliseconds) => {
            slide.to = canvas.offsetOf(page)
            slide.page = page
            slide.duration = style.pageDuration(milliseconds)
            slide.restart()
        }
        onJumpToPage: page => pager.contentX = canvas.offsetOf(page)
    }

    function offsetOf(page) {
        return page * canvas.pageWidth - pager.leftMargin
    }

    FlexiBoardKeyedList {
        id: columnKeys
        ids: canvasModel.columnIds
    }

    Rectangle {
        anchors.fill: parent
        color: style.value.canvasColor
    }

    Text {
        objectName: "varnel.flexi_board.paged.empty"
        anchors.centerIn: parent
        visible: canvasModel.controllerReady && canvasModel.columnIds.length === 0
        text: "No columns"
        color: style.value.text
        textFormat: Text.PlainText
    }

    Flickable {
        id: pager
        objectName: "varnel.flexi_board.paged.pager." + canvas.boardId
        anchors.fill: parent
        visible: canvasModel.controllerReady && canvasModel.columnIds.length > 0
        clip: true
        leftMargin: (width - canvas.pageWidth) / 2
        rightMargin: leftMargin
        contentWidth: pages.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: !canvas.scope.dragging
        onMovementEnded: {
            const page = Math.round((contentX + leftMargin) / canvas.pageWidth)
            canvasModel.currentPage = Math.max(0, Math.min(page, canvasModel.columnIds.length - 1))
            contentX = canvas.offsetOf(canvasModel.currentPage)
        }
        Component.onCompleted: contentX = canvas.offsetOf(canvasModel.currentPage)

        Row {
            id: pages
            height: pager.height

            Repeater {
                model: columnKeys

                Item {
                    required property string key
                    required property int index

                    width: canvas.pageWidth
                    height: pages.height

                    BoardColumnView {
                        anchors.fill: parent
                        anchors.topMargin: 12
                        anchors.bottomMargin: 12
                        boardId: canvas.boardId
                        columnId: parent.key
                        columnIndex: parent.index
                        isPaged: true
                        host: canvasModel
                        scope: canvas.scope
                    }
                }
            }
        }
    }

    NumberAnimation {
        id: slide

        property int page: 0

        target: pager
        property: "contentX"
        easing.type: Easing.OutCubic
        onFinished: {
            canvasModel.currentPage = page
            canvasModel.pageAnimationDone()
        }
    }
}
