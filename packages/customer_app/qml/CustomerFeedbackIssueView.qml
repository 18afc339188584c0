import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The open issue: back to the list, the title with its vote, the status for administrators, the
// sections by kind, the screenshot, the comments and the comment field.
Column {
    id: page
    objectName: "customer.feedback.issue"

    required property var board
    readonly property var issue: page.board.issue

    spacing: 16

    CustomerButton {
        objectName: "customer.feedback.back"
        height: 36
        quiet: true
        label: "목록으로"
        active: !page.board.busy
        leading: Component { Kit.Icon { name: "lucide:arrow-left"; size: 16 } }
        onPressed: page.board.backToList()
    }

    Row {
        width: page.width
        spacing: 12

        CustomerFeedbackVote { board: page.board; issue: page.issue }

        Column {
            width: page.width - 52
            spacing: 6
            CustomerText {
                objectName: "customer.feedback.issue.title"
                width: parent.width
                size: 24
                weight: 700
                text: page.issue.heading
            }
            CustomerFeedbackMeta { board: page.board; issue: page.issue }
        }
    }

    Column {
        visible: page.board.isAdmin
        width: page.width
        spacing: 6
        CustomerText {
            size: 13
            weight: 500
            color: CustomerPalette.label
            text: "개발 대상 · 진행 상태"
        }
        Kit.Select {
            objectName: "customer.feedback.status"
            width: 200
            size: Kit.SelectStyle.Sm
            enabled: !page.board.busy
            options: page.board.statusOptions
            value: page.issue.status
            onChanged: value => page.board.chooseStatus(value)
        }
    }

    Repeater {
        model: page.issue.sections
        delegate: Column {
            required property var modelData
            required property int index
            objectName: "customer.feedback.section." + index
            width: page.width
            spacing: 6
            CustomerText { width: parent.width; size: 15; weight: 600; text: modelData.heading }
            Kit.SelectableText { width: parent.width; wrapMode: TextEdit.Wrap; text: modelData.body }
        }
    }

    CustomerPictureView {
        objectName: "customer.feedback.screenshot"
        visible: page.board.screenshotState === "image"
        image: page.board.screenshot
        width: implicitWidth > 0 ? Math.min(page.width, implicitWidth * Math.min(1, 320 / implicitHeight)) : 0
        height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
    }
    CustomerText {
        objectName: "customer.feedback.screenshot.unreadable"
        visible: page.board.screenshotState === "unreadable"
        color: CustomerPalette.dim
        text: "이미지를 표시할 수 없습니다."
    }

    CustomerText { size: 18; weight: 700; text: "댓글" }

    Repeater {
        model: page.board.comments
        delegate: Column {
            required property var modelData
            required property int index
            objectName: "customer.feedback.comment." + index
            width: page.width
            spacing: 4
            CustomerText { size: 13; color: CustomerPalette.dim; text: modelData.byline }
            Kit.SelectableText { width: parent.width; wrapMode: TextEdit.Wrap; text: modelData.body }
        }
    }

    CustomerButton {
        objectName: "customer.feedback.moreComments"
        visible: page.board.hasMore
        height: 36
        quiet: true
        label: "댓글 더 보기"
        active: !page.board.busy
        onPressed: page.board.moreComments()
    }

    Kit.TextField {
        objectName: "customer.feedback.comment"
        width: page.width
        controller: page.board.commentText
        maxLength: 5000
        minLines: 2
        maxLines: 6
        hintText: "의견을 남겨 주세요"
    }

    CustomerButton {
        objectName: "customer.feedback.comment.submit"
        anchors.right: parent.right
        height: 40
        primary: true
        label: "댓글 등록"
        active: !page.board.busy
        onPressed: page.board.sendComment()
    }
}
