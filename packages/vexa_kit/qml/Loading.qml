import QtQuick
import varnel.vexa_kit

// The kit's activity indicator: a turning arc, three dots in a wave, a sliding bar or a pulsing disc,
// looping only while it is shown, and announced by the localised loading label. A frame changes
// only the indicator's own nodes (the spinner paints into a texture of its own), so nothing around it
// is drawn again. A caller's style comes from C++ (`look.setStyle`).
Item {
    id: loading

    property alias variant: loadingLook.variant
    property alias tone: loadingLook.tone
    readonly property alias look: loadingLook
    readonly property alias animation: loop
    readonly property var rl: loadingLook.value
    readonly property var frame: loadingLook.frameAt(loop.progress)
    readonly property bool isBar: loadingLook.variant === LoadingStyle.Bar

    implicitWidth: loading.isBar ? loading.rl.barWidth : loading.rl.size
    implicitHeight: loading.isBar ? loading.rl.barHeight : loading.rl.size

    LoadingStyle {
        id: loadingLook
        objectName: "varnel.vexa_kit.loading.style"
    }

    LoadingAnimation {
        id: loop
        objectName: "varnel.vexa_kit.loading.animation"
        // Stopped while hidden (here or by any item above): each step asks the window for a frame,
        // and a panel keeps its hidden indicator for the next time it loads.
        period: !loading.visible ? 0 : loading.rl.periodMs
    }

    Item {
        objectName: "varnel.vexa_kit.loading.semantics"
        // Qt Quick has no live regions: the flag is kept here for whoever reads the item.
        readonly property bool liveRegion: true
        width: loading.implicitWidth
        height: loading.implicitHeight
        Accessible.role: Accessible.Indicator
        Accessible.name: VexaLocalizations.loadingLabel

        SpinnerPainter {
            objectName: "varnel.vexa_kit.loading.spinner"
            visible: loadingLook.variant === LoadingStyle.Spinner
            anchors.fill: parent
            color: loading.rl.color
            trackColor: loading.rl.trackColor
            strokeWidth: loading.rl.strokeWidth
            sweep: loading.rl.sweep
            startAngle: loading.frame.arcStart
        }

        Row {
            objectName: "varnel.vexa_kit.loading.dots"
            visible: loadingLook.variant === LoadingStyle.Dots
            anchors.centerIn: parent
            spacing: loading.rl.dotGap

            Repeater {
                model: 3

                Rectangle {
                    required property int index
                    objectName: "varnel.vexa_kit.loading.dot." + index
                    width: loading.rl.dotSize
                    height: loading.rl.dotSize
                    radius: loading.rl.squareRadius
                    color: loading.rl.color
                    opacity: index === 0 ? loading.frame.dot0 : index === 1 ? loading.frame.dot1 : loading.frame.dot2
                }
            }
        }

        Item {
            objectName: "varnel.vexa_kit.loading.bar"
            visible: loading.isBar
            anchors.fill: parent
            clip: true

            Rectangle {
                objectName: "varnel.vexa_kit.loading.track"
                anchors.fill: parent
                radius: loading.rl.squareRadius
                color: loading.rl.trackColor
            }
            Rectangle {
                objectName: "varnel.vexa_kit.loading.segment"
                x: loading.frame.barSegmentX
                width: loading.rl.barWidth * loading.rl.barSegmentFraction
                height: parent.height
                radius: loading.rl.squareRadius
                color: loading.rl.color
            }
        }

        Item {
            objectName: "varnel.vexa_kit.loading.pulse"
            visible: loadingLook.variant === LoadingStyle.Pulse
            anchors.fill: parent
            clip: true

            Rectangle {
                objectName: "varnel.vexa_kit.loading.ring"
                anchors.fill: parent
                radius: loading.rl.ringRadius
                color: loading.rl.color
                scale: loading.frame.ringScale
                opacity: loading.frame.ringOpacity
            }
            Rectangle {
                objectName: "varnel.vexa_kit.loading.core"
                anchors.centerIn: parent
                width: loading.rl.pulseCoreSize
                height: loading.rl.pulseCoreSize
                radius: loading.rl.squareRadius
                color: loading.rl.color
            }
        }
    }
}
