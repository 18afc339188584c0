import QtQuick
import varnel.vexa_kit

// Two or more ResizablePane children side by side (horizontal) or one above the other (vertical),
// with a divider between each pair of neighbours: the pointer drags it along the main axis, the arrow
// keys move it by a hundredth while it has focus, and assistive technology sets it as a slider.
// `resize` reports every pane's size after each change the user makes.
Item {
    id: resizable

    signal resize(var sizes)

    default property alias panes: box.data
    property alias direction: box.direction
    readonly property alias sizes: box.sizes
    readonly property var look: style.value

    ResizableStyle {
        id: style
        objectName: "varnel.vexa_kit.resizable.style"
    }

    ResizableBox {
        id: box
        objectName: "varnel.vexa_kit.resizable.box"
        anchors.fill: parent
        onResized: sizes => resizable.resize(sizes)
    }

    Repeater {
        model: box.dividersShown ? box.dividerCount : 0

        delegate: Item {
            id: divider
            objectName: "varnel.vexa_kit.resizable.divider"

            required property int index
            readonly property bool horizontal: box.direction === ResizableBox.Horizontal
            readonly property real position: {
                box.sizes;
                box.width;
                box.height;
                return box.dividerPosition(divider.index);
            }
            readonly property bool dragged: box.draggingDivider === divider.index
            readonly property bool hovered: box.hoveredDivider === divider.index
            readonly property bool ringShown: divider.activeFocus && box.keyboardHighlight
            readonly property real thickness: divider.dragged ? resizable.look.activeThickness : resizable.look.thickness

            // Read by assistive technology: a slider over the range the pane before may take, in
            // percents. Qt Quick gives a slider no value text, so the spoken value is its description.
            readonly property int value: {
                box.sizes;
                return box.dividerPercent(divider.index);
            }
            readonly property string valueText: {
                box.sizes;
                return box.dividerValueLabel(divider.index, 0);
            }
            readonly property string increasedValue: {
                box.sizes;
                return box.dividerValueLabel(divider.index, 0.01);
            }
            readonly property string decreasedValue: {
                box.sizes;
                return box.dividerValueLabel(divider.index, -0.01);
            }
            readonly property int minimumValue: {
                box.sizes;
                return box.dividerMinimumPercent(divider.index);
            }
            readonly property int maximumValue: {
                box.sizes;
                return box.dividerMaximumPercent(divider.index);
            }
            readonly property int stepSize: 1

            x: divider.horizontal ? divider.position - resizable.look.hitSize / 2 : 0
            y: divider.horizontal ? 0 : divider.position - resizable.look.hitSize / 2
            width: divider.horizontal ? resizable.look.hitSize : resizable.width
            height: divider.horizontal ? resizable.height : resizable.look.hitSize
            activeFocusOnTab: true

            Accessible.role: Accessible.Slider
            Accessible.name: box.dividerLabel()
            Accessible.description: divider.valueText
            Accessible.focusable: true
            Accessible.onIncreaseAction: box.moveDivider(divider.index, 0.01)
            Accessible.onDecreaseAction: box.moveDivider(divider.index, -0.01)

            onRingShownChanged: {
                if (divider.ringShown)
                    box.focusedDivider = divider.index;
                else if (box.focusedDivider === divider.index)
                    box.focusedDivider = -1;
            }

            Keys.onPressed: event => {
                if (event.modifiers !== Qt.NoModifier)
                    return;
                let step = 0;
                if (divider.horizontal && event.key === Qt.Key_Right)
                    step = 1;
                else if (divider.horizontal && event.key === Qt.Key_Left)
                    step = -1;
                else if (!divider.horizontal && event.key === Qt.Key_Down)
                    step = 1;
                else if (!divider.horizontal && event.key === Qt.Key_Up)
                    step = -1;
                if (step === 0)
                    return;
                event.accepted = true;
                box.moveDivider(divider.index, step * 0.01);
            }

            Rectangle {
                id: line
                objectName: "varnel.vexa_kit.resizable.line"
                anchors.centerIn: parent
                width: divider.horizontal ? divider.thickness : parent.width
                height: divider.horizontal ? parent.height : divider.thickness
                color: divider.dragged ? resizable.look.activeColor
                                       : divider.hovered ? resizable.look.hoverColor : resizable.look.color
                Behavior on color {
                    enabled: style.settled
                    ColorAnimation { duration: resizable.look.durationMs; easing: resizable.look.curve }
                }
                Behavior on width {
                    enabled: style.settled
                    NumberAnimation { duration: resizable.look.durationMs; easing: resizable.look.curve }
                }
                Behavior on height {
                    enabled: style.settled
                    NumberAnimation { duration: resizable.look.durationMs; easing: resizable.look.curve }
                }
            }

            FocusOutline {
                objectName: "varnel.vexa_kit.resizable.focusOutline"
                x: line.x
                y: line.y
                width: line.width
                height: line.height
                shown: box.focusedDivider === divider.index
                styleLook: resizable.look.focusOutline
            }

            // Hover, the resize cursor and the drag along the main axis. Movement is read in scene
            // coordinates, since the divider moves with the pointer.
            MouseArea {
                id: grab
                objectName: "varnel.vexa_kit.resizable.grab"
                anchors.fill: parent
                hoverEnabled: true
                preventStealing: true
                cursorShape: divider.horizontal ? Qt.SplitHCursor : Qt.SplitVCursor
                property real last: 0

                function along(mouse) {
                    const at = grab.mapToItem(null, mouse.x, mouse.y);
                    return divider.horizontal ? at.x : at.y;
                }
                function stop() {
                    if (box.draggingDivider === divider.index)
                        box.draggingDivider = -1;
                }

                onEntered: box.hoveredDivider = divider.index
                onExited: {
                    if (box.hoveredDivider === divider.index)
                        box.hoveredDivider = -1;
                }
                onPressed: mouse => {
                    grab.last = grab.along(mouse);
                }
                onPositionChanged: mouse => {
                    if (!grab.pressed)
                        return;
                    const now = grab.along(mouse);
                    if (now === grab.last)
                        return;
                    box.draggingDivider = divider.index;
                    box.dragDivider(divider.index, now - grab.last);
                    grab.last = now;
                }
                onReleased: grab.stop()
                onCanceled: grab.stop()
            }
        }
    }
}
