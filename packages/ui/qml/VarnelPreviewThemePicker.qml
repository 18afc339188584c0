import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The "미리보기 테마" panel: palette swatches, the light, dark or system mode and the high-contrast
// switch. It shows what it is given and reports every choice; the owner builds the theme. It is
// always drawn in the application's dark theme, whatever surrounds it.
Item {
    id: root
    objectName: "varnel.preview.theme.panel"

    // A palette's index, or -1 for none.
    property int palette: -1
    // 0 light, 1 dark, 2 system.
    property int mode: 0
    property bool highContrast: false
    property bool connected: false
    signal palettePicked(int palette)
    signal modePicked(int mode)
    signal highContrastPicked(bool value)
    signal close()

    implicitWidth: 300
    implicitHeight: box.height

    VarnelPreviewThemePickerLook {
        id: pickerLook
        palette: root.palette
        connected: root.connected
    }

    component PickerText: Text {
        property real size: 14
        property int weight: Font.Medium
        font.family: "Pretendard"
        font.pixelSize: size
        font.weight: weight
        font.letterSpacing: -size * 0.01
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.45
        color: pickerLook.text
        wrapMode: Text.Wrap
    }

    Kit.ThemeScope {
        anchors.fill: parent
        theme: VarnelTheme.dark

        Rectangle {
            id: box
            width: root.width
            height: column.implicitHeight + 34
            radius: 14
            color: pickerLook.background
            border.width: 1
            border.color: pickerLook.border

            Column {
                id: column
                x: 17
                y: 17
                width: parent.width - 34
                spacing: 16

                Item {
                    width: column.width
                    height: Math.max(title.implicitHeight, closeTip.height)
                    PickerText {
                        id: title
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - closeTip.width
                        text: "미리보기 테마"
                        size: 16
                        weight: Font.Bold
                    }
                    Kit.Tooltip {
                        id: closeTip
                        anchors.right: parent.right
                        width: closeButton.width
                        height: closeButton.height
                        position: "top"
                        message: "닫기"
                        Kit.Button {
                            id: closeButton
                            objectName: "varnel.preview.theme.close"
                            size: Kit.ButtonStyle.Sm
                            shape: Kit.ButtonStyle.Square
                            variant: Kit.ButtonStyle.Ghost
                            Accessible.name: "닫기"
                            child: Component { Kit.Icon { name: "lucide:x"; size: 16 } }
                            onPressed: root.close()
                        }
                    }
                }

                Column {
                    width: column.width
                    spacing: 10
                    PickerText { text: "테마"; size: 12; color: pickerLook.muted }
                    Row {
                        id: swatchRow
                        width: column.width
                        readonly property real gap: (width - 5 * 40) / 4
                        spacing: gap
                        Repeater {
                            model: pickerLook.swatches
                            Column {
                                id: swatch
                                required property var modelData
                                spacing: 6
                                Rectangle {
                                    width: 40
                                    height: 40
                                    radius: 20
                                    color: "transparent"
                                    border.width: swatch.modelData.selected ? 2 : 0
                                    border.color: pickerLook.ring
                                    Kit.Button {
                                        objectName: swatch.modelData.key
                                        anchors.fill: parent
                                        size: Kit.ButtonStyle.Md
                                        variant: Kit.ButtonStyle.Ghost
                                        Accessible.name: swatch.modelData.accessibleName
                                        Accessible.selected: swatch.modelData.selected
                                        child: Component {
                                            VarnelAsset { source: swatch.modelData.asset; size: 32; excludeFromSemantics: true }
                                        }
                                        onPressed: root.palettePicked(swatch.modelData.palette)
                                    }
                                }
                                PickerText {
                                    objectName: swatch.modelData.key + ".caption"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: swatch.modelData.caption
                                    size: 13
                                    lineHeight: 1.4
                                    font.letterSpacing: -0.13
                                    font.weight: Font.Medium
                                    color: swatch.modelData.captionColor
                                }
                            }
                        }
                    }
                }

                Column {
                    width: column.width
                    spacing: 10
                    PickerText { text: "모드"; size: 12; color: pickerLook.muted }
                    Kit.Filter {
                        objectName: "varnel.preview.theme.mode"
                        options: [{ value: 0, label: "라이트" }, { value: 1, label: "다크" }, { value: 2, label: "시스템" }]
                        value: root.mode
                        onChanged: (value) => root.modePicked(value)
                    }
                    PickerText { width: column.width; text: "시스템을 고르면 컴퓨터의 라이트 · 다크 설정을 따라요"; size: 12; color: pickerLook.muted }
                }

                Item {
                    width: column.width
                    height: Math.max(contrastText.implicitHeight, contrast.implicitHeight)
                    Column {
                        id: contrastText
                        width: parent.width - contrast.width - 8
                        spacing: 2
                        PickerText { width: parent.width; text: "고대비" }
                        PickerText { width: parent.width; text: "글자와 경계를 더 진하게 보여 줘요"; size: 12; color: pickerLook.muted }
                    }
                    Kit.Toggle {
                        id: contrast
                        objectName: "varnel.preview.theme.contrast"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.name: "고대비"
                        value: root.highContrast
                        onChanged: (value) => root.highContrastPicked(value)
                    }
                }

                PickerText {
                    objectName: "varnel.preview.theme.note"
                    width: column.width
                    text: pickerLook.connectionNote
                    size: 12
                    color: pickerLook.note
                }
            }
        }
    }
}
