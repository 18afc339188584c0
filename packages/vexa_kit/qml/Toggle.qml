import QtQuick
import varnel.vexa_kit

// The kit's on/off switch: a pill track whose round thumb slides to the far end when `value` is on.
// The owner keeps the value: a tap reports the negated value through `changed`, and only the owner's
// new `value` moves the thumb. When the toggle's own tap is applied, a transparent pill of the
// functional surface (the lens) flashes over the sliding thumb. Without a `changed` handler the
// toggle is read-only; `interactive` overrides whether it looks and acts enabled.
Item {
    id: toggle

    signal changed(bool value)

    property bool value: false
    property alias size: style.size
    // Undefined: enabled exactly when `changed` has a handler.
    property var interactive: undefined
    // Undefined: the callback is given exactly when `changed` has a handler. A view that forwards
    // `changed` says whether its own callback is given.
    property var hasCallback: undefined
    property bool handled: false
    readonly property bool hasOnChanged: toggle.hasCallback !== undefined ? !!toggle.hasCallback : toggle.handled
    readonly property bool isEnabled: toggle.interactive !== undefined ? !!toggle.interactive : toggle.hasOnChanged
    readonly property alias toggleStyle: style
    readonly property alias controller: controller
    readonly property bool hovered: clickable.isHovered
    readonly property bool isPressed: clickable.isPressed
    readonly property bool focused: clickable.isFocusHighlighted
    readonly property var look: style.value
    readonly property bool lensShown: lensLoader.active

    function tap() {
        if (!toggle.hasOnChanged)
            return
        controller.arm()
        toggle.changed(!toggle.value)
    }

    implicitWidth: touchTarget.implicitWidth
    implicitHeight: touchTarget.implicitHeight
    activeFocusOnTab: false

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: toggle.value

    Component.onCompleted: toggle.handled = style.handles(toggle, "changed(bool)")

    ToggleStyle {
        id: style
        objectName: "varnel.vexa_kit.toggle.style"
        toggleEnabled: toggle.isEnabled
        on: toggle.value
        hovered: toggle.hovered
        pressed: toggle.isPressed
    }

    ToggleController {
        id: controller
        objectName: "varnel.vexa_kit.toggle.controller"
        value: toggle.value
        toggleEnabled: toggle.isEnabled
        durationMs: toggle.look.durationMs
    }

    TouchTarget {
        id: touchTarget
        objectName: "varnel.vexa_kit.toggle.touchTarget"
        minimum: 24
        implicitWidth: clickable.implicitWidth
        implicitHeight: clickable.implicitHeight

        Clickable {
            id: clickable
            objectName: "varnel.vexa_kit.toggle.clickable"
            implicitWidth: toggle.look.trackWidth
            implicitHeight: toggle.look.trackHeight
            width: implicitWidth
            height: implicitHeight
            enabled: toggle.isEnabled
            showFocusOutline: false
            isButton: false
            enableFeedback: toggle.isEnabled
            offsetOnHover: false
            pressStyle: toggle.look.pressStyle
            onPressed: toggle.tap()

            FocusOutline {
                objectName: "varnel.vexa_kit.toggle.focusOutline"
                width: toggle.look.trackWidth
                height: toggle.look.trackHeight
                shown: toggle.isEnabled && toggle.focused
                styleLook: toggle.look.focusOutline

                Item {
                    id: stack
                    objectName: "varnel.vexa_kit.toggle.stack"
                    width: toggle.look.trackWidth
                    height: toggle.look.trackHeight

                    OutlinedContainer {
                        id: track
                        objectName: "varnel.vexa_kit.toggle.track"
                        width: toggle.look.trackWidth
                        height: toggle.look.trackHeight
                        Component.onCompleted: style.track = track.look

                        Item {
                            id: padded
                            objectName: "varnel.vexa_kit.toggle.padded"
                            x: toggle.look.paddingLeft
                            y: toggle.look.paddingTop
                            width: toggle.look.trackWidth - toggle.look.paddingLeft - toggle.look.paddingRight
                            height: toggle.look.trackHeight - toggle.look.paddingTop - toggle.look.paddingBottom

                            InjectedCast {
                                id: thumb
                                objectName: "varnel.vexa_kit.toggle.thumb"
                                x: toggle.value ? toggle.look.thumbTravel : 0
                                width: toggle.look.thumbSize
                                height: toggle.look.thumbSize
                                shadows: toggle.look.thumbShadows
                                borderRadius: toggle.look.thumbCorners
                                Behavior on x {
                                    enabled: style.settled
                                    NumberAnimation { duration: toggle.look.durationMs; easing: toggle.look.curve }
                                }

                                Rectangle {
                                    objectName: "varnel.vexa_kit.toggle.thumbFill"
                                    anchors.fill: parent
                                    radius: width / 2
                                    color: style.thumbColor
                                }
                            }
                        }
                    }

                    Loader {
                        id: lensLoader
                        objectName: "varnel.vexa_kit.toggle.lens"
                        active: toggle.isEnabled && toggle.look.durationMs > 0 && controller.lensRunning
                        x: padded.x + thumb.x + toggle.look.lensX
                        y: padded.y + thumb.y + toggle.look.lensY
                        // The lens only shows; presses go to the toggle.
                        enabled: false
                        sourceComponent: OutlinedContainer {
                            id: lens
                            objectName: "varnel.vexa_kit.toggle.lensSurface"
                            role: OutlinedContainerStyle.Functional
                            opacity: style.lensOpacity(controller.lensProgress)
                            Component.onCompleted: style.lens = lens.look
                        }
                    }
                }
            }
        }
    }
}
