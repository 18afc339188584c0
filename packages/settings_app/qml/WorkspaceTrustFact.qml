import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit

// One fact of the trust card: a small label over its value in a small monospace font.
ColumnLayout {
    id: fact

    property string label
    property string value
    // The value's automation key.
    property string valueKey

    spacing: 2

    Kit.WrappedText {
        steps: ["labelSmall", "semiBold", "onSurfaceVariant"]
        text: fact.label
    }
    Kit.WrappedText {
        objectName: fact.valueKey
        Layout.fillWidth: true
        wrapMode: Text.WrapAnywhere
        steps: ["bodySmall", "mono"]
        text: fact.value
    }
}
