import QtQuick
import varnel.vexa_kit

// The kit's push button: a label (`text`, or the view `child` makes), optionally between `leading`
// and `trailing` views, in one of ten variants, six sizes and three shapes. Everything it draws comes
// from its ButtonStyle; the state's text style and icon theme reach the content through the ambient
// scopes. It is disabled unless `interactive` says otherwise or it has an `onPressed` handler. Right
// to left, the row runs from the right edge and `alignment` counts from there.
Item {
    id: button

    signal pressed()
    signal hover(var isHovered)

    property string text
    // A view as the label, made in place of `text`.
    property Component child: null
    property Component leading: null
    property Component trailing: null
    property alias variant: style.variant
    property alias size: style.size
    property alias shape: style.shape
    // Undefined: interactive exactly when the button has an `onPressed` handler.
    property var interactive: undefined
    // Where the label sits in its box: centred when alone, at the start beside other views.
    property var alignment: undefined
    property bool expanded: false
    // A FocusNode through which the owner asks for and follows the button's keyboard focus.
    property alias focusNode: clickable.focusNode
    readonly property alias buttonStyle: style
    readonly property bool isEnabled: button.interactive !== undefined ? !!button.interactive : clickable.handlesPress
    readonly property bool hovered: clickable.isHovered
    readonly property bool focused: clickable.isFocusHighlighted
    readonly property bool isPressed: clickable.isPressed
    readonly property var look: style.value

    readonly property bool hasSides: button.leading !== null || button.trailing !== null
    readonly property Item labelItem: button.child !== null ? childLoader : label
    readonly property real labelWidth: button.labelItem.visible ? button.labelItem.implicitWidth : 0
    readonly property real leadingExtent: leadingLoader.item ? leadingLoader.width + button.look.gap : 0
    readonly property real trailingExtent: trailingLoader.item ? trailingLoader.width + button.look.gap : 0
    readonly property real contentWidth: button.leadingExtent + button.labelWidth + button.trailingExtent
    readonly property real contentHeight: Math.max(button.labelItem.implicitHeight, leadingLoader.height,
                                                   trailingLoader.height)
    // Where the label goes: centred when alone, at the start beside other views.
    readonly property int placing: button.alignment !== undefined ? (button.alignment & Qt.AlignHorizontal_Mask)
                                   : (button.hasSides ? Qt.AlignLeft : Qt.AlignHCenter)
    // The label's room in the row, left to right: what the sides leave, else the label's own width.
    readonly property real slotX: button.hasSides ? button.leadingExtent
                                  : button.offsetIn(body.width, button.labelWidth)
    readonly property real slotWidth: button.hasSides
                                      ? Math.max(0, body.width - button.leadingExtent - button.trailingExtent)
                                      : button.labelWidth

    // Where something of `width` starts in `room` for the label's placing, left to right.
    function offsetIn(room, width) {
        return button.placing === Qt.AlignLeft ? 0 : button.placing === Qt.AlignRight ? room - width : (room - width) / 2
    }
    // An x laid out left to right, mirrored in a right-to-left row.
    function placed(x, width) {
        return button.look.mirrored ? body.width - x - width : x
    }

    implicitWidth: button.look.hasWidth
                   ? Math.max(button.look.minWidth, button.look.fixedWidth)
                   : Math.max(button.look.minWidth,
                              button.contentWidth + button.look.paddingLeft + button.look.paddingRight)
    implicitHeight: Math.max(button.look.minHeight,
                             button.contentHeight + button.look.paddingTop + button.look.paddingBottom)
    width: button.expanded && button.parent ? button.parent.width : button.implicitWidth
    activeFocusOnTab: false

    ButtonStyle {
        id: style
        objectName: "varnel.vexa_kit.button.style"
        disabled: !button.isEnabled
        hovered: button.hovered
        focused: button.focused
        pressed: button.isPressed
    }

    FocusOutline {
        objectName: "varnel.vexa_kit.button.focusOutline"
        anchors.fill: parent
        shown: !style.disabled && style.focused
        styleLook: button.look.focusOutline

        Clickable {
            id: clickable
            objectName: "varnel.vexa_kit.button.clickable"
            anchors.fill: parent
            reportsTo: button
            enabled: button.isEnabled
            showFocusOutline: false
            offsetOnHover: true
            pressStyle: button.look.pressStyle

            InjectedCast {
                objectName: "varnel.vexa_kit.button.cast"
                width: button.width
                height: button.height
                shadows: button.look.shadows
                borderRadius: button.look.surfaceRadius
                active: button.look.castActive
                duration: button.look.pressDurationMs

                SurfaceBlur {
                    objectName: "varnel.vexa_kit.button.glass"
                    anchors.fill: parent
                    active: button.look.glass
                    blur: button.look.blur
                    sheen: button.look.sheen
                    borderRadius: button.look.surfaceRadius

                    Rectangle {
                        id: box
                        objectName: "varnel.vexa_kit.button.box"
                        anchors.fill: parent
                        radius: button.look.radius
                        color: button.look.background
                        border.width: button.look.borderWidth
                        border.color: button.look.borderColor
                        Behavior on color {
                            enabled: style.settled
                            ColorAnimation { duration: button.look.durationMs; easing: button.look.curve }
                        }
                        Behavior on border.color {
                            enabled: style.settled
                            ColorAnimation { duration: button.look.durationMs; easing: button.look.curve }
                        }

                        DefaultTextStyle {
                            id: body
                            objectName: "varnel.vexa_kit.button.body"
                            x: button.look.paddingLeft
                            y: button.look.paddingTop
                            width: box.width - button.look.paddingLeft - button.look.paddingRight
                            height: box.height - button.look.paddingTop - button.look.paddingBottom
                            font: button.look.labelFont
                            color: button.look.labelColor
                            // Undefined resets it to the ambient line height.
                            lineHeight: button.look.lineHeight

                            IconThemeScope {
                                anchors.fill: parent
                                size: button.look.iconSize
                                color: button.look.iconColor

                                Loader {
                                    id: leadingLoader
                                    objectName: "varnel.vexa_kit.button.leading"
                                    sourceComponent: button.leading
                                    x: button.placed(0, leadingLoader.width)
                                    anchors.verticalCenter: parent.verticalCenter
                                }

                                WrappedText {
                                    id: label
                                    objectName: "varnel.vexa_kit.button.label"
                                    text: button.text
                                    visible: button.child === null && button.text.length > 0
                                    anchors.verticalCenter: parent.verticalCenter
                                    x: button.placed(button.slotX, button.slotWidth)
                                    width: button.slotWidth
                                    // Mirrored, the start of the line is its right end.
                                    LayoutMirroring.enabled: button.look.mirrored
                                    horizontalAlignment: button.placing === Qt.AlignRight ? Text.AlignRight
                                                         : button.placing === Qt.AlignHCenter && button.hasSides
                                                           ? Text.AlignHCenter : Text.AlignLeft
                                    elide: Text.ElideRight
                                }

                                Loader {
                                    id: childLoader
                                    objectName: "varnel.vexa_kit.button.child"
                                    sourceComponent: button.child
                                    visible: button.child !== null
                                    anchors.verticalCenter: parent.verticalCenter
                                    x: button.placed(button.slotX + (button.hasSides
                                                     ? button.offsetIn(button.slotWidth, childLoader.width) : 0),
                                                     childLoader.width)
                                }

                                IconThemeScope {
                                    x: button.placed(body.width - trailingLoader.width, trailingLoader.width)
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: trailingLoader.width
                                    height: trailingLoader.height
                                    size: button.look.trailingIconSize
                                    color: button.look.trailingIconColor

                                    Loader {
                                        id: trailingLoader
                                        objectName: "varnel.vexa_kit.button.trailing"
                                        sourceComponent: button.trailing
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    DashedContainer {
        objectName: "varnel.vexa_kit.button.dashes"
        anchors.fill: parent
        visible: button.look.dashed
        color: button.look.dashColor
        borderRadius: button.look.corners
    }
}
