import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui

// The keyboard shortcuts the native menus register, in titled groups, those whose command cannot run
// in the current workspace dimmed. It only shows what it is given; "닫기", a barrier tap and the
// dismiss key all close it through `close`.
Item {
    id: root

    // Maps of `label` and `entries` (maps of `enabled`, `keyLabel` and `label`), in display order.
    property var groups: []
    property string note

    signal close()

    implicitWidth: dialog.implicitWidth
    implicitHeight: dialog.implicitHeight

    VarnelShortcutsDialogStyle {
        id: shortcutsLook
        objectName: "varnel.ui.shortcuts.style"
    }

    Kit.Dialog {
        id: dialog
        objectName: "varnel.ui.shortcuts.dialog"
        anchors.fill: parent
        open: true
        title: "단축키"
        dialogStyle: shortcutsLook.dialogStyle
        onDismiss: root.close()
        actions: [
            Kit.Button {
                objectName: "varnel.ui.shortcuts.close"
                text: "닫기"
                variant: Kit.ButtonStyle.Secondary
                size: Kit.ButtonStyle.Md
                shape: Kit.ButtonStyle.Rectangle
                onPressed: root.close()
            }
        ]

        ColumnLayout {
            objectName: "varnel.ui.shortcuts.content"
            Layout.fillWidth: true
            spacing: shortcutsLook.value.contentGap

            Text {
                objectName: "varnel.ui.shortcuts.note"
                Layout.fillWidth: true
                text: root.note
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: shortcutsLook.value.noteStyle.font
                color: shortcutsLook.value.noteStyle.color
                lineHeightMode: Text.ProportionalHeight
                lineHeight: shortcutsLook.value.noteStyle.lineHeight
            }

            Item {
                id: area
                objectName: "varnel.ui.shortcuts.groups"
                readonly property bool sideBySide: shortcutsLook.sideBySide(area.width)
                readonly property int count: root.groups.length
                readonly property real share: area.sideBySide && area.count > 0
                                              ? (area.width - shortcutsLook.value.groupGap * (area.count - 1)) / area.count
                                              : area.width
                Layout.fillWidth: true
                // As wide as the dialog may grow, so the window alone narrows it.
                Layout.preferredWidth: shortcutsLook.value.contentWidth
                implicitHeight: grid.height

                Grid {
                    id: grid
                    columns: area.sideBySide ? Math.max(1, area.count) : 1
                    columnSpacing: shortcutsLook.value.groupGap
                    rowSpacing: shortcutsLook.value.groupGap
                    verticalItemAlignment: Grid.AlignTop

                    Repeater {
                        model: root.groups

                        ColumnLayout {
                            id: group
                            required property var modelData
                            required property int index
                            objectName: "varnel.ui.shortcuts.group." + group.index
                            width: area.share
                            spacing: 0

                            Text {
                                objectName: "varnel.ui.shortcuts.groupTitle"
                                Layout.fillWidth: true
                                text: group.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: shortcutsLook.value.groupTitleStyle.font
                                color: shortcutsLook.value.groupTitleStyle.color
                                lineHeightMode: Text.ProportionalHeight
                                lineHeight: shortcutsLook.value.groupTitleStyle.lineHeight
                            }

                            Repeater {
                                model: group.modelData.entries

                                Item {
                                    id: entry
                                    required property var modelData
                                    objectName: "varnel.ui.shortcuts.entry"
                                    readonly property bool available: entry.modelData.enabled
                                    Layout.fillWidth: true
                                    implicitHeight: Math.max(label.implicitHeight, tip.implicitHeight)
                                                    + 2 * shortcutsLook.value.rowPadding

                                    Rectangle {
                                        objectName: "varnel.ui.shortcuts.rule"
                                        width: parent.width
                                        height: 1
                                        color: shortcutsLook.value.ruleColor
                                    }

                                    Text {
                                        id: label
                                        objectName: "varnel.ui.shortcuts.entryLabel"
                                        anchors.left: parent.left
                                        anchors.right: tip.left
                                        anchors.rightMargin: shortcutsLook.value.rowGap
                                        anchors.verticalCenter: parent.verticalCenter
                                        // The line's extra height sits below the text; centre the glyphs.
                                        anchors.verticalCenterOffset: (label.lineHeight - 1) * label.font.pixelSize / 2
                                        text: entry.modelData.label
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        readonly property var textStyle: entry.available ? shortcutsLook.value.entryStyle
                                                                                         : shortcutsLook.value.unavailableEntryStyle
                                        font: label.textStyle.font
                                        color: label.textStyle.color
                                        lineHeightMode: Text.ProportionalHeight
                                        lineHeight: label.textStyle.lineHeight
                                    }

                                    Kit.Tooltip {
                                        id: tip
                                        objectName: "varnel.ui.shortcuts.tooltip"
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: implicitWidth
                                        height: implicitHeight
                                        position: "top"
                                        message: entry.available ? entry.modelData.keyLabel : shortcutsLook.unavailableMessage

                                        Kit.Kbd {
                                            id: cap
                                            objectName: "varnel.ui.shortcuts.keyCap"
                                            keys: [entry.modelData.keyLabel]
                                            Component.onCompleted: shortcutsLook.styleKeyCap(cap.look)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
