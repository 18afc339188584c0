import QtQuick
import varnel.vexa_kit

// Themes as round colour swatches with their names underneath, wrapped from the start edge. The
// selected tile has a strong ring, a hovered or pressed one a light ring, and a pressed swatch
// shrinks its disc. `options` are {label, primaryColor, surfaceColor}: colours by token name or value.
Item {
    id: controller

    signal changed(string key)

    property var options: []
    property string selectedKey
    property alias size: style.size
    readonly property var look: style.value

    implicitWidth: flow.implicitWidth
    implicitHeight: flow.implicitHeight

    ThemeControllerStyle {
        id: style
        objectName: "varnel.vexa_kit.themeController.style"
    }

    Flow {
        id: flow
        objectName: "varnel.vexa_kit.themeController.flow"
        width: controller.width
        spacing: controller.look.spacing

        Repeater {
            model: controller.options

            Item {
                id: cell
                required property var modelData
                readonly property bool selected: controller.selectedKey.length > 0
                                                 && cell.modelData.label === controller.selectedKey
                readonly property bool highlighted: !cell.selected && (swatch.isHovered || swatch.isPressed)
                readonly property bool hasSurface: cell.modelData.surfaceColor !== undefined
                objectName: "varnel.vexa_kit.themeController.swatch." + cell.modelData.label
                width: Math.max(controller.look.minCellWidth, column.implicitWidth)
                height: column.implicitHeight

                Column {
                    id: column
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: controller.look.labelGap

                    Clickable {
                        id: swatch
                        objectName: "varnel.vexa_kit.themeController.clickable"
                        anchors.horizontalCenter: parent.horizontalCenter
                        Accessible.name: cell.modelData.label
                        Accessible.selected: cell.selected
                        onPressed: controller.changed(cell.modelData.label)

                        OutlinedContainer {
                            id: tile
                            objectName: "varnel.vexa_kit.themeController.tile"

                            ThemeSwatchTile {
                                target: tile.look
                                size: style.size
                                kind: cell.selected ? ThemeSwatchTile.Selected
                                      : cell.highlighted ? ThemeSwatchTile.Highlight : ThemeSwatchTile.Rest
                            }

                            Item {
                                id: disc
                                objectName: "varnel.vexa_kit.themeController.disc"
                                readonly property real side: swatch.isPressed ? controller.look.pressedDiscSize
                                                                              : controller.look.discSize
                                x: (tile.width - disc.side) / 2
                                y: (tile.height - disc.side) / 2
                                width: disc.side
                                height: disc.side

                                Rectangle {
                                    objectName: "varnel.vexa_kit.themeController.primaryBand"
                                    anchors.fill: parent
                                    radius: Math.min(controller.look.discRadius, disc.side / 2)
                                    antialiasing: true
                                    color: style.colorOf(cell.modelData.primaryColor, controller.look)
                                }

                                // The second band: the right half of a circle of the same size.
                                Item {
                                    objectName: "varnel.vexa_kit.themeController.surfaceBand"
                                    visible: cell.hasSurface
                                    x: disc.side / 2
                                    width: disc.side / 2
                                    height: disc.side
                                    clip: true

                                    Rectangle {
                                        x: -disc.side / 2
                                        width: disc.side
                                        height: disc.side
                                        radius: Math.min(controller.look.discRadius, disc.side / 2)
                                        antialiasing: true
                                        color: cell.hasSurface ? style.colorOf(cell.modelData.surfaceColor, controller.look)
                                                               : style.colorOf(cell.modelData.primaryColor, controller.look)
                                    }
                                }
                            }
                        }
                    }

                    DefaultTextStyle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: label.implicitWidth
                        height: label.implicitHeight
                        font: controller.look.labelFont
                        color: cell.selected ? controller.look.selectedLabelColor : controller.look.labelColor

                        WrappedText {
                            id: label
                            objectName: "varnel.vexa_kit.themeController.label"
                            text: cell.modelData.label
                        }
                    }
                }
            }
        }
    }
}
