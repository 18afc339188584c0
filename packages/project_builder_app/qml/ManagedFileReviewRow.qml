import QtQuick
import varnel.vexa_kit as Kit
import varnel.project_builder_app

// One file of the review list: the status letter, the file name (the full path as its tooltip) and
// the line counts while it waits, else its phase. One focusable control: a click, Enter or Space
// selects it.
Rectangle {
    id: row

    required property ManagedFileReviewPage page
    required property string proposalId
    required property var look
    readonly property var info: row.page.revision >= 0 ? row.page.row(row.proposalId) : ({})

    objectName: row.info.key ?? ""
    height: Math.max(40, line.implicitHeight + 16)
    radius: 6
    color: row.info.selected ? row.look.selectedFill : row.look.unselectedFill
    border.width: row.info.focused ? 1 : 0
    border.color: row.look.focusBorder
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: row.info.accessibleName ?? ""
    Accessible.selectable: true
    Accessible.selected: row.info.selected ?? false
    Accessible.onPressAction: row.page.select(row.proposalId)

    onActiveFocusChanged: row.activeFocus ? row.page.focusRow(row.proposalId) : row.page.blurRow(row.proposalId)
    Keys.onReturnPressed: row.page.select(row.proposalId)
    Keys.onEnterPressed: row.page.select(row.proposalId)
    Keys.onSpacePressed: row.page.select(row.proposalId)

    TapHandler {
        onTapped: {
            row.forceActiveFocus()
            row.page.select(row.proposalId)
        }
    }

    Row {
        id: line
        x: 10
        width: row.width - 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Text {
            objectName: "managed.review.status"
            width: 14
            anchors.verticalCenter: parent.verticalCenter
            text: row.info.status ?? ""
            textFormat: Text.PlainText
            font: row.look.statusStyle.font
            color: row.info.statusIsNew ? row.look.success : row.look.warning
        }

        Kit.Tooltip {
            width: line.width - 14 - trailing.width - 2 * line.spacing
            anchors.verticalCenter: parent.verticalCenter
            message: row.info.path ?? ""
            position: "top"

            Text {
                objectName: "managed.review.name"
                width: parent.width
                text: row.info.name ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                font: row.look.pathStyle.font
                color: row.look.pathStyle.color
                lineHeightMode: Text.ProportionalHeight
                lineHeight: row.look.pathStyle.lineHeight !== undefined ? row.look.pathStyle.lineHeight : 1
            }
        }

        Text {
            id: trailing
            objectName: "managed.review.trailing"
            anchors.verticalCenter: parent.verticalCenter
            text: row.info.trailing ?? ""
            textFormat: Text.PlainText
            font: row.look.mutedStyle.font
            color: row.look.mutedStyle.color
        }
    }
}
