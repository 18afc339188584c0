import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// A label in small grey text above its value, which the reader can select.
Column {
    id: root

    property string label
    property string value
    // The label's colour.
    property color labelColor: RenewalLook.muted

    spacing: 4

    RenewalText {
        text: root.label
        size: 12
        color: root.labelColor
    }
    Kit.SelectableText {
        width: root.width
        wrapMode: TextEdit.Wrap
        text: root.value
    }
}
