import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The board's list: heading, filters, the title search, one row per issue and the pager.
Column {
    id: list
    objectName: "customer.feedback.list"

    required property var board

    spacing: 16

    CustomerText { width: list.width; size: 22; weight: 700; text: "버그 · 개선 제안" }
    CustomerText {
        width: list.width
        color: CustomerPalette.label
        text: "추천으로 우선순위를 함께 정해 주세요. 상위 이슈를 검토해 개발 대상으로 선정합니다."
    }

    Flow {
        width: list.width
        spacing: 8

        Repeater {
            model: list.board.kindOptions
            delegate: Kit.Chip {
                required property var modelData
                objectName: "customer.feedback.kind." + (modelData.value.length > 0 ? modelData.value : "all")
                label: modelData.label
                selected: list.board.kindFilter === modelData.value
                chipEnabled: !list.board.busy
                onPressed: list.board.chooseKind(modelData.value)
            }
        }
        Kit.Chip {
            objectName: "customer.feedback.mine"
            label: "내 이슈"
            selected: list.board.mine
            chipEnabled: !list.board.busy
            onPressed: list.board.toggleMine()
        }
        Kit.Select {
            objectName: "customer.feedback.statusFilter"
            width: 150
            size: Kit.SelectStyle.Sm
            enabled: !list.board.busy
            options: list.board.statusFilterOptions
            value: list.board.statusFilter
            onChanged: value => list.board.chooseStatusFilter(value)
        }
        Kit.Select {
            objectName: "customer.feedback.order"
            width: 120
            size: Kit.SelectStyle.Sm
            enabled: !list.board.busy
            options: list.board.orderOptions
            value: list.board.newest ? "newest" : "votes"
            onChanged: value => list.board.chooseNewest(value === "newest")
        }
    }

    Kit.TextField {
        objectName: "customer.feedback.search"
        width: list.width
        controller: list.board.searchText
        maxLength: 120
        hintText: "이슈 제목 검색"
        prefix: Component { Kit.Icon { name: "lucide:search"; size: 16 } }
        suffix: Component {
            Kit.Tooltip {
                message: "검색"
                CustomerButton {
                    objectName: "customer.feedback.search.submit"
                    width: 32
                    height: 32
                    quiet: true
                    active: !list.board.busy
                    leading: Component { Kit.Icon { name: "lucide:arrow-right"; size: 16 } }
                    onPressed: list.board.search()
                }
            }
        }
        onSubmitted: list.board.search()
    }

    CustomerText {
        objectName: "customer.feedback.empty"
        visible: list.board.showsEmptyText
        width: list.width
        horizontalAlignment: Text.AlignHCenter
        color: CustomerPalette.dim
        text: "아직 이슈가 없습니다. 첫 의견을 남겨 주세요."
    }

    Column {
        width: list.width
        spacing: 8

        Repeater {
            model: list.board.issues
            delegate: Row {
                id: row
                required property var modelData
                width: list.width
                spacing: 12

                CustomerFeedbackVote { board: list.board; issue: row.modelData }

                Kit.Clickable {
                    objectName: "customer.feedback.row." + row.modelData.id
                    width: row.width - 52
                    height: rowText.implicitHeight + 16
                    enabled: !list.board.busy
                    onPressed: list.board.openIssueById(row.modelData.id)

                    Column {
                        id: rowText
                        y: 8
                        width: parent.width
                        spacing: 4
                        CustomerText { width: parent.width; size: 16; weight: 600; text: row.modelData.heading }
                        CustomerFeedbackMeta { board: list.board; issue: row.modelData }
                    }
                }
            }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        CustomerButton {
            objectName: "customer.feedback.previous"
            height: 36
            quiet: true
            label: "이전"
            active: !list.board.busy && list.board.offset !== 0
            onPressed: list.board.previousPage()
        }
        CustomerText {
            objectName: "customer.feedback.page"
            anchors.verticalCenter: parent.verticalCenter
            text: list.board.pageNumber
        }
        CustomerButton {
            objectName: "customer.feedback.next"
            height: 36
            quiet: true
            label: "다음"
            active: !list.board.busy && list.board.hasMore
            onPressed: list.board.nextPage()
        }
    }
}
