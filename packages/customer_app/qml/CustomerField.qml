import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// A labelled text field of the customer mode: the label over the kit field in the mode's look (see
// CustomerFieldLook), never obscured, `lines` lines high.
Column {
    id: root

    property string label
    property string hint
    property int lines: 1
    property bool error: false
    property bool autofocus: false
    property alias initialValue: field.initialValue
    readonly property alias field: field
    readonly property alias look: fieldLook
    readonly property string text: field.text

    signal changed(string text)
    signal submitted(string text)

    spacing: 6

    CustomerText {
        visible: root.label.length > 0
        size: 13
        weight: 500
        lineHeight: 18 / 13
        color: root.enabled ? CustomerPalette.label : CustomerPalette.dim
        text: root.label
    }

    Kit.TextField {
        id: field
        width: root.width
        minLines: root.lines
        maxLines: root.lines
        obscureText: false
        autofocus: root.autofocus
        hintText: root.hint
        onChanged: text => root.changed(text)
        onSubmitted: text => root.submitted(text)
    }

    CustomerFieldLook {
        id: fieldLook
        target: field.fieldStyle
        fieldEnabled: root.enabled
        error: root.error
    }
}
