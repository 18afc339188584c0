import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.agent_team_app

// The resource manager: the process view (what the program and each workspace cost, every two
// seconds) and the clean-up view (folder sizes, which agent worktrees may go, and their removal).
// It shows what the model holds and hands every press to it.
Kit.Dialog {
    id: dialog
    objectName: "resources.window"

    required property ResourceManagerModel model
    readonly property size windowSize: dialog.model.windowSize(Kit.MediaData.size)

    open: true
    busy: dialog.model.busy
    title: dialog.model.title
    actions: [
        Kit.Button {
            objectName: "resources.refresh"
            visible: !dialog.model.cleanupMode
            text: "새로고침"
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Sm
            onPressed: dialog.model.refresh()
        },
        Kit.Button {
            objectName: "resources.delete"
            visible: dialog.model.cleanupMode
            text: dialog.model.deleteLabel
            variant: Kit.ButtonStyle.Primary
            size: Kit.ButtonStyle.Sm
            interactive: dialog.model.deleteEnabled
            onPressed: dialog.model.deleteSelected()
        },
        Kit.Button {
            objectName: "resources.close"
            text: "닫기"
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Sm
            interactive: dialog.model.closeEnabled
            onPressed: dialog.model.close()
        }
    ]

    ColumnLayout {
        objectName: "resources.body"
        Layout.fillWidth: true
        Layout.preferredWidth: dialog.windowSize.width
        Layout.preferredHeight: dialog.windowSize.height
        spacing: 10

        Binding {
            target: dialog.model
            property: "wideScreen"
            value: Kit.MediaData.size.width > 850
        }

        Connections {
            target: dialog.model
            function onCloseRequested() { Kit.DialogOverlayHandler.routeOf(dialog)?.close(true) }
        }

        AgentTeamToneStyle {
            id: toneStyle
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            Kit.Button {
                objectName: "resources.processes"
                text: "프로세스"
                variant: dialog.model.cleanupMode ? Kit.ButtonStyle.Ghost : Kit.ButtonStyle.Primary
                size: Kit.ButtonStyle.Sm
                interactive: !dialog.model.removing
                onPressed: dialog.model.showProcesses()
            }
            Kit.Button {
                objectName: "resources.cleanup"
                text: "워크스페이스 정리"
                variant: dialog.model.cleanupMode ? Kit.ButtonStyle.Primary : Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Sm
                interactive: !dialog.model.removing
                onPressed: dialog.model.showCleanup()
            }
            Item { Layout.fillWidth: true }
            Kit.Button {
                objectName: "resources.scan"
                visible: dialog.model.cleanupMode
                text: dialog.model.scanLabel
                variant: Kit.ButtonStyle.Secondary
                size: Kit.ButtonStyle.Sm
                interactive: dialog.model.scanEnabled
                onPressed: dialog.model.scanDisks()
            }
        }

        ResourceOverview {
            Layout.fillWidth: true
            cards: dialog.model.cards
        }

        Kit.WrappedText {
            objectName: "resources.note"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: dialog.model.note
            steps: ["labelSmall", "onSurfaceVariant"]
        }
        Kit.WrappedText {
            objectName: "resources.sample_error"
            Layout.fillWidth: true
            visible: text.length > 0
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: dialog.model.sampleError
            steps: ["labelSmall"]
            color: toneStyle.value.warning
        }
        Kit.WrappedText {
            objectName: "resources.stop_error"
            Layout.fillWidth: true
            visible: text.length > 0
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: dialog.model.stopError
            steps: ["labelSmall"]
            color: toneStyle.value.error
        }

        Kit.TextField {
            objectName: "resources.search"
            Layout.fillWidth: true
            hintText: "이름, 프로젝트, 브랜치, 경로 검색"
            value: dialog.model.query
            onChanged: (text) => dialog.model.setQuery(text)
        }

        RowLayout {
            objectName: "resources.process_tools"
            visible: !dialog.model.cleanupMode
            Layout.fillWidth: true
            spacing: 6

            Kit.Button {
                objectName: "resources.sort.cpu"
                text: "CPU 높은 순"
                variant: dialog.model.sortKey === "cpu" ? Kit.ButtonStyle.Secondary : Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Xs
                onPressed: dialog.model.setSortKey("cpu")
            }
            Kit.Button {
                objectName: "resources.sort.memory"
                text: "메모리 높은 순"
                variant: dialog.model.sortKey === "memory" ? Kit.ButtonStyle.Secondary : Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Xs
                onPressed: dialog.model.setSortKey("memory")
            }
            Item { Layout.fillWidth: true }
            Kit.WrappedText {
                objectName: "resources.sampled"
                visible: text.length > 0
                text: dialog.model.sampledText
                steps: ["labelSmall", "onSurfaceVariant"]
            }
        }

        RowLayout {
            objectName: "resources.cleanup_tools"
            visible: dialog.model.cleanupMode
            Layout.fillWidth: true
            spacing: 6

            Kit.Button {
                objectName: "resources.select_all"
                text: "표시된 정리 가능 항목 선택/해제"
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Xs
                interactive: !dialog.model.removing
                onPressed: dialog.model.selectVisible()
            }
            Kit.Button {
                objectName: "resources.eligible_only"
                text: "정리 가능만"
                variant: dialog.model.eligibleOnly ? Kit.ButtonStyle.Secondary : Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Xs
                onPressed: dialog.model.toggleEligibleOnly()
            }
            Kit.Button {
                objectName: "resources.sort.size"
                text: "크기순"
                variant: dialog.model.sortBySize ? Kit.ButtonStyle.Secondary : Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Xs
                onPressed: dialog.model.toggleSortBySize()
            }
            Item { Layout.fillWidth: true }
            Kit.WrappedText {
                objectName: "resources.selected"
                text: dialog.model.selectedText
                steps: ["labelSmall", "onSurfaceVariant"]
            }
        }

        Kit.VexaFlickable {
            id: list
            objectName: "resources.list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: rows.implicitHeight

            Column {
                id: rows
                width: list.width
                spacing: 4

                ResourceApplicationRow {
                    width: rows.width
                    visible: dialog.model.showApplicationRow
                    model: dialog.model
                    tone: toneStyle.value
                }
                Kit.WrappedText {
                    objectName: "resources.empty"
                    width: rows.width
                    visible: dialog.model.groups.length === 0
                    horizontalAlignment: Text.AlignHCenter
                    topPadding: 24
                    text: "표시할 워크스페이스가 없습니다."
                    steps: ["bodySmall", "onSurfaceVariant"]
                }
                Repeater {
                    model: dialog.model.groups

                    Column {
                        id: group
                        required property var modelData
                        width: rows.width
                        spacing: 2

                        Kit.Tooltip {
                            message: group.modelData.groupPath
                            position: "top"

                            RowLayout {
                                objectName: "resources.group." + group.modelData.groupPath
                                width: group.width
                                spacing: 6
                                Kit.Icon { name: "lucide:folder"; size: 14 }
                                Kit.WrappedText {
                                    Layout.fillWidth: true
                                    elide: Text.ElideRight
                                    textFormat: Text.PlainText
                                    text: group.modelData.name
                                    steps: ["labelMedium", "semiBold", "onSurface"]
                                }
                                Kit.WrappedText {
                                    visible: !dialog.model.cleanupMode
                                    text: group.modelData.usage
                                    steps: ["labelSmall", "onSurfaceVariant"]
                                }
                            }
                        }
                        Repeater {
                            model: group.modelData.rows

                            ResourceManagerRow {
                                required property var modelData
                                width: group.width
                                row: modelData
                                model: dialog.model
                                tone: toneStyle.value
                            }
                        }
                    }
                }
            }
        }
    }
}
