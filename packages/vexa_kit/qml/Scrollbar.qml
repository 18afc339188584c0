import QtQuick
import QtQuick.Templates as T
import varnel.vexa_kit

// The kit scrollbar, laid over the scroll view it serves (`target`): a slim thumb that thickens and
// darkens while hovered or dragged, shown while the view moves and faded out after it stops, and a
// one-pixel accessibility slider at the bottom-left corner that reports the position in percent and
// scrolls in tenths. `hidden` draws no thumb but keeps the slider. Pointer input reaches the view
// everywhere except on the thumb's track.
Item {
    id: root

    property Item target
    property alias axis: tracker.axis
    property alias visibility: look.visibility
    readonly property alias look: look
    readonly property alias tracker: tracker

    ScrollbarStyle {
        id: look
        objectName: "varnel.vexa_kit.scrollbar.style"
    }

    ScrollbarTracker {
        id: tracker
        target: root.target
    }

    T.ScrollBar {
        id: bar
        objectName: "varnel.vexa_kit.scrollbar.bar"

        // How far the thumb has grown towards its active look, 0 … 1.
        property real hoverProgress: bar.hovered || bar.pressed ? 1 : 0
        readonly property var thumb: look.thumbAt(look.value, bar.hoverProgress)

        visible: look.value.drawsThumb
        orientation: tracker.vertical ? Qt.Vertical : Qt.Horizontal
        x: tracker.vertical ? root.width - width : 0
        y: tracker.vertical ? 0 : root.height - height
        width: tracker.vertical ? look.value.footprint : root.width
        height: tracker.vertical ? root.height : look.value.footprint
        topPadding: tracker.vertical ? look.value.inset : 0
        bottomPadding: tracker.vertical ? look.value.inset : 0
        leftPadding: tracker.vertical ? 0 : look.value.inset
        rightPadding: tracker.vertical ? 0 : look.value.inset
        hoverEnabled: true
        interactive: true
        policy: look.value.alwaysShown ? T.ScrollBar.AlwaysOn : T.ScrollBar.AsNeeded
        active: bar.hovered || bar.pressed || (root.target !== null && root.target.moving === true)
        size: tracker.size
        position: tracker.position
        minimumSize: {
            const length = tracker.vertical ? bar.availableHeight : bar.availableWidth;
            return length > 0 ? Math.min(1, look.value.minThumbLength / length) : 0;
        }
        onPositionChanged: if (bar.pressed) tracker.scrollTo(bar.position)
        opacity: 0

        Behavior on hoverProgress {
            NumberAnimation {
                duration: look.value.hoverMs
                easing: look.value.hoverCurve
            }
        }

        background: Rectangle {
            color: look.value.trackColor
        }

        contentItem: Item {
            implicitWidth: look.value.footprint
            implicitHeight: look.value.footprint

            Rectangle {
                objectName: "varnel.vexa_kit.scrollbar.thumb"
                x: tracker.vertical ? bar.thumb.crossInset : 0
                y: tracker.vertical ? 0 : bar.thumb.crossInset
                width: tracker.vertical ? bar.thumb.thickness : parent.width
                height: tracker.vertical ? parent.height : bar.thumb.thickness
                radius: Math.min(look.value.radius, bar.thumb.thickness / 2)
                color: bar.thumb.color
            }
        }

        states: State {
            name: "shown"
            when: look.value.alwaysShown || (bar.active && bar.size < 1)

            PropertyChanges {
                bar.opacity: 1
            }
        }

        transitions: [fadeIn, fadeOut]

        Transition {
            id: fadeIn
            to: "shown"

            NumberAnimation {
                property: "opacity"
                duration: Motion.duration(look.value.fadeMs)
            }
        }

        Transition {
            id: fadeOut
            from: "shown"

            SequentialAnimation {
                // The delay holds the value rather than pausing: Qt times a lone pause with a
                // wall-clock timer, off the animation clock the fade runs on.
                NumberAnimation {
                    target: bar
                    property: "opacity"
                    to: 1
                    duration: Motion.duration(look.value.fadeDelayMs)
                }
                NumberAnimation {
                    target: bar
                    property: "opacity"
                    to: 0
                    duration: Motion.duration(look.value.fadeMs)
                }
            }
        }
    }

    // Blind to the pointer: a plain item takes no pointer input.
    Item {
        objectName: "varnel.vexa_kit.scrollbar.slider"

        readonly property string value: tracker.valueText
        readonly property string increasedValue: tracker.increasedValue
        readonly property string decreasedValue: tracker.decreasedValue

        x: 0
        y: root.height - 1
        width: 1
        height: 1
        Accessible.role: tracker.hasReport ? Accessible.Slider : Accessible.Grouping
        Accessible.name: tracker.valueText
        Accessible.onIncreaseAction: if (tracker.canIncrease) tracker.step(1)
        Accessible.onDecreaseAction: if (tracker.canDecrease) tracker.step(-1)
    }
}
