import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.editor
import varnel.editor_app

// What one editor group looks like: its tab strip, the header when given, the banners of the active
// tab and the body that shows it (or the empty state without tabs). It shows what the controller
// holds and reports every action to it; the workbench rebuilds the controller's fields.
Item {
    id: root

    required property VarnelEditorStackPageController controller
    readonly property var look: stackLook.value

    EditorStackStyle {
        id: stackLook
    }

    Column {
        id: rows
        width: root.width

        EditorTabStrip {
            width: rows.width
            height: implicitHeight
            controller: root.controller
            look: root.look
        }

        Loader {
            objectName: "varnel.editor.header"
            width: rows.width
            active: root.controller.header !== null
            visible: active
            sourceComponent: root.controller.header
        }

        Loader {
            objectName: "varnel.editor.agent_activity_slot"
            width: rows.width
            active: root.controller.showsAgentActivity
            visible: active
            sourceComponent: VarnelAgentFileActivity {
                objectName: "varnel.editor.agent_activity"
                width: rows.width
                entries: root.controller.agentActivity
            }
        }

        Loader {
            width: rows.width
            active: root.controller.taskMarks.length > 0
            visible: active
            sourceComponent: root.controller.canDismissTaskMarks ? dismissibleTaskBanner : taskBanner
        }

        Loader {
            width: rows.width
            active: root.controller.showsExternalBanner
            visible: active
            sourceComponent: VarnelAlert {
                objectName: "varnel.editor.external_change_banner"
                width: rows.width
                tone: VarnelAlertStyle.Warning
                title: root.controller.externalTitle
                message: root.controller.externalMessage
                action: externalActions
            }
        }

        Loader {
            width: rows.width
            active: root.controller.showsSaveBanner
            visible: active
            sourceComponent: Kit.Tooltip {
                objectName: "varnel.editor.save_failure_tooltip"
                width: rows.width
                message: root.controller.saveFailure
                position: "top"

                VarnelAlert {
                    objectName: "varnel.editor.save_failure_banner"
                    width: rows.width
                    tone: VarnelAlertStyle.Danger
                    title: root.controller.saveTitle
                    message: root.controller.saveMessage
                    action: root.controller.canRetrySave ? retryButton : retryButtonDisabled
                }
            }
        }
    }

    Item {
        id: bodySlot
        objectName: "varnel.editor.body_slot"
        y: rows.height
        width: root.width
        height: Math.max(0, root.height - rows.height)

        // With a path resolver the group's files are edited in one web-editor surface, kept mounted
        // under the other bodies while another tab is shown.
        Loader {
            id: monacoBody
            objectName: "varnel.editor.monaco_body"
            anchors.fill: parent
            active: root.controller.usesMonaco
            visible: root.controller.bodyKind === "ready"
            sourceComponent: VarnelEditorMonacoBody {
                page: root.controller
            }
        }

        Loader {
            id: body
            anchors.fill: parent
            sourceComponent: {
                const kind = root.controller.bodyKind
                // Read so that another tab of the same kind builds a fresh body.
                void root.controller.bodyKey
                if (kind === "empty")
                    return emptyState
                if (kind === "loading")
                    return loading
                if (kind === "ready" && root.controller.usesMonaco)
                    return null
                if (kind === "ready")
                    return editorBody
                if (kind === "unreadable")
                    return unreadable
                if (kind === "image")
                    return imagePreview
                return root.controller.toolView
            }
        }

        DropArea {
            id: bodyDrop
            objectName: "varnel.editor.body_drop_target." + root.controller.groupId
            anchors.fill: parent
            enabled: root.controller.hasDnd
            keys: ["varnel.editor.tab"]
            property string zone: ""
            property string sourceGroup: ""

            function track(drag) {
                const zone = root.controller.dropZoneOf(drag.x, drag.y, bodyDrop.width, bodyDrop.height)
                if (zone !== bodyDrop.zone)
                    bodyDrop.zone = zone
            }

            onEntered: drag => {
                if (root.controller.bodyRefuses(drag.source.groupId)) {
                    drag.accepted = false
                    return
                }
                bodyDrop.sourceGroup = drag.source.groupId
                bodyDrop.track(drag)
            }
            onPositionChanged: drag => bodyDrop.track(drag)
            onExited: bodyDrop.zone = ""
            onDropped: drop => {
                const zone = bodyDrop.zone !== "" ? bodyDrop.zone : "center"
                bodyDrop.zone = ""
                root.controller.dropOnBody(drop.source.keyPart, drop.source.groupId, drop.source.label, zone)
                drop.accept()
            }

            Rectangle {
                readonly property rect area: root.controller.previewRectOf(bodyDrop.zone, bodyDrop.width, bodyDrop.height)
                objectName: "varnel.editor.drop_preview." + bodyDrop.zone
                visible: bodyDrop.containsDrag && bodyDrop.zone !== ""
                         && !root.controller.isNoOpDrop(bodyDrop.sourceGroup, bodyDrop.zone)
                x: area.x
                y: area.y
                width: area.width
                height: area.height
                color: root.look.dropPreviewFill
                border.width: root.look.dropPreviewOutlineWidth
                border.color: root.look.dropPreviewOutline
            }
        }
    }

    Component {
        id: taskBanner

        VarnelTaskFileBanner {
            width: rows.width
            marks: root.controller.taskMarks
            onShowTask: mark => root.controller.showTask(mark)
        }
    }

    Component {
        id: dismissibleTaskBanner

        VarnelTaskFileBanner {
            width: rows.width
            marks: root.controller.taskMarks
            onShowTask: mark => root.controller.showTask(mark)
            onDismiss: root.controller.dismissTaskMarks()
        }
    }

    Component {
        id: emptyState

        Item {
            Kit.EmptyState {
                objectName: "varnel.editor.empty_state"
                anchors.centerIn: parent
                width: Math.min(parent.width, implicitWidth)
                variant: Kit.EmptyStateStyle.Normal
                tone: Kit.EmptyStateStyle.Neutral
                title: "열린 파일 없음"
                description: "왼쪽 탐색기에서 파일을 고르면 여기에 열려요"
                showIcon: true
                icon: Component {
                    Kit.Icon {
                        name: "lucide:search"
                    }
                }
                action: root.controller.canOpenFile ? openFileButton : openFileButtonDisabled
            }
        }
    }

    Component {
        id: openFileButton

        VarnelButton {
            objectName: "varnel.editor.empty_state_open_file_button"
            height: root.look.bannerButtonHeight
            label: "파일 열기…"
            onPressed: root.controller.openFile()
        }
    }

    Component {
        id: openFileButtonDisabled

        VarnelButton {
            objectName: "varnel.editor.empty_state_open_file_button"
            height: root.look.bannerButtonHeight
            label: "파일 열기…"
        }
    }

    Component {
        id: loading

        Item {
            Kit.Loading {
                objectName: "varnel.editor.loading"
                anchors.centerIn: parent
                tone: Kit.LoadingStyle.Primary
            }
        }
    }

    Component {
        id: editorBody

        VarnelEditorView {
            id: editorView
            objectName: "varnel.editor.body"
            Component.onCompleted: root.controller.attachEditor(editorView)

            Connections {
                target: stackLook
                function onValueChanged() {
                    root.controller.applyTheme(editorView)
                }
            }

            // A rebuild of the same tab brings new marks, modes or focus to the same view.
            Connections {
                target: root.controller
                function onFieldsChanged() {
                    if (root.controller.bodyKind === "ready")
                        root.controller.attachEditor(editorView)
                }
            }
        }
    }

    Component {
        id: unreadable

        Item {
            Kit.Alert {
                objectName: "varnel.editor.read_failure_alert"
                width: parent.width
                variant: Kit.AlertStyle.Destructive
                title: "파일을 읽을 수 없습니다"
                description: root.controller.unreadableMessage
            }
        }
    }

    Component {
        id: imagePreview

        VarnelImagePreview {
            path: root.controller.imagePath
        }
    }

    Component {
        id: externalActions

        Row {
            spacing: root.look.bannerSpacing

            Loader {
                active: root.controller.offersReload
                visible: active
                sourceComponent: root.controller.canReload ? reloadButton : reloadButtonDisabled
            }

            Loader {
                sourceComponent: root.controller.canKeepMyEdits ? keepButton : keepButtonDisabled
            }
        }
    }

    Component {
        id: reloadButton

        VarnelButton {
            objectName: "varnel.editor.reload_from_disk_button"
            height: root.look.bannerButtonHeight
            label: "디스크에서 다시 읽기"
            onPressed: root.controller.reloadFromDisk()
        }
    }

    Component {
        id: reloadButtonDisabled

        VarnelButton {
            objectName: "varnel.editor.reload_from_disk_button"
            height: root.look.bannerButtonHeight
            label: "디스크에서 다시 읽기"
        }
    }

    Component {
        id: keepButton

        VarnelButton {
            objectName: "varnel.editor.keep_my_edits_button"
            height: root.look.bannerButtonHeight
            quiet: true
            label: "내 편집 유지"
            onPressed: root.controller.keepMyEdits()
        }
    }

    Component {
        id: keepButtonDisabled

        VarnelButton {
            objectName: "varnel.editor.keep_my_edits_button"
            height: root.look.bannerButtonHeight
            quiet: true
            label: "내 편집 유지"
        }
    }

    Component {
        id: retryButton

        VarnelButton {
            objectName: "varnel.editor.save_retry_button"
            height: root.look.bannerButtonHeight
            label: "다시 시도"
            onPressed: root.controller.retrySave()
        }
    }

    Component {
        id: retryButtonDisabled

        VarnelButton {
            objectName: "varnel.editor.save_retry_button"
            height: root.look.bannerButtonHeight
            label: "다시 시도"
        }
    }
}
