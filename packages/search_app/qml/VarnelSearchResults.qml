import QtQuick
import varnel.vexa_kit as Kit
import varnel.search_app

// The hits grouped by file, over the result list: the vanished-file alert, then the rows, or the
// empty state once a run completed with no match. Keys go to the list while it has the focus.
Item {
    id: root

    required property SearchResultList results
    // Called by the empty state's button: clears the query and the search.
    signal clearRequested()

    readonly property real rowHeight: 22

    // Arriving hits become rows at most once a frame, on the engine's frame clock.
    Component.onCompleted: root.results.followFramesOf(root)

    SearchViewStyle {
        id: look
    }

    Loader {
        id: missingAlert
        width: root.width
        active: root.results.hasMissingPath
        visible: active
        sourceComponent: Kit.Alert {
            objectName: "varnel.search.result_missing_alert"
            variant: Kit.AlertStyle.Destructive
            title: "파일이 없습니다"
            description: root.results.missingPath + " 은(는) 검색한 뒤 사라졌습니다"
            dismissible: true
            onDismiss: root.results.dismissMissing()
        }
    }

    Kit.EmptyState {
        objectName: "varnel.search.empty_state"
        anchors.top: missingAlert.bottom
        width: root.width
        visible: !root.results.hasHits && root.results.showEmpty
        title: "일치 없음"
        description: "다른 검색어를 넣거나 옵션을 바꿔 보세요"
        action: Kit.Button {
            objectName: "varnel.search.empty_state_clear_button"
            text: "검색어 지우기"
            variant: Kit.ButtonStyle.Outline
            size: Kit.ButtonStyle.Sm
            onPressed: root.clearRequested()
        }
    }

    ListView {
        id: list
        objectName: "varnel.search.result_list"
        anchors.top: missingAlert.bottom
        anchors.bottom: root.bottom
        width: root.width
        visible: root.results.hasHits
        clip: true
        focus: true
        activeFocusOnTab: true
        model: root.results
        currentIndex: root.results.cursor
        highlightFollowsCurrentItem: false
        Keys.onPressed: event => { event.accepted = root.results.handleKey(event.key) }

        delegate: Item {
            id: row
            required property int index
            required property bool isGroup
            required property string path
            required property var count
            required property bool collapsed
            required property bool gone
            required property string location
            required property string before
            required property string match
            required property string after
            required property string key

            objectName: row.key
            width: ListView.view.width
            height: root.rowHeight

            Rectangle {
                anchors.fill: parent
                visible: row.index === root.results.cursor
                color: look.value.cursorBackground
            }

            TapHandler {
                onTapped: { list.forceActiveFocus(); root.results.tapRow(row.index) }
                onDoubleTapped: root.results.doubleTapRow(row.index)
            }

            Row {
                visible: row.isGroup
                anchors.fill: parent
                anchors.leftMargin: 4
                spacing: 6

                Kit.WrappedText {
                    anchors.verticalCenter: parent.verticalCenter
                    steps: ["labelMedium", "onSurfaceVariant"]
                    text: row.collapsed ? "▸" : "▾"
                    Accessible.name: row.collapsed ? "펼치기" : "접기"
                }
                Kit.WrappedText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, row.width - 120)
                    steps: ["labelMedium", "semiBold"]
                    elide: Text.ElideRight
                    text: row.path
                }
                Kit.WrappedText {
                    anchors.verticalCenter: parent.verticalCenter
                    steps: ["labelSmall", "onSurfaceVariant"]
                    text: row.count + "건"
                }
                Kit.WrappedText {
                    objectName: "varnel.search.result_row_deleted_mark." + row.path
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.gone
                    steps: ["labelSmall"]
                    color: look.value.error
                    text: "삭제됨"
                }
            }

            Row {
                visible: !row.isGroup
                anchors.fill: parent
                anchors.leftMargin: 20
                spacing: 6

                Row {
                    width: (row.width - 26) * 2 / 5
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Kit.WrappedText {
                        width: Math.min(implicitWidth, parent.width - (gone.visible ? gone.width + 4 : 0))
                        steps: ["labelSmall", "onSurfaceVariant"]
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: row.location
                    }
                    Kit.WrappedText {
                        id: gone
                        visible: row.gone
                        steps: ["labelSmall"]
                    color: look.value.error
                        text: "삭제됨"
                    }
                }
                Item {
                    width: (row.width - 26) * 3 / 5
                    height: parent.height
                    clip: true
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        Kit.WrappedText { steps: ["labelMedium"]; text: row.before }
                        Kit.WrappedText { steps: ["labelMedium", "bold"]; text: row.match }
                        Kit.WrappedText { steps: ["labelMedium"]; text: row.after }
                    }
                }
            }
        }
    }
}
