import QtQuick
import varnel.vexa_kit as Kit
import varnel.run_app

// The workbench's main area with the live preview: docked beside the editor area or, in a narrow
// window, below it; hidden but still running; away in an editor tab; or alone with the editor area
// waiting offstage. The editor area and the preview are the caller's items, moved from place to
// place and never made again, so a running page and the editors keep their state. A change of
// orientation builds a fresh split at the computed shares.
Item {
    id: root
    objectName: "varnel.preview.workspace"

    // 0 hidden, 1 dock, 2 tab.
    property int placement: 0
    property Item workbench: null
    property Item preview: null
    property real reservedWidth: 320 + 48
    property bool previewOnly: false

    readonly property var layout: paneLayout.value
    // The slots of the split in place now; a new split reports its own.
    property Item editorSlot: null
    property Item previewSlot: null

    PreviewWorkspacePaneLayout {
        id: paneLayout
        placement: root.placement
        width: root.width
        reservedWidth: root.reservedWidth
        previewOnly: root.previewOnly
    }

    // Moves `item` into `slot`, filling it.
    function put(item, slot) {
        if (!slot || item.parent === slot)
            return
        item.anchors.fill = undefined
        item.parent = slot
        item.anchors.fill = slot
    }
    // Puts the two items where the layout wants them. The preview leaves the pane for a tab, unless
    // its new place already took it.
    function place() {
        if (root.workbench)
            root.put(root.workbench, root.layout.previewOnly ? offstage : root.editorSlot)
        if (!root.preview)
            return
        if (root.layout.previewOnly) {
            root.put(root.preview, alone)
        } else if (root.layout.previewInSplit) {
            root.put(root.preview, root.previewSlot)
        } else if (root.layout.previewOffstage) {
            root.put(root.preview, hiddenPreview)
        } else {
            if (root.ours(root.preview.anchors.fill))
                root.preview.anchors.fill = undefined
            if (root.ours(root.preview.parent))
                root.preview.parent = null
        }
    }
    function ours(slot) {
        return slot !== null && slot !== undefined && (slot === alone || slot === hiddenPreview || slot === root.previewSlot)
    }
    onLayoutChanged: root.place()
    onWorkbenchChanged: root.place()
    onPreviewChanged: root.place()

    // The split, made again for every orientation and for the preview joining or leaving it.
    Repeater {
        model: root.layout.previewOnly ? [] : [(root.layout.sideBySide ? "beside" : "below") + (root.layout.previewInSplit ? "+preview" : "")]
        delegate: Item {
            id: holder
            objectName: "varnel.preview.workspace_split"
            width: root.width
            height: root.height

            Loader {
                anchors.fill: parent
                sourceComponent: root.layout.previewInSplit ? withPreview : editorAlone
            }
            Component {
                id: editorAlone
                Kit.Resizable {
                    direction: root.layout.sideBySide ? Kit.ResizableBox.Horizontal : Kit.ResizableBox.Vertical

                    Kit.ResizablePane {
                        initialFraction: root.layout.editorShare
                        minFraction: paneLayout.editorMinimumShare

                        Item {
                            objectName: "varnel.preview.workspace.editor"
                            anchors.fill: parent
                            Component.onCompleted: {
                                root.editorSlot = this
                                root.place()
                            }
                        }
                    }
                }
            }
            Component {
                id: withPreview
                Kit.Resizable {
                    direction: root.layout.sideBySide ? Kit.ResizableBox.Horizontal : Kit.ResizableBox.Vertical

                    Kit.ResizablePane {
                        initialFraction: root.layout.editorShare
                        minFraction: paneLayout.editorMinimumShare

                        Item {
                            objectName: "varnel.preview.workspace.editor"
                            anchors.fill: parent
                            Component.onCompleted: {
                                root.editorSlot = this
                                root.place()
                            }
                        }
                    }
                    Kit.ResizablePane {
                        initialFraction: root.layout.previewShare
                        minFraction: paneLayout.previewMinimumShare

                        Kit.WrappedText {
                            id: note
                            objectName: "varnel.preview.workspace.note"
                            visible: root.layout.stackedNote
                            x: 12
                            y: 6
                            width: parent.width - 24
                            text: "좁은 창에서는 프리뷰를 아래에 나눠 표시합니다"
                            steps: ["labelSmall", "onSurfaceVariant"]
                        }
                        Item {
                            objectName: "varnel.preview.workspace.preview"
                            y: note.visible ? note.y + note.height + 6 : 0
                            width: parent.width
                            height: parent.height - y
                            Component.onCompleted: {
                                root.previewSlot = this
                                root.place()
                            }
                        }
                    }
                }
            }
        }
    }

    Item {
        id: offstage
        objectName: "varnel.preview.workspace.offstage"
        anchors.fill: parent
        visible: false
        enabled: false
    }
    Item {
        id: hiddenPreview
        objectName: "varnel.preview.workspace.hidden"
        anchors.fill: parent
        visible: false
        enabled: false
    }
    Item {
        id: alone
        objectName: "varnel.preview.workspace.alone"
        anchors.fill: parent
        visible: root.layout.previewOnly
    }
}
