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

        ListView {
            id: list
            objectName: "varnel.editor.tab_strip"
            anchors.fill: parent
            orientation: ListView.Horizontal
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: false
            model: strip.controller.tabs

            delegate: VarnelTabChip {
                required property var modelData
                required property int index

                objectName: "varnel.editor.tab." + modelData.keyPart
                width: strip.look.chipWidth
                height: list.height
                variant: VarnelTabChipStyle.Editor
                label: modelData.label
                active: modelData.active
                maxLabelWidth: strip.look.chipWidth
                closeKey: "varnel.editor.tab_close_button." + modelData.keyPart
                closeLabel: "탭 닫기"
                leading: modelData.isTool ? globe : null
                trailing: [
                    Text {
                        objectName: "varnel.editor.tab_dirty_badge." + modelData.keyPart
                        visible: modelData.dirty
                        text: "●"
                        font.pixelSize: strip.look.badgeFontSize
                        color: strip.look.dirtyBadgeColor
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "저장되지 않음"
                    },
                    Text {
                        objectName: "varnel.editor.tab_external_change_badge." + modelData.keyPart
                        visible: modelData.externalBadge !== ""
                        text: "⟳"
                        font.pixelSize: strip.look.badgeFontSize
                        color: strip.look.externalBadgeColor
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.externalBadge
                    }
                ]
                onSelect: strip.controller.selectTab(index)
                onClose: strip.controller.closeTab(index)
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
        id: globe

        Kit.Icon {
            objectName: "varnel.editor.tab_tool_icon"
            name: "lucide:globe"
            size: strip.look.toolIconSize
            color: strip.look.toolbarTextColor
        }
    }
}
