import QtQuick
import varnel.vexa_kit

// The kit's text: `steps` chain typography roles, weights, the monospace family and scheme colours
// ("labelSmall", "semiBold", "onSurfaceVariant" …) over the ambient text style. Plain text always.
Text {
    id: wrapped

    property var steps: []

    textFormat: Text.PlainText
    font: style.value.font
    color: style.value.color
    lineHeightMode: style.value.lineHeightMode
    lineHeight: style.value.lineHeight

    WrappedTextStyle {
        id: style
        steps: wrapped.steps
    }
}
