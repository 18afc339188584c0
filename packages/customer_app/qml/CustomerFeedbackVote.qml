import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The vote control of one issue: the thumb over the count, in the accent blue once voted.
Column {
    id: vote

    required property var board
    required property var issue

    spacing: 2

    Kit.Tooltip {
        anchors.horizontalCenter: parent.horizontalCenter
        message: vote.issue.voted ? "추천 취소" : "추천"

        CustomerButton {
            objectName: "customer.feedback.vote." + vote.issue.id
            width: 40
            height: 32
            quiet: true
            active: !vote.board.busy
            leading: Component {
                Kit.Icon {
                    name: "lucide:thumbs-up"
                    size: 18
                    color: vote.issue.voted ? vote.board.accent : undefined
                }
            }
            onPressed: vote.board.vote(vote.issue.id, vote.issue.voted)
        }
    }

    CustomerText {
        objectName: "customer.feedback.votes." + vote.issue.id
        anchors.horizontalCenter: parent.horizontalCenter
        size: 13
        weight: 600
        color: vote.issue.voted ? vote.board.accent : CustomerPalette.label
        text: vote.issue.votes
    }
}
