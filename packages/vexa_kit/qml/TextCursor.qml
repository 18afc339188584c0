import QtQuick
import varnel.vexa_kit

// The caret of a kit text input: shown while `shown` and nothing is selected, blinking at the
// platform's flash rate as desktop carets do.
Rectangle {
    id: caret

    property bool shown: false
    // Half the platform's flash time; 0 keeps the caret solid.
    property int blinkMs
    readonly property Item input: caret.parent

    visible: caret.shown && caret.input !== null && caret.input.selectionStart === caret.input.selectionEnd
    onVisibleChanged: caret.opacity = 1

    SequentialAnimation on opacity {
        running: caret.visible && caret.blinkMs > 0
        loops: Animation.Infinite
        PauseAnimation { duration: caret.blinkMs }
        PropertyAction { value: 0 }
        PauseAnimation { duration: caret.blinkMs }
        PropertyAction { value: 1 }
    }
}
