import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.project_builder_app

// The file review page of one agent session over its ManagedFileReviewPage: the header with the way
// back, the title line, the approval badge and the bulk decisions (one row from 700 wide, stacked
// below), then the file list (a column 280 wide from 640, else a band 160 high) beside or above the
// selected file's detail and diff.
Rectangle {
    id: root

    required property ManagedFileReviewPage page
    readonly property real padding: 24
    readonly property bool wideHeader: header.width >= 700
    readonly property bool wideBody: body.width >= 640

    objectName: "managed.review"
    color: reviewLook.value.background

    Component.onCompleted: root.page.attachView(root)
    Component.onDestruction: root.page.detachView()

    ManagedFileReviewStyle {
        id: reviewLook
    }

    // A standard button enabled by the page's state rather than by having a handler: the button
    // decides on completion from its own handler, so the rule is bound once it is loaded.
    component ReviewAction: Loader {
        id: action
        property string key
        property string label
        property bool primary: false
        property bool quiet: false
        property bool live: false
        signal activated()

        onLoaded: action.item.pressable = Qt.binding(() => action.live)
        sourceComponent: Component {
            VarnelButton {
                objectName: action.key
                label: action.label
                primary: action.primary
                quiet: action.quiet
                height: 32
                onPressed: action.activated()
            }
        }
    }

    component ReviewText: Text {
        property var textLook: reviewLook.value.textStyle
        textFormat: Text.PlainText
        font: textLook.font
        color: textLook.color
        lineHeightMode: Text.ProportionalHeight
        // The look arrives after the first evaluation; until then the text keeps its own height.
        lineHeight: textLook && textLook.lineHeight !== undefined ? textLook.lineHeight : 1
    }

    Item {
        id: header
        objectName: "managed.review.header"
        x: root.padding
        y: root.padding - 8
        width: root.width - 2 * root.padding
        height: root.wideHeader ? Math.max(titleGroup.height, actions.height) : titleGroup.height + 12 + actions.height

        Row {
            id: titleGroup
            y: root.wideHeader ? (header.height - titleGroup.height) / 2 : 0
            spacing: 10

            Loader {
                id: returnAction
                anchors.verticalCenter: parent.verticalCenter
                active: root.page.canReturn
                visible: active
                sourceComponent: VarnelButton {
                    objectName: "managed.review.return"
                    label: "편집기로 돌아가기"
                    quiet: true
                    height: 32
                    onPressed: root.page.returnToEditor()
                }
            }

            ReviewText {
                id: titleText
                objectName: "managed.review.title"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, header.width - (returnAction.active ? returnAction.width + titleGroup.spacing : 0)
                                - (badge.visible ? badge.width + titleGroup.spacing : 0)
                                - (root.wideHeader ? actions.width + 16 : 0))
                elide: Text.ElideRight
                textLook: reviewLook.value.titleStyle
                text: root.page.headerText
            }

            Kit.Badge {
                id: badge
                objectName: "managed.review.badge"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.page.needsApproval
                label: "● 승인 필요"
                tone: Kit.BadgeStyle.Warning
                form: Kit.BadgeStyle.Label
                size: Kit.BadgeStyle.Md
            }
        }

        Row {
            id: actions
            x: root.wideHeader ? header.width - actions.width : 0
            y: root.wideHeader ? (header.height - actions.height) / 2 : titleGroup.height + 12
            spacing: 8

            ReviewAction {
                key: "managed.review.reject-all"
                label: "거절"
                quiet: true
                live: root.page.needsApproval
                onActivated: root.page.decideAll(false)
            }
            ReviewAction {
                key: "managed.review.approve-all"
                label: "모두 허용"
                primary: true
                live: root.page.needsApproval
                onActivated: root.page.decideAll(true)
            }
        }
    }

    Item {
        id: body
        objectName: "managed.review.body"
        x: root.padding
        y: header.y + header.height + 16
        width: root.width - 2 * root.padding
        height: root.height - y - root.padding

        Rectangle {
            id: list
            objectName: "managed.review.list"
            width: root.wideBody ? 280 : body.width
            height: root.wideBody ? body.height : 160
            radius: 8
            color: reviewLook.value.listBackground

            ReviewText {
                id: heading
                objectName: "managed.review.heading"
                x: 12
                y: 10
                width: list.width - 24
                textLook: reviewLook.value.mutedStyle
                text: root.page.listHeading
            }

            Flickable {
                id: rows
                x: 6
                y: heading.y + heading.height + 8
                width: list.width - 12
                height: list.height - y - 6
                clip: true
                contentHeight: rowColumn.height
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: rowColumn
                    width: rows.width
                    spacing: 2

                    Repeater {
                        model: root.page.ids
                        delegate: ManagedFileReviewRow {
                            required property string modelData
                            width: rowColumn.width
                            page: root.page
                            proposalId: modelData
                            look: reviewLook.value
                        }
                    }
                }
            }
        }

        Item {
            id: detail
            objectName: "managed.review.detail"
            x: root.wideBody ? list.width + 16 : 0
            y: root.wideBody ? 0 : list.height + 12
            width: body.width - x
            height: body.height - y

            ReviewText {
                objectName: "managed.review.empty"
                anchors.centerIn: parent
                visible: root.page.ids.length === 0
                textLook: reviewLook.value.mutedStyle
                text: root.page.emptyText
            }

            Column {
                id: detailColumn
                width: detail.width
                visible: root.page.ids.length > 0
                spacing: 8

                Item {
                    width: detailColumn.width
                    height: Math.max(pathText.height, approveFile.height)

                    ReviewText {
                        id: pathText
                        objectName: "managed.review.path"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - approveFile.width - 12
                        elide: Text.ElideMiddle
                        textLook: reviewLook.value.pathStyle
                        text: root.page.detailPath
                    }
                    ReviewAction {
                        id: approveFile
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        key: "managed.review.approve-file"
                        label: "이 파일만 허용"
                        live: root.page.canApproveSelected
                        onActivated: root.page.approveSelected()
                    }
                }

                ReviewText {
                    objectName: "managed.review.error"
                    width: detailColumn.width
                    visible: root.page.detailNoteIsError
                    wrapMode: Text.Wrap
                    color: reviewLook.value.error
                    text: root.page.detailNoteIsError ? root.page.detailNote : ""
                }
                ReviewText {
                    objectName: "managed.review.phase"
                    width: detailColumn.width
                    visible: !root.page.detailNoteIsError && root.page.detailNote.length > 0
                    textLook: reviewLook.value.mutedStyle
                    text: root.page.detailNoteIsError ? "" : root.page.detailNote
                }
            }

            VarnelDiffView {
                objectName: "managed.review.diff"
                y: detailColumn.height + 12
                width: detail.width
                height: detail.height - y
                visible: root.page.ids.length > 0
                document: root.page.document
                fontSize: 13
            }
        }
    }
}
