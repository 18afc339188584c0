import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.source_control_app

// The changed files of the workspace over their model: the header with the caller's `actions`, the
// refreshing spinner and the refresh button; the `composer` (the git panel's); the body by status
// (reading, the three empty states or the list of rows with their badges and stage buttons); and
// the `footer`.
Item {
    id: root

    required property SourceControlPanelModel model
    property Component actions: null
    property Component composer: null
    property Component footer: null

    SourceControlPanelStyle {
        id: panelLook
    }

    Item {
        id: header
        objectName: "varnel.source_control.header"
        width: root.width
        height: 36

        Kit.WrappedText {
            objectName: "varnel.source_control.title"
            x: panelLook.value.padding
            anchors.verticalCenter: parent.verticalCenter
            steps: ["labelLarge"]
            text: root.model.title
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: panelLook.value.padding / 2
            anchors.verticalCenter: parent.verticalCenter
            spacing: panelLook.value.spacing / 2

            Loader {
                anchors.verticalCenter: parent.verticalCenter
                active: root.actions !== null
                sourceComponent: root.actions
            }
            Kit.Loading {
                objectName: "varnel.source_control.refreshing"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.model.refreshing
                width: panelLook.value.iconSize
                height: panelLook.value.iconSize
            }
            Kit.Tooltip {
                message: root.model.refreshLabel
                position: "bottom"
                Kit.Button {
                    objectName: "varnel.source_control.refresh_button"
                    width: 28
                    height: 28
                    interactive: root.model.canRefresh
                    variant: Kit.ButtonStyle.Ghost
                    shape: Kit.ButtonStyle.Square
                    size: Kit.ButtonStyle.Sm
                    child: VarnelAsset { source: panelLook.value.refreshPicture; size: panelLook.value.iconSize; excludeFromSemantics: true }
                    Accessible.name: root.model.refreshLabel
                    onPressed: root.model.refresh()
                }
            }
        }
    }

    Loader {
        id: composerSlot
        objectName: "varnel.source_control.composer"
        anchors.top: header.bottom
        width: root.width
        active: root.composer !== null
        visible: active
        height: active && item ? item.implicitHeight : 0
        sourceComponent: root.composer
    }

    Loader {
        id: footerSlot
        objectName: "varnel.source_control.footer"
        anchors.bottom: parent.bottom
        width: root.width
        active: root.footer !== null
        visible: active
        height: active && item ? item.implicitHeight : 0
        sourceComponent: root.footer
    }

    Item {
        id: body
        anchors.top: composerSlot.bottom
        anchors.bottom: footerSlot.top
        width: root.width
        clip: true

        Row {
            objectName: "varnel.source_control.loading"
            visible: root.model.bodyKind === "loading"
            x: panelLook.value.padding
            y: panelLook.value.padding
            spacing: panelLook.value.spacing
            Kit.Loading { width: panelLook.value.iconSize; height: panelLook.value.iconSize }
            Kit.WrappedText { steps: ["labelSmall", "onSurfaceVariant"]; text: root.model.loadingText }
        }

        Kit.EmptyState {
            objectName: root.model.emptyKey
            anchors.centerIn: parent
            width: body.width
            visible: root.model.emptyKey !== ""
            title: root.model.emptyTitle
            description: root.model.emptyDescription
            showIcon: true
            icon: Component { Kit.Icon { name: "lucide:search" } }
            action: Kit.Button {
                objectName: "varnel.source_control.empty_state_action"
                text: root.model.emptyAction
                variant: Kit.ButtonStyle.Outline
                size: Kit.ButtonStyle.Sm
                interactive: root.model.canRefresh
                onPressed: root.model.refresh()
            }
        }

        // The line's room is set on an item of its own: a text given a height from its own implicit
        // height lays itself out again and reports that height once more inside the binding.
        Item {
            id: countLine
            visible: root.model.bodyKind === "list" && root.model.hasComposer
            width: body.width
            height: visible ? countText.implicitHeight + panelLook.value.spacing : 0

            Kit.WrappedText {
                id: countText
                objectName: "varnel.source_control.changed_count"
                x: panelLook.value.padding
                steps: ["labelSmall", "onSurfaceVariant"]
                text: root.model.changedCountText
            }
        }

        VarnelVirtualList {
            objectName: "varnel.source_control.list"
            anchors.top: countLine.bottom
            anchors.bottom: parent.bottom
            width: body.width
            visible: root.model.bodyKind === "list"
            itemCount: visible ? root.model.rowCount : 0
            itemExtent: panelLook.value.rowHeight
            itemBuilder: rowView
        }
    }

    Component {
        id: rowView

        Item {
            id: row
            required property int index
            // Read again whenever the model changes; rowCount is the change's signal here.
            readonly property var entry: root.model.rowCount >= 0 ? root.model.row(row.index) : ({})
            objectName: row.entry.key
            height: panelLook.value.rowHeight

            Rectangle {
                anchors.fill: parent
                visible: row.entry.selected
                color: panelLook.value.selectedBackground
            }

            Kit.Tooltip {
                id: label
                message: row.entry.path
                width: row.width - (stage.visible ? stage.width + panelLook.value.spacing : 0)
                height: row.height

                Item {
                    objectName: row.entry.key + ".content"
                    anchors.fill: parent
                    Accessible.role: row.entry.pressable ? Accessible.Button : Accessible.StaticText
                    Accessible.name: row.entry.path

                    TapHandler {
                        enabled: row.entry.pressable
                        onTapped: root.model.open(row.entry.path)
                    }

                    Row {
                        x: panelLook.value.padding
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: panelLook.value.spacing

                        VarnelAsset {
                            objectName: row.entry.key + ".file_icon"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !row.entry.isDirectory
                            source: panelLook.value.filePicture
                            size: panelLook.value.iconSize
                            excludeFromSemantics: true
                        }
                        VarnelFileIcon {
                            objectName: row.entry.key + ".folder_icon"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.entry.isDirectory
                            name: row.entry.name
                            isDirectory: true
                            size: panelLook.value.iconSize
                        }
                        Kit.WrappedText {
                            anchors.verticalCenter: parent.verticalCenter
                            steps: ["labelMedium"]
                            elide: Text.ElideRight
                            width: Math.min(implicitWidth, label.width * 0.55)
                            text: row.entry.name
                        }
                        Kit.WrappedText {
                            objectName: row.entry.key + ".folder"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.entry.folder !== ""
                            steps: ["labelSmall", "onSurfaceVariant"]
                            elide: Text.ElideRight
                            width: Math.min(implicitWidth, label.width * 0.3)
                            text: row.entry.folder
                        }
                    }

                    VarnelChangeStatusBadge {
                        anchors.right: parent.right
                        anchors.rightMargin: panelLook.value.padding / 2
                        anchors.verticalCenter: parent.verticalCenter
                        status: row.entry.status
                    }
                }
            }

            Kit.Tooltip {
                id: stage
                anchors.right: parent.right
                anchors.rightMargin: panelLook.value.padding / 2
                anchors.verticalCenter: parent.verticalCenter
                visible: root.model.hasComposer
                message: row.entry.stageTooltip
                Kit.Button {
                    objectName: row.entry.stageKey
                    width: 22
                    height: 22
                    interactive: root.model.canToggleStage
                    variant: Kit.ButtonStyle.Ghost
                    shape: Kit.ButtonStyle.Square
                    size: Kit.ButtonStyle.Xs
                    child: Kit.Icon { name: "lucide:" + row.entry.stageIcon; size: 13 }
                    Accessible.name: row.entry.stageTooltip
                    onPressed: root.model.toggleStage(row.entry.path)
                }
            }
        }
    }
}
