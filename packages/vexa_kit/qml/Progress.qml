import QtQuick
import varnel.vexa_kit

// The kit's horizontal progress bar, as wide as it is made: a rounded track with a fill for `value`
// between `min` and `max`, or, without a value, a segment sweeping across it endlessly. The fill's
// width animates unless `disableAnimation`; the bar reads out "N%" or the loading label. A caller's
// style comes from C++ (`look.setStyle`).
Item {
    id: progress

    // Undefined or null: indeterminate.
    property var value: undefined
    property real min: 0
    property real max: 1
    property bool disableAnimation: false
    property alias size: progressLook.size
    property alias tone: progressLook.tone
    // Not shown: the bar's readers name it by it.
    property string label
    readonly property alias look: progressLook
    readonly property alias animation: loop
    readonly property var rp: progressLook.value
    readonly property bool determinate: progress.value !== undefined && progress.value !== null
    readonly property real fraction: progress.determinate ? progressLook.fraction(progress.value, progress.min, progress.max) : 0

    implicitHeight: progress.rp.height

    ProgressStyle {
        id: progressLook
        objectName: "varnel.vexa_kit.progress.style"
        animated: !progress.disableAnimation
    }

    LoadingAnimation {
        id: loop
        objectName: "varnel.vexa_kit.progress.animation"
        // Stopped while hidden: each step asks the window for a frame.
        period: progress.determinate || !progress.visible ? 0 : progress.rp.periodMs
    }

    AnimatedValueBuilder {
        id: fillWidth
        value: progress.width * progress.fraction
        duration: progress.rp.fillDurationMs
        curve: progress.rp.curve
    }

    ProgressPainter {
        objectName: "varnel.vexa_kit.progress.bar"
        // What the bar reads out. Qt 6.4 gives a Qt Quick progress bar no value interface, so readers
        // find it in the description.
        readonly property string value: progress.determinate ? progressLook.valueText(progress.fraction)
                                                             : VexaLocalizations.loadingLabel
        anchors.fill: parent
        borderRadius: progress.rp.borderRadius
        trackColor: progress.rp.trackColor
        fillColor: progress.rp.fillColor
        fillLeft: progress.determinate ? 0 : progressLook.segmentLeft(progress.width, loop.progress)
        fillWidth: progress.determinate ? fillWidth.current : progress.width * progress.rp.segmentFraction
        Accessible.role: Accessible.ProgressBar
        Accessible.name: progress.label
        Accessible.description: value
    }
}
