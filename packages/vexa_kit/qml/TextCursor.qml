import QtQuick
import varnel.vexa_kit

// The caret of a kit text input: shown while `shown` and nothing is selected, blinking at the
// platform's flash rate as desktop carets do. The blink is a timer, not an animation: a running
// animation makes the window draw every frame, where the caret needs two frames a second.
Rectangle {
    id: caret

    property bool shown: false
    // Half the platform's flash time; 0 keeps the caret solid.
    property int blinkMs
    readonly property Item input: caret.parent

    visible: caret.shown && caret.input !== null && caret.input.selectionStart === caret.input.selectionEnd
    onVisibleChanged: caret.opacity = 1

    Timer {
        objectName: "varnel.vexa_kit.caret.blink"
        interval: Math.max(1, caret.blinkMs)
        repeat: true
        running: caret.visible && caret.blinkMs > 0
        onRunningChanged: caret.opacity = 1
        onTriggered: caret.opacity = caret.opacity > 0 ? 0 : 1
    }
}
