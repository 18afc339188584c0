import QtQuick
import varnel.vexa_kit

// One clickable row of a sidebar: an optional `leading` icon, a one-line `label` and an optional
// `trailing` view, at the `top` or `nested` level. Hover, keyboard focus and press lay an overlay
// over the background; selection swaps the background, the label weight and the icon colour. It is
// disabled, and never selected, without an `onPressed` handler.
Item {
    id: item

    signal pressed()

    property string label
    property Component leading: null
    property Component trailing: null
    property alias level: style.level
    property bool selected: false
    readonly property alias sidebarStyle: style
    readonly property var look: style.value
    readonly property bool isEnabled: clickable.handlesPress

    readonly property real sidesWidth: (leadingScope.visible ? leadingScope.width + item.look.gap : 0)
                                       + (trailingScope.visible ? trailingScope.width + item.look.gap : 0)

    implicitWidth: item.sidesWidth + label.implicitWidth + item.look.paddingLeft + item.look.paddingRight
    implicitHeight: Math.max(item.look.minHeight, row.implicitHeight)

    SidebarItemStyle {
        id: style
        objectName: "varnel.vexa_kit.sidebarItem.style"
        enabled: item.isEnabled
        selected: item.selected
        hovered: clickable.isHovered
        focused: clickable.isFocusHighlighted
        pressed: clickable.isPressed
    }

    TouchTarget {
        objectName: "varnel.vexa_kit.sidebarItem.touchTarget"
        anchors.fill: parent
        minimum: 24

        FocusOutline {
            objectName: "varnel.vexa_kit.sidebarItem.focusOutline"
            shown: style.enabled && style.focused
            styleLook: item.look.focusOutline

            Clickable {
                id: clickable
                objectName: "varnel.vexa_kit.sidebarItem.clickable"
                width: item.width
                height: item.height
                reportsTo: item
                enabled: item.isEnabled
                showFocusOutline: false
                pressStyle: item.look.pressStyle
                Accessible.name: item.label
                Accessible.selected: item.look.selectedSemantics

                Rectangle {
                    id: box
                    objectName: "varnel.vexa_kit.sidebarItem.box"
                    width: item.width
                    height: item.height
                    radius: item.look.radius
                    color: item.look.background
                    clip: true
                    Behavior on color {
                        enabled: style.settled
                        ColorAnimation { duration: item.look.durationMs; easing: item.look.curve }
                    }

                    Rectangle {
                        objectName: "varnel.vexa_kit.sidebarItem.overlay"
                        visible: item.look.hasOverlay
                        anchors.fill: parent
                        radius: item.look.radius
                        color: item.look.overlay
                    }

                    DefaultTextStyle {
                        x: item.look.paddingLeft
                        width: box.width - item.look.paddingLeft - item.look.paddingRight
                        height: box.height
                        font: item.look.label.font
                        color: item.look.label.color
                        lineHeight: item.look.label.lineHeight

                        Row {
                            id: row
                            objectName: "varnel.vexa_kit.sidebarItem.row"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            spacing: item.look.gap
                            LayoutMirroring.enabled: item.look.mirrored
                            LayoutMirroring.childrenInherit: true

                            IconThemeScope {
                                id: leadingScope
                                visible: item.leading !== null
                                anchors.verticalCenter: parent.verticalCenter
                                width: leadingLoader.width
                                height: leadingLoader.height
                                size: item.look.leadingIconSize
                                color: item.look.leadingIconColor

                                Loader {
                                    id: leadingLoader
                                    objectName: "varnel.vexa_kit.sidebarItem.leading"
                                    sourceComponent: item.leading
                                }
                            }

                            WrappedText {
                                id: label
                                objectName: "varnel.vexa_kit.sidebarItem.label"
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.max(0, row.width - item.sidesWidth)
                                text: item.label
                                maximumLineCount: 1
                                elide: Text.ElideRight
                            }

                            IconThemeScope {
                                id: trailingScope
                                visible: item.trailing !== null
                                anchors.verticalCenter: parent.verticalCenter
                                width: trailingLoader.width
                                height: trailingLoader.height
                                size: item.look.trailingIconSize
                                color: item.look.trailingIconColor

                                Loader {
                                    id: trailingLoader
                                    objectName: "varnel.vexa_kit.sidebarItem.trailing"
                                    sourceComponent: item.trailing
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
