import QtQuick
import varnel.customer_app

// An issue's metadata: its kind, its status in the accent blue, then the author and date in grey.
Row {
    id: meta

    required property var board
    required property var issue

    spacing: 8

    CustomerText { size: 13; color: CustomerPalette.label; text: meta.issue.kindLabel }
    CustomerText {
        visible: meta.issue.statusLabel.length > 0
        size: 13
        weight: 600
        color: meta.board.accent
        text: meta.issue.statusLabel
    }
    CustomerText { size: 13; color: CustomerPalette.dim; text: meta.issue.byline }
}
