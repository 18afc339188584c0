import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// "터미널": how many lines the bottom-pane terminals keep, and their shell. The choices report
// through `scrollbackChanged(count)` and `shellChanged(id)`; the shell field is built anew whenever
// `revision` changes, dropping whatever it held (an open panel).
VarnelSettingsSection {
    id: root

    signal scrollbackChanged(int count)
    signal shellChanged(string id)

    // A number, or undefined while the preferences load.
    property var scrollbackLines: undefined
    // An id, or undefined when the stored shell is not offered.
    property var shellId: undefined
    // [{ id, label, enabled }] in display order.
    property var shells: []
    property int revision: 0
    property string hint
    property string error

    heading: "터미널"
    description: "아래 패널 터미널의 동작이에요."

    VarnelSettingsCard {
        objectName: "varnel.settings.terminal.scrollback"
        spacing: 12

        VarnelSettingsText {
            width: parent.width
            text: "보관할 줄 수"
            textStyle: root.look.value.cardTitle
        }

        VarnelWrapRow {
            objectName: "varnel.ui.settings.terminal.chips"
            width: parent.width
            spacing: 8
            runSpacing: 8

            Repeater {
                model: root.look.scrollbackChoices(root.scrollbackLines)

                Item {
                    id: seat
                    required property int modelData
                    readonly property bool selected: root.scrollbackLines === modelData
                    readonly property color textColor: !root.enabled ? root.look.value.chipDisabledText
                                                      : seat.selected ? root.look.value.chipSelectedText
                                                                      : root.look.value.chipText
                    objectName: "varnel.settings.terminal.scrollback." + modelData
                    implicitWidth: chip.width
                    implicitHeight: chip.height
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: chipCount.text + " 줄"
                    Accessible.checkable: true
                    Accessible.checked: seat.selected

                    Rectangle {
                        id: chip
                        objectName: "varnel.ui.settings.terminal.chip"
                        width: chipRow.implicitWidth + 2 * 14
                        height: 36
                        radius: height / 2
                        color: root.enabled && seat.selected ? root.look.value.chipSelectedFill : "transparent"
                        border.width: 1
                        border.color: root.look.value.chipOutline

                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 6

                            Text {
                                objectName: "varnel.ui.settings.terminal.chip.unit"
                                anchors.verticalCenter: parent.verticalCenter
                                text: "줄"
                                font: root.look.value.chipUnit.font
                                lineHeight: root.look.value.chipUnit.lineHeight
                                color: seat.textColor
                            }

                            Text {
                                id: chipCount
                                objectName: "varnel.ui.settings.terminal.chip.count"
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.look.scrollbackLabel(seat.modelData)
                                font: root.look.value.chipCount.font
                                lineHeight: root.look.value.chipCount.lineHeight
                                color: seat.textColor
                            }

                            VarnelAsset {
                                objectName: "varnel.settings.artwork." + name
                                readonly property string name: seat.selected ? "terminal-chip-chevron-selected" : "terminal-chip-chevron"
                                anchors.verticalCenter: parent.verticalCenter
                                source: "assets/settings/" + name + ".svg"
                                size: 14
                                excludeFromSemantics: true
                            }
                        }

                        MouseArea {
                            objectName: "varnel.ui.settings.terminal.chip.area"
                            anchors.fill: parent
                            enabled: root.enabled
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.scrollbackChanged(seat.modelData)
                        }
                    }
                }
            }
        }

        VarnelSettingsText {
            width: parent.width
            text: "새로 여는 터미널부터 적용돼요"
            textStyle: root.look.value.note
        }
    }

    VarnelSettingsCard {
        objectName: "varnel.settings.terminal.shell.card"
        spacing: 12

        Loader {
            id: shellField
            objectName: "varnel.ui.settings.terminal.shell.seat"
            width: parent.width
            sourceComponent: shellComponent

            Connections {
                target: root
                // A new revision drops the old field with its panel and builds one from scratch.
                function onRevisionChanged() {
                    shellField.sourceComponent = null;
                    shellField.sourceComponent = shellComponent;
                }
            }
        }

        VarnelSettingsText {
            width: parent.width
            text: "실행 대상(▶)도 같은 셸의 PATH 를 써요"
            textStyle: root.look.value.note
        }

        VarnelSettingsText {
            objectName: "varnel.settings.terminal.shell.hint"
            visible: root.hint !== ""
            width: parent.width
            text: root.hint
            textStyle: root.look.value.body
        }
    }

    VarnelSettingsText {
        objectName: "varnel.settings.terminal.error"
        visible: root.error !== ""
        width: parent.width
        text: root.error
        textStyle: root.look.value.error
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.error
    }

    Component {
        id: shellComponent

        Kit.Select {
            id: shellSelect
            objectName: "varnel.settings.terminal.shell"
            options: (root.shells || []).map(shell => ({ value: shell.id, label: shell.label, enabled: shell.enabled !== false }))
            value: root.shellId
            placeholder: "셸을 다시 골라 주세요"
            icon: Component {
                VarnelAsset {
                    objectName: "varnel.settings.artwork.terminal-shell-chevron"
                    source: "assets/settings/terminal-shell-chevron.svg"
                    size: 16
                    excludeFromSemantics: true
                }
            }
            onChanged: (value) => root.shellChanged(value)
            // The field's height, fill, outline, padding and text are the section's, not the theme's.
            Component.onCompleted: root.look.styleSelect(shellSelect.look)
        }
    }
}
