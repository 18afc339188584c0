import QtQuick
import varnel.vexa_kit

// A segmented row of options on a rounded container. The option whose value equals `value` sits on a
// raised fill with a soft shadow and a semi-bold label; a tap on any option, the selected one
// included, reports its value through `changed`, and the owner keeps the selection. `items` are
// {value, label, icon, showLabel}: `icon` a Component or absent, `showLabel` false for an icon-only
// option, whose label still names it. With `expanded` the options share the group's width equally.
Item {
    id: group

    signal changed(var value)

    property var items: []
    property var value
    property bool groupEnabled: true
    property alias size: groupLook.size
    property bool expanded: false
    // Undefined: the callback is given exactly when `changed` has a handler. A view that forwards
    // `changed` says whether its own callback is given.
    property var hasCallback: undefined
    readonly property alias look: groupLook
    // Decided once the group is complete: whether `changed` has a handler.
    property bool handled: false
    readonly property bool interactive: group.groupEnabled
                                        && (group.hasCallback !== undefined ? !!group.hasCallback : group.handled)

    implicitWidth: surface.implicitWidth
    implicitHeight: surface.implicitHeight

    Component.onCompleted: group.handled = groupLook.handles(group, "changed(QVariant)")

    ToggleGroupStyle {
        id: groupLook
        objectName: "varnel.vexa_kit.toggleGroup.style"
        groupEnabled: group.groupEnabled
    }

    OutlinedContainer {
        id: surface
        objectName: "varnel.vexa_kit.toggleGroup.container"
        width: group.expanded ? group.width : implicitWidth
        Component.onCompleted: groupLook.container = surface.look

        Row {
            id: row
            objectName: "varnel.vexa_kit.toggleGroup.row"
            spacing: groupLook.value.gap
            // Each option's width when the group is expanded.
            readonly property real share: {
                const count = group.items ? group.items.length : 0;
                if (count === 0)
                    return 0;
                const inner = surface.width - surface.look.shown.paddingLeft - surface.look.shown.paddingRight;
                return Math.max(0, (inner - row.spacing * (count - 1)) / count);
            }

            Repeater {
                model: group.items

                Clickable {
                    id: option
                    required property var modelData
                    required property int index
                    readonly property var rg: groupLook.value
                    readonly property bool selected: groupLook.selects(option.modelData.value, group.value)
                    readonly property bool showsLabel: option.modelData.showLabel === undefined
                                                       || !!option.modelData.showLabel
                    property bool hovered: false
                    readonly property real naturalWidth: Math.max(option.rg.itemMinWidth,
                                                                  content.implicitWidth + option.rg.itemPaddingLeft
                                                                  + option.rg.itemPaddingRight)

                    objectName: "varnel.vexa_kit.toggleGroup.option." + option.index
                    anchors.verticalCenter: parent.verticalCenter
                    width: group.expanded ? row.share : option.naturalWidth
                    height: option.rg.itemHeight
                    enabled: group.interactive
                    isButton: false
                    enableFeedback: true
                    offsetOnHover: false
                    pressStyle: option.rg.clickableStyle
                    onPressed: group.changed(option.modelData.value)
                    onHover: isHovered => option.hovered = isHovered

                    Accessible.role: Accessible.RadioButton
                    Accessible.name: String(option.modelData.label)
                    Accessible.checkable: true
                    Accessible.checked: option.selected

                    InjectedCast {
                        objectName: "varnel.vexa_kit.toggleGroup.cast"
                        width: option.width
                        height: option.height
                        shadows: option.rg.selectedShadows
                        borderRadius: option.rg.itemRadius
                        active: option.selected
                        duration: option.rg.durationMs

                        Rectangle {
                            id: box
                            objectName: "varnel.vexa_kit.toggleGroup.box"
                            anchors.fill: parent
                            radius: option.rg.itemRadius.topLeft
                            color: option.selected ? option.rg.selectedBackground : option.rg.unselectedBackground
                            Behavior on color {
                                enabled: groupLook.settled
                                ColorAnimation { duration: option.rg.durationMs; easing: option.rg.curve }
                            }

                            Row {
                                id: content
                                objectName: "varnel.vexa_kit.toggleGroup.content"
                                anchors.centerIn: parent

                                IconThemeScope {
                                    visible: !!option.modelData.icon
                                    anchors.verticalCenter: parent.verticalCenter
                                    size: option.rg.iconSize
                                    color: option.selected ? option.rg.selectedIconColor : option.rg.iconColor
                                    width: iconLoader.implicitWidth
                                    height: iconLoader.implicitHeight
                                    Loader {
                                        id: iconLoader
                                        objectName: "varnel.vexa_kit.toggleGroup.icon"
                                        sourceComponent: option.modelData.icon ? option.modelData.icon : null
                                    }
                                }

                                // As wide as the semi-bold label, so selecting never moves anything.
                                Item {
                                    id: labelBox
                                    objectName: "varnel.vexa_kit.toggleGroup.labelBox"
                                    visible: option.showsLabel
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: option.showsLabel ? implicitWidth : 0
                                    height: implicitHeight
                                    implicitWidth: Math.max(sizer.implicitWidth, label.implicitWidth)
                                                   + option.rg.labelPaddingLeft + option.rg.labelPaddingRight
                                    implicitHeight: label.implicitHeight + option.rg.labelPaddingTop
                                                    + option.rg.labelPaddingBottom
                                    clip: true

                                    DefaultTextStyle {
                                        visible: false
                                        font: option.rg.selectedLabelStyle.font
                                        color: option.rg.selectedLabelStyle.color
                                        lineHeight: option.rg.selectedLabelStyle.lineHeight
                                        WrappedText {
                                            id: sizer
                                            objectName: "varnel.vexa_kit.toggleGroup.sizer"
                                            text: option.modelData.label
                                            textFormat: Text.PlainText
                                            maximumLineCount: 1
                                        }
                                    }

                                    DefaultTextStyle {
                                        readonly property var shownStyle: option.selected ? option.rg.selectedLabelStyle
                                                                                          : option.rg.labelStyle
                                        x: (labelBox.width - label.implicitWidth) / 2
                                        y: option.rg.labelPaddingTop
                                        width: label.implicitWidth
                                        height: label.implicitHeight
                                        font: shownStyle.font
                                        color: shownStyle.color
                                        lineHeight: shownStyle.lineHeight
                                        WrappedText {
                                            id: label
                                            objectName: "varnel.vexa_kit.toggleGroup.label"
                                            text: option.modelData.label
                                            textFormat: Text.PlainText
                                            maximumLineCount: 1
                                        }
                                    }
                                }
                            }

                            Rectangle {
                                objectName: "varnel.vexa_kit.toggleGroup.overlay"
                                readonly property var wash: group.interactive && option.hovered
                                                            ? option.rg.hoverOverlay : option.rg.hoverOverlayRest
                                anchors.fill: parent
                                visible: wash !== undefined
                                radius: box.radius
                                color: wash !== undefined ? wash : option.rg.unselectedBackground
                                Behavior on color {
                                    enabled: groupLook.settled
                                    ColorAnimation { duration: option.rg.durationMs; easing: option.rg.curve }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
