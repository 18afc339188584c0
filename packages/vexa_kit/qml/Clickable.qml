import QtQuick
import varnel.vexa_kit

// The kit's pressable primitive: wraps its content, reports presses (a second one within 300 ms is
// `doublePressed` when that has a handler), pressed, hover and keyboard-focus changes, shrinks the
// content while pressed, dims it when disabled and draws the keyboard focus ring around it.
Item {
    id: clickable

    signal pressed()
    signal doublePressed()
    signal tapCancel()
    signal pressedChange(var isPressed)
    signal hover(var isHovered)
    signal keyboardFocus(var isHighlighted)

    property bool showFocusOutline: true
    // A FocusNode through which the owner asks for and follows this clickable's keyboard focus.
    property FocusNode focusNode: null
    // The object whose signals report and whose handlers count as given (a host view may take them).
    property QtObject reportsTo: clickable
    property alias pressStyle: area.pressStyle
    readonly property alias handlesPress: area.handlesPress
    property bool isButton: true
    property alias enableFeedback: area.enableFeedback
    property alias offsetOnHover: area.offsetOnHover
    readonly property alias isPressed: area.isPressed
    readonly property alias isHovered: area.isHovered
    readonly property alias isFocusHighlighted: area.isFocusHighlighted
    default property alias content: feedback.data

    implicitWidth: feedback.childrenRect.width
    implicitHeight: feedback.childrenRect.height

    Accessible.role: clickable.isButton ? Accessible.Button : Accessible.NoRole

    FocusNodeLink {
        node: clickable.focusNode
        item: area
    }

    ClickableArea {
        id: area
        objectName: "varnel.vexa_kit.clickable.area"
        anchors.fill: parent
        view: clickable.reportsTo
        interactive: clickable.enabled

        Item {
            id: feedback
            objectName: "varnel.vexa_kit.clickable.feedback"
            anchors.fill: parent
            opacity: area.interactive ? 1 : area.look.disabledOpacity
            scale: area.look.scale
            transform: Translate {
                x: area.look.offsetX
                y: area.look.offsetY
                Behavior on x { NumberAnimation { duration: area.look.pressDurationMs; easing: area.look.curve } }
                Behavior on y { NumberAnimation { duration: area.look.pressDurationMs; easing: area.look.curve } }
            }
            Behavior on scale { NumberAnimation { duration: area.look.pressDurationMs; easing: area.look.curve } }
        }
    }

    FocusOutline {
        anchors.fill: parent
        visible: clickable.showFocusOutline
        shown: clickable.enabled && area.isFocusHighlighted
        styleLook: area.focusOutline
    }
}
