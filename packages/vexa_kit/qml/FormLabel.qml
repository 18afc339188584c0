import QtQuick
import varnel.vexa_kit

// The label a form control shows above its box, in the text style of its size, greyed while the
// control is disabled. As narrow as its text; given less room, the text wraps rather than spill.
Item {
    id: formLabel

    property string text
    property alias size: style.size
    // A label record handed over by a control's look (a text field's `labelRecord`).
    property alias record: style.record
    readonly property var look: style.value

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    FormLabelStyle {
        id: style
        objectName: "varnel.vexa_kit.formLabel.style"
        enabled: formLabel.enabled
    }

    DefaultTextStyle {
        anchors.fill: parent
        font: formLabel.look.font
        color: formLabel.look.color
        // Undefined resets it to the ambient line height.
        lineHeight: formLabel.look.lineHeight

        WrappedText {
            id: label
            objectName: "varnel.vexa_kit.formLabel.text"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, formLabel.width)
            text: formLabel.text
            wrapMode: Text.Wrap
        }
    }
}
