import QtQuick
import varnel.vexa_kit

// The kit's check box: a box that shows a check mark when `value` is true, a short bar when it is
// null (mixed) and nothing when false, with an optional label and description beside it. It never
// changes its own value: a tap on the row asks its `changed` handler for the negated value (mixed
// counts as off), and the owner sets `value`. Without a handler it is disabled unless `interactive`
// says otherwise; everything it draws comes from its CheckboxStyle.
Item {
    id: root

    signal changed(var requested)

    // true, false, or null for mixed.
    required property var value
    property string label: ""
    // Undefined: as many lines as the label needs.
    property var labelMaxLines: undefined
    property string description: ""
    property alias size: checkLook.size
    // Undefined: enabled exactly when `changed` has a handler.
    property var interactive: undefined
    // A FocusNode through which the owner asks for and follows the check box's keyboard focus.
    property alias focusNode: clickable.focusNode
    readonly property alias checkboxStyle: checkLook
    // Decided once the check box is complete: whether `changed` has a handler.
    property bool hasHandler: false
    readonly property bool isEnabled: root.interactive !== undefined ? !!root.interactive : root.hasHandler

    readonly property bool hasLabel: root.label.length > 0
    readonly property bool hasDescription: root.description.length > 0
    readonly property bool hasText: root.hasLabel || root.hasDescription
    readonly property real boxSize: checkLook.value.boxSize
    readonly property real textX: root.boxSize + (root.hasText ? checkLook.value.gap : 0)
    // Measured on unwrapped copies: a wrapped text's own implicit width follows the width it is given.
    readonly property real textNaturalWidth: Math.max(root.hasLabel ? labelMeasure.implicitWidth : 0,
                                                      root.hasDescription ? descriptionMeasure.implicitWidth : 0)
    readonly property real textWidth: root.hasText ? Math.max(0, Math.min(root.textNaturalWidth, root.width - root.textX)) : 0
    readonly property real textHeight: (root.hasLabel ? labelText.height : 0)
                                       + (root.hasLabel && root.hasDescription ? checkLook.value.lineGap : 0)
                                       + (root.hasDescription ? descriptionText.height : 0)
    readonly property real rowHeight: Math.max(checkLook.value.minHeight, root.boxSize, root.textHeight)

    function handleTap() {
        if (root.hasHandler)
            root.changed(!(root.value === true))
    }

    implicitWidth: root.textX + (root.hasText ? root.textNaturalWidth : 0)
    implicitHeight: root.rowHeight
    activeFocusOnTab: false

    Accessible.role: Accessible.CheckBox
    Accessible.name: root.label
    Accessible.description: root.description
    Accessible.checkable: true
    Accessible.checked: checkLook.checked
    Accessible.checkStateMixed: checkLook.mixed
    Accessible.onToggleAction: if (root.isEnabled) root.handleTap()
    Accessible.onPressAction: if (root.isEnabled) root.handleTap()

    Component.onCompleted: root.hasHandler = checkLook.handles(root)

    CheckboxStyle {
        id: checkLook
        objectName: "varnel.vexa_kit.checkbox.style"
        checkValue: root.value
        checkboxEnabled: root.isEnabled
        hovered: clickable.isHovered
        pressed: clickable.isPressed
        focused: clickable.isFocusHighlighted
        container: box.look
    }

    TouchTarget {
        objectName: "varnel.vexa_kit.checkbox.touchTarget"
        minimum: 24
        width: root.width
        height: root.height

        Clickable {
            id: clickable
            objectName: "varnel.vexa_kit.checkbox.clickable"
            width: root.width
            height: root.height
            enabled: root.isEnabled
            showFocusOutline: false
            isButton: false
            enableFeedback: root.isEnabled
            offsetOnHover: false
            pressStyle: checkLook.value.pressStyle
            onPressed: root.handleTap()

            FocusOutline {
                objectName: "varnel.vexa_kit.checkbox.focusOutline"
                y: root.hasDescription ? 0 : (root.rowHeight - root.boxSize) / 2
                width: root.boxSize
                height: root.boxSize
                shown: root.isEnabled && checkLook.focused
                styleLook: checkLook.value.focusOutline

                Rectangle {
                    objectName: "varnel.vexa_kit.checkbox.stateLayer"
                    x: -checkLook.value.layerOutset
                    y: -checkLook.value.layerOutset
                    width: root.boxSize + 2 * checkLook.value.layerOutset
                    height: root.boxSize + 2 * checkLook.value.layerOutset
                    radius: checkLook.value.layerRadius
                    color: checkLook.value.layerColor
                    Behavior on color {
                        enabled: checkLook.settled
                        ColorAnimation { duration: checkLook.value.durationMs; easing: checkLook.value.curve }
                    }
                }

                OutlinedContainer {
                    id: box
                    objectName: "varnel.vexa_kit.checkbox.box"
                    width: root.boxSize
                    height: root.boxSize

                    Item {
                        objectName: "varnel.vexa_kit.checkbox.marks"
                        width: box.width
                        height: box.height
                        clip: true

                        Icon {
                            id: checkMark
                            objectName: "varnel.vexa_kit.checkbox.check"
                            anchors.centerIn: parent
                            name: "lucide:check"
                            size: checkLook.value.iconSize
                            color: checkLook.value.markColor
                            opacity: checkLook.checked ? 1 : 0
                            scale: checkLook.checked ? 1 : 0
                            Behavior on opacity {
                                enabled: checkLook.settled
                                NumberAnimation { duration: checkLook.value.durationMs; easing: checkLook.value.curve }
                            }
                            Behavior on scale {
                                enabled: checkLook.settled
                                NumberAnimation { duration: checkLook.value.durationMs; easing: checkLook.value.curve }
                            }
                        }

                        Rectangle {
                            objectName: "varnel.vexa_kit.checkbox.mixed"
                            anchors.centerIn: parent
                            width: checkLook.value.mixedMarkWidth
                            height: checkLook.value.mixedMarkHeight
                            radius: Math.min(checkLook.value.mixedMarkRadius, height / 2)
                            color: checkLook.value.markColor
                            opacity: checkLook.mixed ? 1 : 0
                            scale: checkLook.mixed ? 1 : 0
                            Behavior on opacity {
                                enabled: checkLook.settled
                                NumberAnimation { duration: checkLook.value.durationMs; easing: checkLook.value.curve }
                            }
                            Behavior on scale {
                                enabled: checkLook.settled
                                NumberAnimation { duration: checkLook.value.durationMs; easing: checkLook.value.curve }
                            }
                        }
                    }
                }
            }

            Item {
                objectName: "varnel.vexa_kit.checkbox.texts"
                visible: root.hasText
                x: root.textX
                y: root.hasDescription ? 0 : (root.rowHeight - root.textHeight) / 2
                width: root.textWidth
                height: root.textHeight

                DefaultTextStyle {
                    visible: root.hasLabel
                    width: root.textWidth
                    height: labelText.height
                    font: checkLook.value.labelStyle.font
                    color: checkLook.value.labelStyle.color
                    lineHeight: checkLook.value.labelStyle.lineHeight

                    WrappedText {
                        id: labelMeasure
                        visible: false
                        text: root.label
                    }

                    WrappedText {
                        id: labelText
                        objectName: "varnel.vexa_kit.checkbox.label"
                        width: root.textWidth
                        text: root.label
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        // Unset, the unwrapped copy's own (unlimited) count.
                        maximumLineCount: root.labelMaxLines !== undefined ? root.labelMaxLines
                                                                           : labelMeasure.maximumLineCount
                    }
                }

                DefaultTextStyle {
                    visible: root.hasDescription
                    y: root.hasLabel ? labelText.height + checkLook.value.lineGap : 0
                    width: root.textWidth
                    height: descriptionText.height
                    font: checkLook.value.descriptionStyle.font
                    color: checkLook.value.descriptionStyle.color
                    lineHeight: checkLook.value.descriptionStyle.lineHeight

                    WrappedText {
                        id: descriptionMeasure
                        visible: false
                        text: root.description
                    }

                    WrappedText {
                        id: descriptionText
                        objectName: "varnel.vexa_kit.checkbox.description"
                        width: root.textWidth
                        text: root.description
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
