import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.editor_app

// One group's tab strip: a bar on the surface with its bottom line and, in a split layout, the line
// on top that marks the active group; the chips scroll sideways. A tool tab leads with the globe; a
// file tab trails its unsaved and changed-on-disk badges.
Item {
    id: strip

    required property VarnelEditorStackPageController controller
    required property var look

    implicitHeight: strip.look.stripHeight

    Rectangle {
        anchors.fill: parent
        color: strip.look.stripColor
    }

    Rectangle {
        objectName: "varnel.editor.tab_strip_active_line"
        width: strip.width
        height: strip.controller.isSplit ? strip.look.activeLineWidth : 0
        visible: strip.controller.isSplit
        color: strip.look.activeLineColor
        // Kept on the other groups' strips so every strip keeps the same height.
        opacity: strip.controller.isActiveGroup ? 1 : 0
    }

    Item {
        id: semantics
        objectName: "varnel.editor.tab_strip_semantics"
        y: strip.controller.isSplit ? strip.look.activeLineWidth : 0
        width: strip.width
        height: strip.height - semantics.y - strip.look.stripBottomLineWidth
        Accessible.role: Accessible.PageTabList
        Accessible.name: "에디터 탭"

        DropArea {
            id: stripDrop
            objectName: "varnel.editor.tab_strip_drop_target." + strip.controller.groupId
            anchors.fill: parent
            enabled: strip.controller.hasDnd
            keys: ["varnel.editor.tab"]
            onDropped: drop => {
                strip.controller.moveTab(drop.source.keyPart, drop.source.groupId, drop.source.label,
                                         strip.controller.tabs.length)
                drop.accept()
            }

            Rectangle {
                anchors.fill: parent
                visible: stripDrop.containsDrag
                color: strip.look.stripHoverColor
            }
        }

        ListView {
            id: list
            objectName: "varnel.editor.tab_strip"
            anchors.fill: parent
            orientation: ListView.Horizontal
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: false
            model: strip.controller.tabs

            delegate: Item {
                id: slot
                required property var modelData
                required property int index
                // "before" or "after" while a dragged tab hovers the chip.
                property string side: ""
                property Item feedback: null

                width: strip.look.chipWidth
                height: list.height

                // A chip without a select or close callback has no tap or close button.
                Loader {
                    anchors.fill: parent
                    sourceComponent: strip.controller.canSelect
                                     ? (strip.controller.canClose ? chipSelectClose : chipSelect)
                                     : (strip.controller.canClose ? chipClose : chipStill)
                }

                Component {
                    id: chipSelectClose

                    VarnelTabChip {
                        objectName: "varnel.editor.tab." + slot.modelData.keyPart
                        anchors.fill: parent
                        opacity: slot.feedback !== null ? 0.4 : 1
                        variant: VarnelTabChipStyle.Editor
                        label: slot.modelData.label
                        active: slot.modelData.active
                        maxLabelWidth: strip.look.chipWidth
                        closeKey: "varnel.editor.tab_close_button." + slot.modelData.keyPart
                        closeLabel: "탭 닫기"
                        leading: slot.modelData.isTool ? globe : null
                        trailing: [
                            Text {
                                objectName: "varnel.editor.tab_dirty_badge." + slot.modelData.keyPart
                                visible: slot.modelData.dirty
                                text: "●"
                                font.pixelSize: strip.look.badgeFontSize
                                color: strip.look.dirtyBadgeColor
                                Accessible.role: Accessible.StaticText
                                Accessible.name: "저장되지 않음"
                            },
                            Text {
                                objectName: "varnel.editor.tab_external_change_badge." + slot.modelData.keyPart
                                visible: slot.modelData.externalBadge !== ""
                                text: "⟳"
                                font.pixelSize: strip.look.badgeFontSize
                                color: strip.look.externalBadgeColor
                                Accessible.role: Accessible.StaticText
                                Accessible.name: slot.modelData.externalBadge
                            }
                        ]
                        onSelect: strip.controller.selectTab(slot.index)
                        onClose: strip.controller.closeTab(slot.index)
                    }
                }

                Component {
                    id: chipSelect

                    VarnelTabChip {
                        objectName: "varnel.editor.tab." + slot.modelData.keyPart
                        anchors.fill: parent
                        opacity: slot.feedback !== null ? 0.4 : 1
                        variant: VarnelTabChipStyle.Editor
                        label: slot.modelData.label
                        active: slot.modelData.active
                        maxLabelWidth: strip.look.chipWidth
                        closeKey: "varnel.editor.tab_close_button." + slot.modelData.keyPart
                        closeLabel: "탭 닫기"
                        leading: slot.modelData.isTool ? globe : null
                        trailing: [
                            Text {
                                objectName: "varnel.editor.tab_dirty_badge." + slot.modelData.keyPart
                                visible: slot.modelData.dirty
                                text: "●"
                                font.pixelSize: strip.look.badgeFontSize
                                color: strip.look.dirtyBadgeColor
                                Accessible.role: Accessible.StaticText
                                Accessible.name: "저장되지 않음"
                            },
                            Text {
                                objectName: "varnel.editor.tab_external_change_badge." + slot.modelData.keyPart
                                visible: slot.modelData.externalBadge !== ""
                                text: "⟳"
                                font.pixelSize: strip.look.badgeFontSize
                                color: strip.look.externalBadgeColor
                                Accessible.role: Accessible.StaticText
                                Accessible.name: slot.modelData.externalBadge
                            }
                        ]
                        onSelect: strip.controller.selectTab(slot.index)
                    }
                }

                Component {
                    id: chipClose

                    VarnelTabChip {
                        objectName: "varnel.editor.tab." + slot.modelData.keyPart
                        anchors.fill: parent
                        opacity: slot.feedback !== null ? 0.4 : 1
                        variant: VarnelTabChipStyle.Editor
                        label: slot.modelData.label
                        active: slot.modelData.active
                        maxLabelWidth: strip.look.chipWidth
                        closeKey: "varnel.editor.tab_close_button." + slot.modelData.keyPart
                        closeLabel: "탭 닫기"
                        leading: slot.modelData.isTool ? globe : null
                        trailing: [
                            Text {
                                objectName: "varnel.editor.tab_dirty_badge." + slot.modelData.keyPart
                                visible: slot.modelData.dirty
                                text: "●"
                                font.pixelSize: strip.look.badgeFontSize
                                color: strip.look.dirtyBadgeColor
                                Accessible.role: Accessible.StaticText
                                Accessible.name: "저장되지 않음"
                            },
                            Text {
                                objectName: "varnel.editor.tab_external_change_badge." + slot.modelData.keyPart
                                visible: slot.modelData.externalBadge !== ""
                                text: "⟳"
                                font.pixelSize: strip.look.badgeFontSize
                                color: strip.look.externalBadgeColor
                                Accessible.role: Accessible.StaticText
                                Accessible.name: slot.modelData.externalBadge
                            }
                        ]
                        onClose: strip.controller.closeTab(slot.index)
                    }
                }

                Component {
                    id: chipStill

                    VarnelTabChip {
                        objectName: "varnel.editor.tab." + slot.modelData.keyPart
                        anchors.fill: parent
                        opacity: slot.feedback !== null ? 0.4 : 1
                        variant: VarnelTabChipStyle.Editor
                        label: slot.modelData.label
                        active: slot.modelData.active
                        maxLabelWidth: strip.look.chipWidth
                        closeKey: "varnel.editor.tab_close_button." + slot.modelData.keyPart
                        closeLabel: "탭 닫기"
                        leading: slot.modelData.isTool ? globe : null
                        trailing: [
                            Text {
                                objectName: "varnel.editor.tab_dirty_badge." + slot.modelData.keyPart
                                visible: slot.modelData.dirty
                                text: "●"
                                font.pixelSize: strip.look.badgeFontSize
                                color: strip.look.dirtyBadgeColor
                                Accessible.role: Accessible.StaticText
                                Accessible.name: "저장되지 않음"
                            },
                            Text {
                                objectName: "varnel.editor.tab_external_change_badge." + slot.modelData.keyPart
                                visible: slot.modelData.externalBadge !== ""
                                text: "⟳"
                                font.pixelSize: strip.look.badgeFontSize
                                color: strip.look.externalBadgeColor
                                Accessible.role: Accessible.StaticText
                                Accessible.name: slot.modelData.externalBadge
                            }
                        ]
                    }
                }

                function follow() {
                    if (slot.feedback === null)
                        return
                    const at = slot.mapToItem(slot.feedback.parent, dragger.point.position)
                    slot.feedback.x = at.x + strip.look.feedbackOffset
                    slot.feedback.y = at.y + strip.look.feedbackOffset
                }

                DropArea {
                    objectName: "varnel.editor.tab_drop." + slot.modelData.keyPart
                    anchors.fill: parent
                    enabled: strip.controller.hasDnd
                    keys: ["varnel.editor.tab"]
                    onPositionChanged: drag => {
                        const side = drag.x < width / 2 ? "before" : "after"
                        if (side !== slot.side)
                            slot.side = side
                    }
                    onExited: slot.side = ""
                    onDropped: drop => {
                        const after = slot.side === "after"
                        slot.side = ""
                        strip.controller.moveTab(drop.source.keyPart, drop.source.groupId, drop.source.label,
                                                 after ? slot.index + 1 : slot.index)
                        drop.accept()
                    }
                }

                // Above the chip, so the handler sees a press before the chip's tap takes it.
                Item {
                    anchors.fill: parent

                    // Watches the pointer without taking it, so the chip's own tap and close button keep
                    // working; a drag starts once the pointer moved past the platform's drag distance.
                    PointHandler {
                        id: dragger
                        objectName: "varnel.editor.tab_drag." + slot.modelData.keyPart
                        enabled: strip.controller.hasDnd
                        acceptedButtons: Qt.LeftButton
                        onPointChanged: {
                            if (!dragger.active)
                                return
                            if (slot.feedback === null) {
                                const moved = Qt.point(dragger.point.position.x - dragger.point.pressPosition.x,
                                                       dragger.point.position.y - dragger.point.pressPosition.y)
                                if (Math.abs(moved.x) < Qt.styleHints.startDragDistance
                                        && Math.abs(moved.y) < Qt.styleHints.startDragDistance)
                                    return
                                slot.feedback = feedbackComponent.createObject(slot.Window.contentItem, {
                                    keyPart: slot.modelData.keyPart,
                                    groupId: strip.controller.groupId,
                                    label: slot.modelData.label
                                })
                                slot.follow()
                                slot.feedback.Drag.active = true
                                return
                            }
                            slot.follow()
                        }
                        onActiveChanged: {
                            if (!dragger.active && slot.feedback !== null) {
                                const feedback = slot.feedback
                                slot.feedback = null
                                feedback.Drag.drop()
                                feedback.destroy()
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "varnel.editor.tab_insert_mark." + slot.modelData.keyPart
                    visible: slot.side !== ""
                    x: slot.side === "after" ? slot.width - width : 0
                    width: strip.look.insertMarkWidth
                    height: slot.height
                    color: strip.look.insertMarkColor
                }
            }

            WheelHandler {
                orientation: Qt.Vertical | Qt.Horizontal
                onWheel: event => {
                    const delta = event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y
                    list.contentX = Math.max(0, Math.min(list.contentWidth - list.width, list.contentX - delta))
                }
            }
        }
    }

    Rectangle {
        y: strip.height - strip.look.stripBottomLineWidth
        width: strip.width
        height: strip.look.stripBottomLineWidth
        color: strip.look.stripBottomLineColor
    }

    Component {
        id: feedbackComponent

        EditorTabDragFeedback {
            objectName: "varnel.editor.tab_drag_feedback"
            property string keyPart
            property string groupId
            look: strip.look
            // Blind to the pointer: the drop targets under it take the drag.
            enabled: false
            z: 1000
            Drag.keys: ["varnel.editor.tab"]
            Drag.hotSpot.x: -strip.look.feedbackOffset
            Drag.hotSpot.y: -strip.look.feedbackOffset
        }
    }

    Component {
        id: globe

        Kit.Icon {
            objectName: "varnel.editor.tab_tool_icon"
            name: "lucide:globe"
            size: strip.look.toolIconSize
            color: strip.look.toolbarTextColor
        }
    }
}
