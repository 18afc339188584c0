import QtQuick
import varnel.vexa_kit

// A compact tag or filter: an optional leading icon, a prefix in the secondary style, the label (or
// `labelView` in its place) and an optional trailing icon on an outlined surface. With an `onPressed` handler it is a button whose
// fill washes with hover, focus and press and whose cast shadow answers the pointer; a disabled chip
// never fires.
Item {
    id: root

    signal pressed()

    property string label: ""
    // A view shown in place of the label text.
    property Component labelView: null
    property string prefix: ""
    property int maxLines: 1
    property Component leading: null
    property Component trailing: null
    property alias color: chipLook.color
    property alias variant: chipLook.variant
    property alias emphasis: chipLook.emphasis
    property alias size: chipLook.size
    property alias shape: chipLook.shape
    property alias selected: chipLook.selected
    property alias chipEnabled: chipLook.chipEnabled
    readonly property alias look: chipLook
    // Decided once the chip is complete: whether `pressed` has a handler.
    property bool pressable: false

    implicitWidth: holder.item ? holder.item.implicitWidth : 0
    implicitHeight: holder.item ? holder.item.implicitHeight : 0

    Component.onCompleted: root.pressable = chipLook.handles(root, "pressed")

    ChipStyle {
        id: chipLook
        objectName: "varnel.vexa_kit.chip.style"
        // The pressable form's clickable state; a plain chip has none.
        pressed: root.pressable && holder.item ? !!holder.item.chipPressed : false
        hovered: root.pressable && holder.item ? !!holder.item.chipHovered : false
        focused: root.pressable && holder.item ? !!holder.item.chipFocused : false
    }

    Loader {
        id: holder
        anchors.fill: parent
        sourceComponent: root.pressable ? pressableChip : plainChip
    }

    Component {
        id: plainChip

        InjectedCast {
            objectName: "varnel.vexa_kit.chip.cast"
            shadows: chipLook.value.castShadows
            borderRadius: chipLook.value.borderRadius
            active: !chipLook.value.reverseCast
            implicitWidth: surface.implicitWidth
            implicitHeight: surface.implicitHeight

            Loader {
                id: surface
                sourceComponent: surfaceComponent
            }
        }
    }

    Component {
        id: pressableChip

        TouchTarget {
            objectName: "varnel.vexa_kit.chip.touchTarget"
            minimum: 24
            implicitWidth: clickable.implicitWidth
            implicitHeight: clickable.implicitHeight

            readonly property bool chipPressed: clickable.isPressed
            readonly property bool chipHovered: clickable.isHovered
            readonly property bool chipFocused: clickable.isFocusHighlighted

            FocusOutline {
                objectName: "varnel.vexa_kit.chip.focusOutline"
                anchors.fill: parent
                shown: chipLook.chipEnabled && chipLook.focused
                styleLook: chipLook.value.focusOutline

                Clickable {
                    id: clickable
                    objectName: "varnel.vexa_kit.chip.clickable"
                    width: implicitWidth
                    height: implicitHeight
                    // The chip's own `onPressed` is the handler that counts; disabled, it never runs.
                    reportsTo: root
                    enabled: chipLook.chipEnabled
                    showFocusOutline: false
                    offsetOnHover: true
                    pressStyle: chipLook.value.pressStyle

                    InjectedCast {
                        objectName: "varnel.vexa_kit.chip.cast"
                        shadows: chipLook.value.castShadows
                        borderRadius: chipLook.value.borderRadius
                        duration: chipLook.value.castFadeMs
                        active: chipLook.castActive
                        implicitWidth: surface.implicitWidth
                        implicitHeight: surface.implicitHeight
                        width: implicitWidth
                        height: implicitHeight

                        Loader {
                            id: surface
                            sourceComponent: surfaceComponent
                        }
                    }
                }
            }
        }
    }

    Component {
        id: surfaceComponent

        OutlinedContainer {
            id: chipSurface
            objectName: "varnel.vexa_kit.chip.surface"
            // The surface of the chip's current form takes the style of the chip's state.
            Component.onCompleted: chipLook.container = chipSurface.look

            Item {
                implicitWidth: row.implicitWidth
                implicitHeight: Math.max(row.implicitHeight, chipLook.value.minHeight)
                width: implicitWidth
                height: implicitHeight

                Row {
                    id: row
                    objectName: "varnel.vexa_kit.chip.content"
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: chipLook.value.gap

                    IconThemeScope {
                        visible: !!root.leading
                        anchors.verticalCenter: parent.verticalCenter
                        size: chipLook.value.leadingIconSize
                        color: chipLook.value.leadingIconColor
                        width: leadingLoader.implicitWidth
                        height: leadingLoader.implicitHeight
                        Loader { id: leadingLoader; sourceComponent: root.leading }
                    }

                    DefaultTextStyle {
                        visible: root.prefix.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        font: chipLook.value.secondaryStyle.font
                        color: chipLook.value.secondaryStyle.color
                        lineHeight: chipLook.value.secondaryStyle.lineHeight
                        width: prefixText.implicitWidth
                        height: prefixText.implicitHeight
                        WrappedText {
                            id: prefixText
                            objectName: "varnel.vexa_kit.chip.prefix"
                            text: root.prefix
                            maximumLineCount: 1
                        }
                    }

                    Loader {
                        id: labelViewLoader
                        objectName: "varnel.vexa_kit.chip.labelView"
                        visible: !!root.labelView
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: root.labelView
                    }

                    DefaultTextStyle {
                        visible: !root.labelView && root.label.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        font: chipLook.value.labelStyle.font
                        color: chipLook.value.labelStyle.color
                        lineHeight: chipLook.value.labelStyle.lineHeight
                        width: labelText.implicitWidth
                        height: labelText.implicitHeight
                        WrappedText {
                            id: labelText
                            objectName: "varnel.vexa_kit.chip.label"
                            text: root.label
                            maximumLineCount: root.maxLines
                            elide: Text.ElideRight
                        }
                    }

                    IconThemeScope {
                        visible: !!root.trailing
                        anchors.verticalCenter: parent.verticalCenter
                        size: chipLook.value.trailingIconSize
                        color: chipLook.value.trailingIconColor
                        width: trailingLoader.implicitWidth
                        height: trailingLoader.implicitHeight
                        Loader { id: trailingLoader; sourceComponent: root.trailing }
                    }
                }
            }
        }
    }
}
