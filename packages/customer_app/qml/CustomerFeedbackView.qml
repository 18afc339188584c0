import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The feedback board's screen over its CustomerFeedbackBoard: the header with the two filing
// buttons, the progress bar while busy, the failure row, and the list or the open issue in a
// centred scrolling column at most 1000 wide.
Item {
    id: root
    objectName: "customer.feedback"

    required property var board

    Column {
        id: top
        width: root.width

        Item {
            width: top.width
            height: 64

            CustomerButton {
                objectName: "customer.feedback.home"
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                height: 36
                quiet: true
                label: "함께 만드는 Varnel"
                active: !root.board.busy
                leading: Component { Kit.Icon { name: "lucide:wrench"; size: 16 } }
                onPressed: root.board.home()
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                CustomerButton {
                    objectName: "customer.feedback.fileBug"
                    height: 36
                    label: "버그 보고"
                    active: !root.board.busy
                    leading: Component { Kit.Icon { name: "lucide:bug"; size: 16 } }
                    onPressed: root.board.file("bug")
                }
                CustomerButton {
                    objectName: "customer.feedback.fileImprovement"
                    height: 36
                    label: "개선 제안"
                    active: !root.board.busy
                    leading: Component { Kit.Icon { name: "lucide:leaf"; size: 16 } }
                    onPressed: root.board.file("improvement")
                }
            }
        }

        Kit.Divider { width: top.width }

        Kit.Progress {
            objectName: "customer.feedback.progress"
            visible: root.board.busy
            width: top.width
        }

        Item {
            objectName: "customer.feedback.failure"
            visible: root.board.hasFailure
            width: top.width
            height: visible ? 48 : 0

            CustomerText {
                objectName: "customer.feedback.failure.text"
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                color: root.board.failureColor
                text: root.board.failureText
            }
            CustomerButton {
                objectName: "customer.feedback.reload"
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                height: 36
                quiet: true
                label: "다시 불러오기"
                active: !root.board.busy
                onPressed: root.board.reload()
            }
        }
    }

    Flickable {
        objectName: "customer.feedback.scroll"
        y: top.height
        width: root.width
        height: root.height - top.height
        contentWidth: width
        contentHeight: content.height + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Item {
            id: content
            x: (root.width - width) / 2
            y: 24
            width: Math.min(1000, root.width - 48)
            height: root.board.onIssue ? (issueView.item ? issueView.item.implicitHeight : 0) : listView.implicitHeight

            CustomerFeedbackList {
                id: listView
                visible: !root.board.onIssue
                width: content.width
                board: root.board
            }
            Loader {
                id: issueView
                width: content.width
                active: root.board.onIssue
                visible: active
                sourceComponent: CustomerFeedbackIssueView {
                    width: content.width
                    board: root.board
                }
            }
        }
    }
}
