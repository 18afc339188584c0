import QtQuick
import varnel.vexa_kit as Kit

// A one-line label at its own width in whole pixels, with a sliver of room on each side so that the
// last glyph is never clipped. It takes the ambient text style.
Item {
    id: seat

    property string text
    // The font size the inset is measured against.
    property real size: 13

    implicitWidth: Math.ceil(label.implicitWidth + 2 * seat.inset)
    implicitHeight: label.implicitHeight
    readonly property real inset: 0.005 * seat.size

    Kit.WrappedText {
        id: label
        objectName: "varnel.customer.editor.label"
        x: seat.inset
        text: seat.text
        maximumLineCount: 1
    }
}
