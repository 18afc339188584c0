import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.language_app

// The problems tab's content, rebuilt from the controller's state: the toolbar (inside the status
// line when one is given), the quick-fix area of the selected problem, and the visible rows or the
// empty state that stands in for them. Every control sends through the controller; one whose
// callback is absent is disabled or left out.
Item {
    id: root

    required property VarnelProblemsPanelController controller
    // A view with a `trailing` property that takes the toolbar (a VarnelServerStatusLine); none:
    // the toolbar alone.
    property Component statusLine: null
    readonly property real horizontalInset: 16
    readonly property real verticalInset: 10
    readonly property real gap: 4
    readonly property real toolbarSpacing: 8

    Flickable {
        id: scroller
        objectName: "varnel.ui.problems.scroll"
        anchors.fill: parent
        clip: true
        // Scrolls even when everything fits.
        boundsBehavior: Flickable.DragAndOvershootBounds
        contentWidth: scroller.width
        contentHeight: Math.max(scroller.height, content.implicitHeight + 2 * root.verticalInset)

        Column {
            id: content
            x: root.horizontalInset
            y: root.verticalInset
            width: Math.max(0, scroller.width - 2 * root.horizontalInset)
            spacing: root.gap

            Loader {
                id: header
                objectName: "varnel.ui.problems.header"
                width: parent.width
                sourceComponent: root.statusLine !== null ? root.statusLine : toolbar
                onLoaded: {
                    if (root.statusLine !== null)
                        header.item.trailing = toolbar
                }
            }

            Loader {
                id: fixArea
                width: parent.width
                active: root.controller.hasQuickFixArea
                visible: fixArea.active
                sourceComponent: quickFixArea
            }

            Loader {
                id: body
                width: parent.width
                height: Math.max(body.item ? body.item.implicitHeight : 0,
                                 scroller.height - 2 * root.verticalInset - header.height - root.gap
                                 - (fixArea.active ? fixArea.height + root.gap : 0))
                sourceComponent: root.controller.emptyKind === "" ? rows
                               : root.controller.emptyKind === "empty_state" ? noProblems : filteredOut
            }
        }
    }

    Component {
        id: toolbar

        Flow {
            objectName: "varnel.problems.toolbar"
            spacing: root.toolbarSpacing

            Kit.WrappedText {
                objectName: "varnel.problems.total_count"
                visible: root.controller.hasTotal
                height: visible ? implicitHeight : 0
                steps: ["labelMedium", "onSurfaceVariant"]
                text: root.controller.totalText
            }

            Repeater {
                model: root.controller.badges

                Loader {
                    id: badgeSeat
                    required property var modelData
                    sourceComponent: root.controller.canDispatch ? pressableBadge : fixedBadge

                    Component {
                        id: pressableBadge
                        VarnelProblemBadge {
                            objectName: badgeSeat.modelData.key
                            label: badgeSeat.modelData.label
                            tone: badgeSeat.modelData.tone
                            selected: badgeSeat.modelData.selected
                            onPressed: root.controller.toggleSeverity(badgeSeat.modelData.severity)
                        }
                    }
                    Component {
                        id: fixedBadge
                        VarnelProblemBadge {
                            objectName: badgeSeat.modelData.key
                            label: badgeSeat.modelData.label
                            tone: badgeSeat.modelData.tone
                            selected: badgeSeat.modelData.selected
                        }
                    }
                }
            }

            Loader {
                active: root.controller.showsReset
                visible: active
                sourceComponent: Kit.Button {
                    objectName: "varnel.problems.reset_filters"
                    text: "전체 보기"
                    variant: Kit.ButtonStyle.Ghost
                    size: Kit.ButtonStyle.Xs
                    interactive: root.controller.canDispatch
                    onPressed: root.controller.resetFilters()
                }
            }
        }
    }

    Component {
        id: quickFixArea

        Column {
            objectName: "varnel.problems.quick_fix_area"
            spacing: root.gap

            Row {
                spacing: root.toolbarSpacing

                Kit.WrappedText {
                    anchors.verticalCenter: parent.verticalCenter
                    steps: ["labelMedium", "semiBold", "onSurface"]
                    text: "빠른 수정"
                }
                Kit.Button {
                    objectName: "varnel.problems.quick_fix_request"
                    text: root.controller.requestLabel
                    variant: Kit.ButtonStyle.Ghost
                    size: Kit.ButtonStyle.Xs
                    interactive: root.controller.requestEnabled
                    onPressed: root.controller.requestQuickFix()
                }
            }

            Kit.WrappedText {
                objectName: root.controller.quickFixStatusKey
                // Qt Quick has no live regions: the flag is kept here for whoever reads the item.
                readonly property bool liveRegion: true
                width: parent.width
                steps: ["labelSmall", "onSurfaceVariant"]
                text: root.controller.quickFixStatusText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: root.controller.quickFixStatusText
            }

            Repeater {
                model: root.controller.fixes

                Kit.Button {
                    id: fixButton
                    required property var modelData
                    required property int index
                    objectName: fixButton.modelData.key
                    width: parent.width
                    variant: Kit.ButtonStyle.Outline
                    size: Kit.ButtonStyle.Xs
                    alignment: Qt.AlignLeft
                    interactive: fixButton.modelData.enabled
                    onPressed: root.controller.applyFix(fixButton.index)
                    child: Component {
                        Column {
                            Kit.WrappedText {
                                objectName: "varnel.ui.problems.fix.title"
                                text: fixButton.modelData.title
                                textFormat: Text.PlainText
                            }
                            Kit.WrappedText {
                                objectName: "varnel.ui.problems.fix.note"
                                visible: fixButton.modelData.note.length > 0
                                steps: ["labelSmall", "onSurfaceVariant"]
                                text: fixButton.modelData.note
                                textFormat: Text.PlainText
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: rows

        VarnelVirtualList {
            objectName: "varnel.problems.list"
            itemCount: root.controller.visibleCount
            itemBuilder: Component {
                // The row decides its actions from its handlers when it is complete; the loader
                // then ties them to the callbacks the panel has.
                Loader {
                    id: seat
                    required property int index
                    sourceComponent: VarnelProblemRow {
                        objectName: "varnel.problems.row." + seat.index
                        openKey: "varnel.problems.row_open." + seat.index
                        quickFixKey: "varnel.problems.row_quick_fix." + seat.index
                        entry: root.controller.revision, root.controller.entryAt(seat.index)
                        selected: root.controller.revision, root.controller.isSelectedAt(seat.index)
                        onOpen: root.controller.openAt(seat.index)
                        onQuickFix: root.controller.requestQuickFixAt(seat.index)
                    }
                    onLoaded: {
                        seat.item.opens = Qt.binding(() => root.controller.canOpen)
                        seat.item.fixes = Qt.binding(() => root.controller.canDispatch)
                    }
                }
            }
        }
    }

    Component {
        id: noProblems

        VarnelProblemsEmptyState {
            objectName: "varnel.problems.empty_state"
        }
    }

    Component {
        id: filteredOut

        Kit.EmptyState {
            objectName: "varnel.problems." + root.controller.emptyKind
            variant: Kit.EmptyStateStyle.Compact
            tone: Kit.EmptyStateStyle.Neutral
            title: root.controller.emptyTitle
            description: "전체 보기로 모든 유형의 문제를 확인할 수 있습니다"
            action: Component {
                Kit.Button {
                    objectName: "varnel.problems.empty_reset"
                    text: "전체 보기"
                    variant: Kit.ButtonStyle.Secondary
                    size: Kit.ButtonStyle.Sm
                    interactive: root.controller.canDispatch
                    onPressed: root.controller.resetFilters()
                }
            }
        }
    }
}
